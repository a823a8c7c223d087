#include "reports/OleAuto.h"

#include <vector>

#include <objbase.h>
#include <oleauto.h>

#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"

std::wstring AnsiToWide(const std::string& Text) {
  if (Text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring w(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), w.data(), n);
  return w;
}

std::string WideToAnsi(const wchar_t* Text, int Length) {
  if (!Text || Length == 0) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, Text, Length, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, Text, Length, s.data(), n, nullptr, nullptr);
  // A length of -1 counts the terminating NUL.
  if (Length < 0 && !s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string OleErrorText(HRESULT Code) {
  TOwnedLocal buffer;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(Code), 0, reinterpret_cast<LPSTR>(buffer.Put()), 0, nullptr);
  std::string text = n && buffer ? std::string(static_cast<const char*>(buffer.Get()), n) : std::string();
  text = Trim(text);
  while (!text.empty() && text.back() == '.') text.pop_back();
  if (text.empty()) text = Format("error 0x%.8X", static_cast<uint32_t>(Code));
  return text;
}

// ---- TOleObject ----

namespace {

// The VARIANTs of a call, last argument first as IDispatch wants them.
class TCallArgs {
 public:
  TCallArgs(std::initializer_list<TOleArg> Args, const std::string* PutValue) {
    if (PutValue) Add(*PutValue);
    std::vector<const TOleArg*> reversed;
    for (const TOleArg& a : Args) reversed.insert(reversed.begin(), &a);
    for (const TOleArg* a : reversed) {
      if (const auto* i = std::get_if<int32_t>(a)) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = *i;
        FArgs.push_back(v);
      } else {
        Add(std::get<std::string>(*a));
      }
    }
  }
  ~TCallArgs() {
    for (VARIANT& v : FArgs) VariantClear(&v);
  }
  TCallArgs(const TCallArgs&) = delete;
  TCallArgs& operator=(const TCallArgs&) = delete;
  VARIANT* Data() { return FArgs.empty() ? nullptr : FArgs.data(); }
  UINT Count() const { return static_cast<UINT>(FArgs.size()); }

 private:
  void Add(const std::string& Text) {
    const std::wstring w = AnsiToWide(Text);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    if (!v.bstrVal) throw EOutOfMemory("Out of memory for an automation argument");
    FArgs.push_back(v);
  }
  std::vector<VARIANT> FArgs;
};

std::string NarrowName(const wchar_t* Name) { return WideToAnsi(Name, -1); }

}  // namespace

DISPID TOleObject::MemberId(const wchar_t* Name) const {
  if (!FDispatch) throw EOleError("No automation object to call \"" + NarrowName(Name) + "\" on");
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(Name)};
  const HRESULT hr = FDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throw EOleError("Method '" + NarrowName(Name) + "' not supported by automation object");
  return id;
}

void TOleObject::Invoke(const wchar_t* Name, WORD Flags, std::initializer_list<TOleArg> Args,
                        const std::string* PutValue, VARIANT* Result) const {
  const DISPID id = MemberId(Name);
  TCallArgs args(Args, PutValue);
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  params.rgvarg = args.Data();
  params.cArgs = args.Count();
  if (PutValue) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  EXCEPINFO info{};
  UINT argError = 0;
  const HRESULT hr = FDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, Flags, &params, Result, &info, &argError);
  if (hr == DISP_E_EXCEPTION) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::string text = info.bstrDescription ? WideToAnsi(info.bstrDescription, -1) : std::string();
    const HRESULT code = info.scode ? info.scode : hr;
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    if (text.empty()) text = OleErrorText(code);
    throw EOleException("\"" + NarrowName(Name) + "\" failed: " + text, code);
  }
  if (FAILED(hr)) throw EOleSysError("\"" + NarrowName(Name) + "\" failed: " + OleErrorText(hr), hr);
}

TOleObject TOleObject::GetObject(const wchar_t* Name, std::initializer_list<TOleArg> Args) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, Args, nullptr, &result);
  IDispatch* object = nullptr;
  if (result.vt == VT_DISPATCH && result.pdispVal) {
    object = result.pdispVal;
    object->AddRef();
  } else if (result.vt == VT_UNKNOWN && result.punkVal) {
    result.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
  }
  VariantClear(&result);
  if (!object) throw EOleError("\"" + NarrowName(Name) + "\" gave no automation object");
  return TOleObject(object);
}

void TOleObject::Call(const wchar_t* Name, std::initializer_list<TOleArg> Args) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, Args, nullptr, &result);
  VariantClear(&result);
}

void TOleObject::Put(const wchar_t* Name, const std::string& Value) const {
  Invoke(Name, DISPATCH_PROPERTYPUT, {}, &Value, nullptr);
}

std::string TOleObject::GetText(const wchar_t* Name) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, nullptr, &result);
  std::string text;
  if (result.vt != VT_EMPTY && result.vt != VT_NULL) {
    VARIANT asText;
    VariantInit(&asText);
    if (SUCCEEDED(VariantChangeType(&asText, &result, 0, VT_BSTR)) && asText.bstrVal)
      text = WideToAnsi(asText.bstrVal, static_cast<int>(SysStringLen(asText.bstrVal)));
    VariantClear(&asText);
  }
  VariantClear(&result);
  return text;
}

TOleObject CreateOleObject(const std::string& ProgID) {
  const std::wstring name = AnsiToWide(ProgID);
  CLSID id;
  HRESULT hr = CLSIDFromProgID(name.c_str(), &id);
  if (FAILED(hr))
    throw EOleSysError("Cannot create the automation object \"" + ProgID + "\": no program is registered under "
                       "that name (" + OleErrorText(hr) + ")", hr);
  IDispatch* object = nullptr;
  hr = CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object)
    throw EOleSysError("Cannot create the automation object \"" + ProgID + "\". " + OleErrorText(hr), hr);
  return TOleObject(object);
}
