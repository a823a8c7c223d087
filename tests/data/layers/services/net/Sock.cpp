#include "services/net/Sock.h"
#include "services/print/Print.h"
