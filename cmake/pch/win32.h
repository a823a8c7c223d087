// Precompiled into the Windows-side targets of the floors under the class
// library's visual half (rtl/, net/, sysinfo/, tools/): the Windows
// headers without the forms, so that a use of the forms there is still a
// compile error, as the floors test finds it.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"
