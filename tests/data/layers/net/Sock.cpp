#include "net/Sock.h"
#include "services/print/Print.h"
