#include "sysinfo/SysInv_Engines.h"

#include "rtl/win32.h"

#include <objbase.h>
#include <oleauto.h>

#include "rtl/Format.h"
#include "rtl/WinScope.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

// A late-bound call that failed.
PRBW_EXCEPTION(EOleError, Exception);

std::wstring Widen(const std::string& S) {
  const int n = MultiByteToWideChar(CP_ACP, 0, S.c_str(), -1, nullptr, 0);
  std::wstring W(n > 0 ? n : 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, S.c_str(), -1, W.data(), n);
  W.resize(n > 0 ? n - 1 : 0);
  return W;
}

// Length -1: up to the terminator, which is not kept.
std::string Narrow(const wchar_t* W, int Length) {
  if (Length < 0) Length = static_cast<int>(wcslen(W));
  if (Length == 0) return "";
  const int n = WideCharToMultiByte(CP_ACP, 0, W, Length, nullptr, 0, nullptr, nullptr);
  std::string S(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, W, Length, S.data(), n, nullptr, nullptr);
  return S;
}

// Version text of a library named by a registry path.
std::string FileVersionText(const std::string& FileName) {
  std::string Description, Version;
  ReadFileVersion(FileName, Description, Version);
  return Version;
}

}  // namespace

IDispatch* GetAutomationObject(const std::string& ProgID) {
  CLSID ClassID;
  if (FAILED(CLSIDFromProgID(Widen(ProgID).c_str(), &ClassID))) return nullptr;
  if (TComPtr<IUnknown> Running; SUCCEEDED(GetActiveObject(ClassID, nullptr, Running.Put())) && Running) {
    IDispatch* Dispatch = nullptr;
    const HRESULT Result = Running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&Dispatch));
    if (SUCCEEDED(Result) && Dispatch) return Dispatch;
  }
  IDispatch* Dispatch = nullptr;
  if (SUCCEEDED(CoCreateInstance(ClassID, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                 IID_IDispatch, reinterpret_cast<void**>(&Dispatch))))
    return Dispatch;
  return nullptr;
}

bool TryGetDispatchPropertyText(IDispatch* Object, const wchar_t* Name, std::string& Text) {
  DISPID Id = 0;
  LPOLESTR Names[1] = {const_cast<LPOLESTR>(Name)};
  // Any failure here means the object cannot name the property: Wine's
  // ADO answers every name with TYPE_E_LIBNOTREGISTERED.
  HRESULT Result = Object->GetIDsOfNames(IID_NULL, Names, 1, LOCALE_USER_DEFAULT, &Id);
  if (FAILED(Result)) return false;
  DISPPARAMS NoArgs{};
  VARIANT Value;
  VariantInit(&Value);
  EXCEPINFO Info{};
  Result = Object->Invoke(Id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &NoArgs, &Value,
                          &Info, nullptr);
  if (Result == DISP_E_MEMBERNOTFOUND) return false;
  if (FAILED(Result)) {
    std::string Message = Info.bstrDescription ? Narrow(Info.bstrDescription, -1) : std::string();
    SysFreeString(Info.bstrSource);
    SysFreeString(Info.bstrDescription);
    SysFreeString(Info.bstrHelpFile);
    if (Message.empty()) Message = Format("Reading \"%s\" failed (error %x)", Narrow(Name, -1).c_str(),
                                          static_cast<uint32_t>(Result));
    throw EOleError(Message);
  }
  VARIANT Converted;
  VariantInit(&Converted);
  Result = VariantChangeType(&Converted, &Value, 0, VT_BSTR);
  VariantClear(&Value);
  if (FAILED(Result)) throw EOleError(Format("Could not convert variant (error %x)", static_cast<uint32_t>(Result)));
  Text = Converted.bstrVal ? Narrow(Converted.bstrVal, static_cast<int>(SysStringLen(Converted.bstrVal))) : "";
  VariantClear(&Converted);
  return true;
}

void TEngines::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    TRegistry Reg(KEY_READ);
    if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "SOFTWARE\\Borland\\Database Engine") &&
        Reg.ValueExists("DLLPATH"))
      BDE = FileVersionText(Reg.ReadString("DLLPATH") + "\\" + "IDAPI32.DLL");
    Reg.CloseKey();
    if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Core\\FileList") &&
        Reg.ValueExists("ODBC32.DLL"))
      ODBC = FileVersionText(Reg.ReadString("ODBC32.DLL"));
    Reg.CloseKey();

    TComScope Com;
    // The object is released also when reading its version raises.
    auto Version = [](const TComPtr<IDispatch>& Object, std::string& Field) {
      // An object that answers without the property is the layer all the
      // same: Wine's ADO has none, and an error box at every start would
      // only say so.
      if (!TryGetDispatchPropertyText(Object.Get(), L"Version", Field)) Field = UnknownEngineVersion;
    };
    {
      TComPtr<IDispatch> Dao(GetAutomationObject("DAO.DBEngine.36"));
      if (!Dao) Dao.Reset(GetAutomationObject("DAO.DBEngine.35"));
      if (!Dao) Dao.Reset(GetAutomationObject("DAO.DBEngine"));
      if (Dao) Version(Dao, DAO);
    }
    if (const TComPtr<IDispatch> Ado(GetAutomationObject("adodb.connection")); Ado) Version(Ado, ADO);
  });
}

void TEngines::WriteReport(TStringList& Report) const {
  const std::pair<const char*, const std::string*> kLayers[] = {
      {"[ODBC]", &ODBC}, {"[BDE]", &BDE}, {"[DAO]", &DAO}, {"[ADO]", &ADO}};
  for (const auto& L : kLayers) {
    Report.Add(L.first);
    if (!L.second->empty()) Report.Add(Format("Version=%s", *L.second));
  }
}
