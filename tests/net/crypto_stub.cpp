// A stand-in for libeay32.dll: the names the SSL binding looks up. Test-only.
#define STUB extern "C" __declspec(dllexport)
STUB void X509_free() {}
STUB char* X509_NAME_oneline() { return nullptr; }
STUB void* X509_get_subject_name() { return nullptr; }
STUB void* X509_get_issuer_name() { return nullptr; }
STUB unsigned long X509_NAME_hash() { return 0; }
STUB int X509_digest() { return 0; }
STUB void* EVP_md5() { return nullptr; }
