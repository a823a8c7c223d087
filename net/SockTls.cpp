#include "net/SockTls.h"

#include <mutex>

namespace socktls {
int(__cdecl* SSL_get_error)(TSsl*, int);
int(__cdecl* SSL_library_init)();
void(__cdecl* SSL_load_error_strings)();
FARPROC SSL_CTX_set_cipher_list;
TSslCtx*(__cdecl* SSL_CTX_new)(TSslMethod*);
void(__cdecl* SSL_CTX_free)(TSslCtx*);
int(__cdecl* SSL_set_fd)(TSsl*, int);
TSslMethod*(__cdecl* SSLv23_method)();
FARPROC SSL_CTX_use_PrivateKey_file, SSL_CTX_use_certificate_file, SSL_CTX_check_private_key,
    SSL_CTX_set_default_passwd_cb, SSL_CTX_set_default_passwd_cb_userdata;
TSsl*(__cdecl* SSL_new)(TSslCtx*);
void(__cdecl* SSL_free)(TSsl*);
FARPROC SSL_accept;
int(__cdecl* SSL_connect)(TSsl*);
FARPROC SSL_shutdown;
int(__cdecl* SSL_read)(TSsl*, void*, int);
FARPROC SSL_peek;
int(__cdecl* SSL_write)(TSsl*, const void*, int);
FARPROC SSL_get_peer_certificate, SSL_get_version;
FARPROC X509_free, X509_NAME_oneline, X509_get_subject_name, X509_get_issuer_name, X509_NAME_hash, X509_digest,
    EVP_md5;
}  // namespace socktls

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
HMODULE SslLibrary = nullptr, CryptoLibrary = nullptr;
int Count = 0;

template <class F>
void Bind(HMODULE Library, F& Pointer, const char* Name) {
  // No library: the pointer is cleared (GetProcAddress(nullptr) would look
  // in the program itself).
  Pointer = Library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Library, Name))) : nullptr;
}

void BindAll() {
  namespace t = socktls;
  const HMODULE s = SslLibrary, c = CryptoLibrary;
  Bind(s, t::SSL_get_error, "SSL_get_error");
  Bind(s, t::SSL_library_init, "SSL_library_init");
  Bind(s, t::SSL_load_error_strings, "SSL_load_error_strings");
  Bind(s, t::SSL_CTX_set_cipher_list, "SSL_CTX_set_cipher_list");
  Bind(s, t::SSL_CTX_new, "SSL_CTX_new");
  Bind(s, t::SSL_CTX_free, "SSL_CTX_free");
  Bind(s, t::SSL_set_fd, "SSL_set_fd");
  Bind(s, t::SSLv23_method, "SSLv23_method");
  Bind(s, t::SSL_CTX_use_PrivateKey_file, "SSL_CTX_use_PrivateKey_file");
  Bind(s, t::SSL_CTX_use_certificate_file, "SSL_CTX_use_certificate_file");
  Bind(s, t::SSL_CTX_check_private_key, "SSL_CTX_check_private_key");
  Bind(s, t::SSL_CTX_set_default_passwd_cb, "SSL_CTX_set_default_passwd_cb");
  Bind(s, t::SSL_CTX_set_default_passwd_cb_userdata, "SSL_CTX_set_default_passwd_cb_userdata");
  Bind(s, t::SSL_new, "SSL_new");
  Bind(s, t::SSL_free, "SSL_free");
  Bind(s, t::SSL_accept, "SSL_accept");
  Bind(s, t::SSL_connect, "SSL_connect");
  Bind(s, t::SSL_shutdown, "SSL_shutdown");
  Bind(s, t::SSL_read, "SSL_read");
  Bind(s, t::SSL_peek, "SSL_peek");
  Bind(s, t::SSL_write, "SSL_write");
  Bind(s, t::SSL_get_peer_certificate, "SSL_get_peer_certificate");
  Bind(s, t::SSL_get_version, "SSL_get_version");
  Bind(c, t::X509_free, "X509_free");
  Bind(c, t::X509_NAME_oneline, "X509_NAME_oneline");
  Bind(c, t::X509_get_subject_name, "X509_get_subject_name");
  Bind(c, t::X509_get_issuer_name, "X509_get_issuer_name");
  Bind(c, t::X509_NAME_hash, "X509_NAME_hash");
  Bind(c, t::X509_digest, "X509_digest");
  Bind(c, t::EVP_md5, "EVP_md5");
}

}  // namespace

bool InitSSLInterface() {
  std::lock_guard guard(Lock());
  if (Count == 0) {
    HMODULE ssl = LoadLibraryA("ssleay32.dll");
    HMODULE crypto = LoadLibraryA("libeay32.dll");
    if (!ssl || !crypto) {
      if (ssl) FreeLibrary(ssl);
      if (crypto) FreeLibrary(crypto);
      return false;
    }
    SslLibrary = ssl;
    CryptoLibrary = crypto;
    BindAll();
  }
  ++Count;
  return true;
}

bool DestroySSLInterface() {
  std::lock_guard guard(Lock());
  if (--Count > 0) return true;
  Count = 0;
  if (SslLibrary) FreeLibrary(SslLibrary);
  if (CryptoLibrary) FreeLibrary(CryptoLibrary);
  SslLibrary = CryptoLibrary = nullptr;
  BindAll();
  return true;
}

int SSLInterfaceCount() {
  std::lock_guard guard(Lock());
  return Count;
}

bool SSLLoaded() {
  std::lock_guard guard(Lock());
  return SslLibrary != nullptr;
}
