#include "net/sockapi.h"

namespace sockapi {
decltype(&::WSAStartup) WSAStartup;
decltype(&::WSACleanup) WSACleanup;
decltype(&::WSAGetLastError) WSAGetLastError;
decltype(&::getservbyname) getservbyname;
decltype(&::getservbyport) getservbyport;
decltype(&::getprotobyname) getprotobyname;
decltype(&::getprotobynumber) getprotobynumber;
decltype(&::gethostbyname) gethostbyname;
decltype(&::gethostbyaddr) gethostbyaddr;
decltype(&::gethostname) gethostname;
decltype(&::shutdown) shutdown;
decltype(&::setsockopt) setsockopt;
decltype(&::getsockopt) getsockopt;
decltype(&::sendto) sendto;
decltype(&::send) send;
decltype(&::recv) recv;
decltype(&::recvfrom) recvfrom;
decltype(&::ntohs) ntohs;
decltype(&::ntohl) ntohl;
decltype(&::listen) listen;
decltype(&::ioctlsocket) ioctlsocket;
decltype(&::inet_ntoa) inet_ntoa;
decltype(&::inet_addr) inet_addr;
decltype(&::htons) htons;
decltype(&::htonl) htonl;
decltype(&::getsockname) getsockname;
decltype(&::getpeername) getpeername;
decltype(&::connect) connect;
decltype(&::closesocket) closesocket;
decltype(&::bind) bind;
decltype(&::accept) accept;
decltype(&::socket) socket;
decltype(&::select) select;
decltype(&::WSAAsyncSelect) WSAAsyncSelect;
decltype(&::WSAAsyncGetHostByName) WSAAsyncGetHostByName;
decltype(&::WSACancelAsyncRequest) WSACancelAsyncRequest;
}  // namespace sockapi

bool InitSocketInterface() {
  namespace s = sockapi;
  // Every socket's construction comes here; the values never change.
  static const bool filled = [] {
    s::WSAStartup = &::WSAStartup;
    s::WSACleanup = &::WSACleanup;
    s::WSAGetLastError = &::WSAGetLastError;
    s::getservbyname = &::getservbyname;
    s::getservbyport = &::getservbyport;
    s::getprotobyname = &::getprotobyname;
    s::getprotobynumber = &::getprotobynumber;
    s::gethostbyname = &::gethostbyname;
    s::gethostbyaddr = &::gethostbyaddr;
    s::gethostname = &::gethostname;
    s::shutdown = &::shutdown;
    s::setsockopt = &::setsockopt;
    s::getsockopt = &::getsockopt;
    s::sendto = &::sendto;
    s::send = &::send;
    s::recv = &::recv;
    s::recvfrom = &::recvfrom;
    s::ntohs = &::ntohs;
    s::ntohl = &::ntohl;
    s::listen = &::listen;
    s::ioctlsocket = &::ioctlsocket;
    s::inet_ntoa = &::inet_ntoa;
    s::inet_addr = &::inet_addr;
    s::htons = &::htons;
    s::htonl = &::htonl;
    s::getsockname = &::getsockname;
    s::getpeername = &::getpeername;
    s::connect = &::connect;
    s::closesocket = &::closesocket;
    s::bind = &::bind;
    s::accept = &::accept;
    s::socket = &::socket;
    s::select = &::select;
    s::WSAAsyncSelect = &::WSAAsyncSelect;
    s::WSAAsyncGetHostByName = &::WSAAsyncGetHostByName;
    s::WSACancelAsyncRequest = &::WSACancelAsyncRequest;
    return true;
  }();
  return filled;
}

bool DestroySocketInterface() { return true; }

uint32_t GetTick() { return GetTickCount(); }
