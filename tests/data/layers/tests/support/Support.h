#include "services/net/Sock.h"
#include "reports/Printer.h"
