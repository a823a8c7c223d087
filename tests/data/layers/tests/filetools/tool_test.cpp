#include "filetools/Tool.h"
#include "shell/Classes.h"
# include "reports/Printer.h"
