// A precompiled header past the forms.
#include "reports/Printer.h"
