// A stand-in for ssleay32.dll: its "session" turns every byte with XOR
// 0x5A on the socket, so a test sees that reads and writes went through
// it. Test-only, never shipped.
#include <winsock.h>

#include <cstdint>

namespace {
struct TStubSession {
  SOCKET Fd = INVALID_SOCKET;
};
int Connects = 0, LoadedStrings = 0, Inits = 0, Live = 0;
}  // namespace

#define STUB extern "C" __declspec(dllexport)

STUB int SSL_library_init() { return ++Inits; }
STUB void SSL_load_error_strings() { ++LoadedStrings; }
STUB void* SSLv23_method() { return &Connects; }
STUB void* SSL_CTX_new(void* Method) {
  ++Live;
  return Method ? new int(0) : nullptr;
}
STUB void SSL_CTX_free(void* Ctx) {
  --Live;
  delete static_cast<int*>(Ctx);
}
STUB void* SSL_new(void* Ctx) {
  ++Live;
  return new TStubSession;
}
STUB void SSL_free(void* Ssl) {
  --Live;
  delete static_cast<TStubSession*>(Ssl);
}
STUB int SSL_set_fd(void* Ssl, int Fd) {
  static_cast<TStubSession*>(Ssl)->Fd = static_cast<SOCKET>(Fd);
  return 1;
}
STUB int SSL_connect(void* Ssl) {
  ++Connects;
  return 1;
}
STUB int SSL_write(void* Ssl, const void* Buffer, int Length) {
  char out[4096];
  if (Length > static_cast<int>(sizeof(out))) Length = sizeof(out);
  for (int i = 0; i < Length; ++i) out[i] = static_cast<char>(static_cast<const char*>(Buffer)[i] ^ 0x5A);
  return send(static_cast<TStubSession*>(Ssl)->Fd, out, Length, 0);
}
STUB int SSL_read(void* Ssl, void* Buffer, int Length) {
  const int got = recv(static_cast<TStubSession*>(Ssl)->Fd, static_cast<char*>(Buffer), Length, 0);
  for (int i = 0; i < got; ++i) static_cast<char*>(Buffer)[i] ^= 0x5A;
  return got;
}
// 6: the peer closed the session; 5: a socket error.
STUB int SSL_get_error(void* Ssl, int Result) { return Result > 0 ? 0 : Result == 0 ? 6 : 5; }
STUB int SSL_CTX_set_cipher_list() { return 1; }
STUB int SSL_CTX_use_PrivateKey_file() { return 1; }
STUB int SSL_CTX_use_certificate_file() { return 1; }
STUB int SSL_CTX_check_private_key() { return 1; }
STUB void SSL_CTX_set_default_passwd_cb() {}
STUB void SSL_CTX_set_default_passwd_cb_userdata() {}
STUB int SSL_accept() { return 1; }
STUB int SSL_shutdown() { return 1; }
STUB int SSL_peek() { return 0; }
STUB void* SSL_get_peer_certificate() { return nullptr; }
STUB const char* SSL_get_version() { return "stub"; }
// For the test: handshakes run, and contexts plus sessions alive.
STUB int StubConnects() { return Connects; }
STUB int StubLive() { return Live; }
