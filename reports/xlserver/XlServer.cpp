// The in-process COM server DLL: class factory, unloading, and its
// registration under the ProgID "Excel.Application". Registration never
// replaces another server registered under that ProgID, and removal only
// removes our own. The registry calls are the wide ones: the DLL's path
// comes from GetModuleFileNameW and may hold any character.
// Ours first: the system headers below bring windows.h in, which must
// follow winsock2.h.
#include "rtl/win32.h"

#include <olectl.h>
#include <shlwapi.h>

#include <string>

#include "reports/xlserver/XlAutomation.h"
#include "reports/xlserver/XlServerIds.h"
#include "rtl/WinScope.h"

namespace {

HMODULE ServerModule = nullptr;
std::atomic<long> ServerLocks{0};

class TFactory : public IClassFactory {
 public:
  TFactory() { ++XlLiveObjects; }
  virtual ~TFactory() { --XlLiveObjects; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG Left = --FRefs;
    if (Left == 0) delete this;
    return Left;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* Outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (Outer) return CLASS_E_NOAGGREGATION;
    const TComPtr<IDispatch> App(CreateXlApplication());
    if (!App) return E_OUTOFMEMORY;
    return App->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL Lock) override {
    if (Lock)
      ++ServerLocks;
    else
      --ServerLocks;
    return S_OK;
  }

 private:
  std::atomic<ULONG> FRefs{1};
};

// The default value of HKCR\Path, or false.
bool ReadDefault(const std::wstring& Path, std::wstring& Value) {
  TOwnedHKEY Key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Path.c_str(), 0, KEY_READ, Key.Put()) != ERROR_SUCCESS) return false;
  wchar_t Buffer[260] = {};
  DWORD Size = sizeof Buffer - sizeof(wchar_t), Type = 0;
  const LONG Result = RegQueryValueExW(Key.Get(), nullptr, nullptr, &Type, reinterpret_cast<BYTE*>(Buffer), &Size);
  Key.Reset();
  if (Result != ERROR_SUCCESS || Type != REG_SZ) return false;
  Value = Buffer;
  return true;
}

bool SetValue(const std::wstring& Path, const wchar_t* Name, const std::wstring& Value) {
  TOwnedHKEY Key;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, Path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, Key.Put(), nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG Result = RegSetValueExW(Key.Get(), Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                                     static_cast<DWORD>((Value.size() + 1) * sizeof(wchar_t)));
  return Result == ERROR_SUCCESS;
}

// Whom the ProgID names: 1 us, 0 nobody, -1 another server.
int ProgIdOwner() {
  std::wstring Clsid;
  if (!ReadDefault(std::wstring(kXlServerProgId) + L"\\CLSID", Clsid)) return 0;
  return lstrcmpiW(Clsid.c_str(), kXlServerClsidText) == 0 ? 1 : -1;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE Instance, DWORD Reason, LPVOID) {
  if (Reason == DLL_PROCESS_ATTACH) {
    ServerModule = Instance;
    DisableThreadLibraryCalls(Instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!IsEqualCLSID(rclsid, CLSID_PrbwXlServer)) return CLASS_E_CLASSNOTAVAILABLE;
  const TComPtr<TFactory> Factory(new (std::nothrow) TFactory());
  if (!Factory) return E_OUTOFMEMORY;
  return Factory->QueryInterface(riid, ppv);
}

STDAPI DllCanUnloadNow() { return XlLiveObjects == 0 && ServerLocks == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  if (ProgIdOwner() < 0) return SELFREG_E_CLASS;  // a real spreadsheet application: leave it
  wchar_t Path[MAX_PATH * 2];
  const DWORD Length = GetModuleFileNameW(ServerModule, Path, MAX_PATH * 2);
  if (Length == 0 || Length >= MAX_PATH * 2) return SELFREG_E_CLASS;
  const std::wstring Class = std::wstring(L"CLSID\\") + kXlServerClsidText;
  const std::wstring ProgId = kXlServerProgId;
  const bool Ok = SetValue(Class, nullptr, kXlServerDescription) &&
                  SetValue(Class + L"\\InprocServer32", nullptr, Path) &&
                  SetValue(Class + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
                  SetValue(Class + L"\\ProgID", nullptr, ProgId) &&
                  SetValue(ProgId, nullptr, kXlServerDescription) &&
                  SetValue(ProgId + L"\\CLSID", nullptr, kXlServerClsidText);
  return Ok ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
  if (ProgIdOwner() > 0) SHDeleteKeyW(HKEY_CLASSES_ROOT, kXlServerProgId);
  SHDeleteKeyW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kXlServerClsidText).c_str());
  return S_OK;
}
