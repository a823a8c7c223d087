// Precompiled into every Windows-side target of the Windows build: the
// Windows headers and the class library's forms are most of what each of
// its sources compiles (seconds each with mingw), parsed once instead.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "ui/Forms.h"
