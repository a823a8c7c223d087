#include "reports/Printer.h"
