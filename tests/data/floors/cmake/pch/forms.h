#include "cmake/pch/win32.h"
#include "ui/Forms.h"
