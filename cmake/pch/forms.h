// Precompiled into every Windows-side target from ui/ up: the Windows
// headers and the class library's forms are most of what each of its
// sources compiles (seconds each with mingw), parsed once instead.
#include "cmake/pch/win32.h"
#include "ui/Forms.h"
