#include "net/Sock.h"
#include "reports/Printer.h"
