#include "rtl/Checked.h"

void RaiseIntOverflow() { throw EIntOverflow("Integer overflow"); }
void RaiseRangeError() { throw ERangeError("Range check error"); }
void RaiseDivByZero() { throw EDivByZero("Division by zero"); }
