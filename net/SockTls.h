// The SSL libraries (ssleay32.dll, libeay32.dll), bound by name at run time
// and shared by every socket of the process under one reference count.
// No library of those names comes with the program: only a socket that
// turns SSL on asks for them.
#pragma once

#include "rtl/win32.h"

namespace socktls {
using TSsl = void;
using TSslCtx = void;
using TSslMethod = void;
extern int(__cdecl* SSL_get_error)(TSsl*, int);
extern int(__cdecl* SSL_library_init)();
extern void(__cdecl* SSL_load_error_strings)();
extern FARPROC SSL_CTX_set_cipher_list;
extern TSslCtx*(__cdecl* SSL_CTX_new)(TSslMethod*);
extern void(__cdecl* SSL_CTX_free)(TSslCtx*);
extern int(__cdecl* SSL_set_fd)(TSsl*, int);
extern TSslMethod*(__cdecl* SSLv23_method)();
extern FARPROC SSL_CTX_use_PrivateKey_file, SSL_CTX_use_certificate_file, SSL_CTX_check_private_key,
    SSL_CTX_set_default_passwd_cb, SSL_CTX_set_default_passwd_cb_userdata;
extern TSsl*(__cdecl* SSL_new)(TSslCtx*);
extern void(__cdecl* SSL_free)(TSsl*);
extern FARPROC SSL_accept;
extern int(__cdecl* SSL_connect)(TSsl*);
extern FARPROC SSL_shutdown;
extern int(__cdecl* SSL_read)(TSsl*, void*, int);
extern FARPROC SSL_peek;
extern int(__cdecl* SSL_write)(TSsl*, const void*, int);
extern FARPROC SSL_get_peer_certificate, SSL_get_version;
extern FARPROC X509_free, X509_NAME_oneline, X509_get_subject_name, X509_get_issuer_name, X509_NAME_hash,
    X509_digest, EVP_md5;
}  // namespace socktls

// Loads both libraries and looks their entry points up on the first
// reference (a missing entry point stays null); false, the count
// unchanged, when either library does not load.
bool InitSSLInterface();
// Drops a reference; the last one frees both libraries. True.
bool DestroySSLInterface();
// The references held now, and whether the libraries are loaded.
int SSLInterfaceCount();
bool SSLLoaded();
