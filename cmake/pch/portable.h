// Precompiled into the portable targets of the Windows build: the
// standard library only, so that their sources still never see windows.h.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
