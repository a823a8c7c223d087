#include "../shell/Topics.h"
#include "../reports/Printer.h"
