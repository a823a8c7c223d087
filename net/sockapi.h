// The Winsock 1.1 entry points the socket layer calls, one variable each,
// filled from wsock32.dll (linked at load time). Tests put a stand-in in a
// variable after the table was filled (a start-up that fails, say).
#pragma once

#include <cstdint>

#include "rtl/win32.h"
#include <winsock.h>

namespace sockapi {
extern decltype(&::WSAStartup) WSAStartup;
extern decltype(&::WSACleanup) WSACleanup;
extern decltype(&::WSAGetLastError) WSAGetLastError;
extern decltype(&::getservbyname) getservbyname;
extern decltype(&::getservbyport) getservbyport;
extern decltype(&::getprotobyname) getprotobyname;
extern decltype(&::getprotobynumber) getprotobynumber;
extern decltype(&::gethostbyname) gethostbyname;
extern decltype(&::gethostbyaddr) gethostbyaddr;
extern decltype(&::gethostname) gethostname;
extern decltype(&::shutdown) shutdown;
extern decltype(&::setsockopt) setsockopt;
extern decltype(&::getsockopt) getsockopt;
extern decltype(&::sendto) sendto;
extern decltype(&::send) send;
extern decltype(&::recv) recv;
extern decltype(&::recvfrom) recvfrom;
extern decltype(&::ntohs) ntohs;
extern decltype(&::ntohl) ntohl;
extern decltype(&::listen) listen;
extern decltype(&::ioctlsocket) ioctlsocket;
extern decltype(&::inet_ntoa) inet_ntoa;
extern decltype(&::inet_addr) inet_addr;
extern decltype(&::htons) htons;
extern decltype(&::htonl) htonl;
extern decltype(&::getsockname) getsockname;
extern decltype(&::getpeername) getpeername;
extern decltype(&::connect) connect;
extern decltype(&::closesocket) closesocket;
extern decltype(&::bind) bind;
extern decltype(&::accept) accept;
extern decltype(&::socket) socket;
extern decltype(&::select) select;
extern decltype(&::WSAAsyncSelect) WSAAsyncSelect;
extern decltype(&::WSAAsyncGetHostByName) WSAAsyncGetHostByName;
extern decltype(&::WSACancelAsyncRequest) WSACancelAsyncRequest;
}  // namespace sockapi

// Fills the table (once: a variable a test replaced stays replaced);
// true.
bool InitSocketInterface();
// Nothing to release; true.
bool DestroySocketInterface();
// The system's tick count in milliseconds.
uint32_t GetTick();
