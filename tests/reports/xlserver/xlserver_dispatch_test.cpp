// The spreadsheet server as the program reaches it: the ProgID through
// COM, then late-bound calls by name in the export's order. The saved
// workbook is opened by ssconvert and xlrd afterwards (the test's script).
// Also: dispatch errors, use after Close and Quit, registration beside
// another server, and unloading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XlsTestText.h"
#include "reports/xlserver/XlServerIds.h"
#include "rtl/win32.h"

#include <olectl.h>
#include <shlwapi.h>

namespace {

// A VARIANT that frees itself.
struct TVar {
  VARIANT V;
  TVar() { VariantInit(&V); }
  ~TVar() { VariantClear(&V); }
  TVar(const TVar&) = delete;
  TVar& operator=(const TVar&) = delete;
};

VARIANT Int(long Value) {
  VARIANT V;
  VariantInit(&V);
  V.vt = VT_I4;
  V.lVal = Value;
  return V;
}

// Made by SysAllocString: freed by the call that takes it (Call below).
VARIANT Text(const std::wstring& Value) {
  VARIANT V;
  VariantInit(&V);
  V.vt = VT_BSTR;
  V.bstrVal = SysAllocStringLen(Value.data(), static_cast<UINT>(Value.size()));
  return V;
}

std::wstring Wide(const std::u16string& S) { return std::wstring(S.begin(), S.end()); }

struct TCallResult {
  HRESULT Code = S_OK;
  IDispatch* Object = nullptr;  // owned: released by the caller
  std::wstring Value;           // a text result
  VARTYPE Type = VT_EMPTY;
  std::wstring Error;           // the exception's description
  UINT ArgErr = ~0u;
};

// A late-bound call as the program's class library makes it: the name
// looked up, then Invoke with the arguments in reverse order. Get is a
// method call or property read; Put sets the property to the last
// argument. Args are cleared afterwards.
TCallResult Call(IDispatch* Object, const wchar_t* Name, bool Put, std::vector<VARIANT> Args) {
  TCallResult R;
  DISPID Id = DISPID_UNKNOWN;
  LPOLESTR Names[] = {const_cast<LPOLESTR>(Name)};
  R.Code = Object->GetIDsOfNames(IID_NULL, Names, 1, LOCALE_USER_DEFAULT, &Id);
  if (SUCCEEDED(R.Code)) {
    std::vector<VARIANT> Reversed(Args.rbegin(), Args.rend());
    DISPID PutId = DISPID_PROPERTYPUT;
    DISPPARAMS Params = {Reversed.data(), Put ? &PutId : nullptr, static_cast<UINT>(Reversed.size()), Put ? 1u : 0u};
    TVar Result;
    EXCEPINFO Info = {};
    R.Code = Object->Invoke(Id, IID_NULL, LOCALE_USER_DEFAULT,
                            Put ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD | DISPATCH_PROPERTYGET, &Params,
                            &Result.V, &Info, &R.ArgErr);
    R.Type = Result.V.vt;
    if (Result.V.vt == VT_DISPATCH) {
      R.Object = Result.V.pdispVal;
      R.Object->AddRef();
    } else if (Result.V.vt == VT_BSTR) {
      R.Value.assign(Result.V.bstrVal, SysStringLen(Result.V.bstrVal));
    }
    if (Info.bstrDescription) R.Error = Info.bstrDescription;
    SysFreeString(Info.bstrSource);
    SysFreeString(Info.bstrDescription);
    SysFreeString(Info.bstrHelpFile);
  }
  for (VARIANT& V : Args) VariantClear(&V);
  return R;
}

// The object a call must give.
IDispatch* Get(IDispatch* Object, const wchar_t* Name, std::vector<VARIANT> Args = {}) {
  TCallResult R = Call(Object, Name, false, std::move(Args));
  EXPECT_EQ(R.Code, S_OK) << "calling " << std::string(Name, Name + wcslen(Name)) << ": "
                          << std::string(R.Error.begin(), R.Error.end());
  EXPECT_TRUE(R.Object) << "no object from " << std::string(Name, Name + wcslen(Name));
  return R.Object;
}

// COM released on every exit of a test.
struct TComScope {
  TComScope() { EXPECT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  ~TComScope() { CoUninitialize(); }
};

struct TRef {
  IDispatch* P;
  explicit TRef(IDispatch* Object) : P(Object) {}
  ~TRef() {
    if (P) P->Release();
  }
  TRef(const TRef&) = delete;
  TRef& operator=(const TRef&) = delete;
};

IDispatch* CreateByProgId() {
  CLSID Clsid;
  EXPECT_EQ(CLSIDFromProgID(kXlServerProgId, &Clsid), S_OK) << "Excel.Application is not registered";
  EXPECT_TRUE(IsEqualCLSID(Clsid, CLSID_PrbwXlServer)) << "Excel.Application is another server";
  IDispatch* App = nullptr;
  EXPECT_EQ(CoCreateInstance(Clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&App)),
            S_OK);
  return App;
}

std::wstring OutFolder() {
  const char* Out = std::getenv("PRBW_XLS_OUT");
  if (!Out) return L"";
  return std::wstring(Out, Out + strlen(Out));
}

bool FileExists(const std::wstring& Name) { return GetFileAttributesW(Name.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(XlServer, ExportAsTheProgramDoesIt) {
  const std::wstring Out = OutFolder();
  ASSERT_FALSE(Out.empty()) << "PRBW_XLS_OUT names the folder for the workbook (run by the test's script)";
  TComScope Com;

  // Report lines as ANSI bytes; the program's strings reach COM converted
  // from the code page.
  const std::vector<std::string> Lines = {
      "[Machine]", "Name=PRBW-TEST", "", "", "Key=a=b=c", "k=", "a line without equals",
      "[CPU (0)]", "Vendor=Genuine\x80 caf\xE9 \x99", "Markup=<b>&amp;</b> \"quoted\" 'single'",
      "Control=\x01 byte", "[]", "=only value"};
  TExpectedSheet Want{u"Sheet1", {{u"Subject", u"Category", u"Value"}, {}}};

  {
    TRef App(CreateByProgId());
    ASSERT_TRUE(App.P);
    TRef Books(Get(App.P, L"WorkBooks"));
    TRef Book(Get(Books.P, L"Add"));
    TRef Sheets(Get(Book.P, L"WorkSheets"));
    TRef Sheet(Get(Sheets.P, L"Add"));
    ASSERT_TRUE(Sheet.P);
    auto SetCell = [&](long Row, long Col, const std::wstring& Value) {
      TRef Cell(Get(Sheet.P, L"Cells", {Int(Row), Int(Col)}));
      ASSERT_TRUE(Cell.P);
      EXPECT_EQ(Call(Cell.P, L"Value", true, {Text(Value)}).Code, S_OK);
    };
    SetCell(1, 1, L"Subject");
    SetCell(1, 2, L"Category");
    SetCell(1, 3, L"Value");
    long Row = 3;
    for (const std::string& Line : Lines) {
      if (Line.empty()) continue;
      const std::u16string Converted = Cp1252(Line);
      if (Line[0] == '[') {
        const std::u16string Title = Converted.substr(1, Converted.size() - 2);
        SetCell(Row, 1, Wide(Title));
        Want.Rows.push_back({Title});
      } else {
        const size_t Eq = Converted.find(u'=');
        const std::u16string Key = Eq == std::u16string::npos ? u"" : Converted.substr(0, Eq);
        const std::u16string Value = Eq == std::u16string::npos ? Converted : Converted.substr(Eq + 1);
        SetCell(Row, 2, Wide(Key));
        SetCell(Row, 3, Wide(Value));
        Want.Rows.push_back({u"", Key, Value});
      }
      ++Row;
    }
    const std::wstring File = Out + L"\\export.xls";
    TCallResult Saved = Call(Sheet.P, L"saveas", false, {Text(File)});
    EXPECT_EQ(Saved.Code, S_OK) << std::string(Saved.Error.begin(), Saved.Error.end());
    EXPECT_EQ(Saved.Type, VT_EMPTY);
    EXPECT_EQ(Call(Book.P, L"close", false, {}).Code, S_OK);
    EXPECT_EQ(Call(App.P, L"Quit", false, {}).Code, S_OK);
    EXPECT_TRUE(FileExists(File));
    EXPECT_FALSE(FileExists(File + L".~prbw"));
  }

  // The expected cells for check_xls.py, run by the test's script.
  const std::string Json = ExpectedJson({Want});
  HANDLE F = CreateFileW((Out + L"\\export.json").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(F, INVALID_HANDLE_VALUE);
  DWORD Written = 0;
  EXPECT_TRUE(WriteFile(F, Json.data(), static_cast<DWORD>(Json.size()), &Written, nullptr));
  CloseHandle(F);
}

// A new workbook with one sheet, through the calls the program makes.
struct TSheetFixture {
  TRef App, Books, Book, Sheets, Sheet;
  TSheetFixture()
      : App(CreateByProgId()),
        Books(App.P ? Get(App.P, L"Workbooks") : nullptr),
        Book(Books.P ? Get(Books.P, L"Add") : nullptr),
        Sheets(Book.P ? Get(Book.P, L"Worksheets") : nullptr),
        Sheet(Sheets.P ? Get(Sheets.P, L"Add") : nullptr) {}
};

VARIANT Of(VARTYPE Type, void* Pointer) {
  VARIANT V;
  VariantInit(&V);
  V.vt = Type;
  V.byref = Pointer;
  return V;
}

TEST(XlServer, ArgumentsByValueAndByReference) {
  // The class library passes variables by reference and constants by value.
  TComScope Com;
  TSheetFixture F;
  ASSERT_TRUE(F.Sheet.P);
  long RowRef = 7;
  VARIANT Inner = Int(8);
  BSTR TextRef = SysAllocString(L"by reference");
  VARIANT Short;
  VariantInit(&Short);
  Short.vt = VT_I2;
  Short.iVal = 2;
  VARIANT Real;
  VariantInit(&Real);
  Real.vt = VT_R8;
  Real.dblVal = 1.0;

  struct {
    const char* Case;
    VARIANT Row, Col, Value;
    long ReadRow, ReadCol;
    const wchar_t* Expected;
  } Cases[] = {
      {"long and text by value", Int(1), Int(1), Text(L"plain"), 1, 1, L"plain"},
      {"short row, double column", Short, Real, Text(L"short"), 2, 1, L"short"},
      {"row by reference", Of(VT_BYREF | VT_I4, &RowRef), Int(1), Text(L"row 7"), 7, 1, L"row 7"},
      {"column as a variant by reference", Int(1), Of(VT_BYREF | VT_VARIANT, &Inner), Text(L"column 8"), 1, 8,
       L"column 8"},
      {"text by reference", Int(3), Int(1), Of(VT_BYREF | VT_BSTR, &TextRef), 3, 1, L"by reference"},
      {"number text as the row", Text(L"4"), Int(1), Text(L"row 4"), 4, 1, L"row 4"},
      {"a number becomes its text", Int(5), Int(1), Int(42), 5, 1, L"42"},
  };
  for (auto& C : Cases) {
    SCOPED_TRACE(C.Case);
    {
      TRef Cell(Get(F.Sheet.P, L"Cells", {C.Row, C.Col}));
      ASSERT_TRUE(Cell.P);
      EXPECT_EQ(Call(Cell.P, L"value", true, {C.Value}).Code, S_OK);
    }
    TRef Again(Get(F.Sheet.P, L"Cells", {Int(C.ReadRow), Int(C.ReadCol)}));
    ASSERT_TRUE(Again.P);
    TCallResult Back = Call(Again.P, L"VALUE", false, {});
    EXPECT_EQ(Back.Code, S_OK);
    EXPECT_EQ(Back.Type, VT_BSTR);
    EXPECT_TRUE(Back.Value == C.Expected);
  }
  SysFreeString(TextRef);

  // An empty text or an empty variant empties the cell.
  for (VARIANT Empty : {Text(L""), VARIANT{}}) {
    TRef Cell(Get(F.Sheet.P, L"Cells", {Int(1), Int(1)}));
    ASSERT_TRUE(Cell.P);
    EXPECT_EQ(Call(Cell.P, L"Value", true, {Text(L"x")}).Code, S_OK);
    EXPECT_EQ(Call(Cell.P, L"Value", true, {Empty}).Code, S_OK);
    EXPECT_EQ(Call(Cell.P, L"Value", false, {}).Type, VT_EMPTY);
  }
}

TEST(XlServer, DispatchErrors) {
  TComScope Com;
  TSheetFixture F;
  ASSERT_TRUE(F.Sheet.P);
  TRef Cell(Get(F.Sheet.P, L"Cells", {Int(1), Int(1)}));
  ASSERT_TRUE(Cell.P);
  const std::wstring Missing = OutFolder().empty() ? L"C:\\no such folder" : OutFolder() + L"\\no such folder";
  const struct {
    const char* Case;
    IDispatch* Object;
    const wchar_t* Name;
    bool Put;
    std::vector<VARIANT> Args;
    HRESULT Code;
    UINT ArgErr;  // ~0u: not set
  } Cases[] = {
      {"unknown name on the application", F.App.P, L"Visible", false, {}, DISP_E_UNKNOWNNAME, ~0u},
      {"unknown name on a sheet", F.Sheet.P, L"Range", false, {}, DISP_E_UNKNOWNNAME, ~0u},
      {"a name of another object", F.Book.P, L"Cells", false, {}, DISP_E_UNKNOWNNAME, ~0u},
      {"Cells with one argument", F.Sheet.P, L"Cells", false, {Int(1)}, DISP_E_BADPARAMCOUNT, ~0u},
      {"Cells with three arguments", F.Sheet.P, L"Cells", false, {Int(1), Int(1), Int(1)}, DISP_E_BADPARAMCOUNT, ~0u},
      {"Add with an argument", F.Books.P, L"Add", false, {Int(1)}, DISP_E_BADPARAMCOUNT, ~0u},
      {"SaveAs without a name", F.Sheet.P, L"SaveAs", false, {}, DISP_E_BADPARAMCOUNT, ~0u},
      {"Value put with an index", Cell.P, L"Value", true, {Int(1), Text(L"x")}, DISP_E_BADPARAMCOUNT, ~0u},
      {"putting a method", F.App.P, L"Workbooks", true, {Int(1)}, DISP_E_MEMBERNOTFOUND, ~0u},
      {"a column that is no number", F.Sheet.P, L"Cells", false, {Int(1), Text(L"B")}, DISP_E_TYPEMISMATCH, 0},
      {"a row that is no number", F.Sheet.P, L"Cells", false, {Text(L"one"), Int(1)}, DISP_E_TYPEMISMATCH, 1},
      {"row 0", F.Sheet.P, L"Cells", false, {Int(0), Int(1)}, DISP_E_EXCEPTION, ~0u},
      {"row 65537", F.Sheet.P, L"Cells", false, {Int(65537), Int(1)}, DISP_E_EXCEPTION, ~0u},
      {"column 257", F.Sheet.P, L"Cells", false, {Int(1), Int(257)}, DISP_E_EXCEPTION, ~0u},
      {"a text over 32767 characters", Cell.P, L"Value", true, {Text(std::wstring(32768, L'x'))}, DISP_E_EXCEPTION,
       ~0u},
      {"saving into a missing folder", F.Sheet.P, L"SaveAs", false, {Text(Missing + L"\\book.xls")}, DISP_E_EXCEPTION,
       ~0u},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Case);
    const TCallResult R = Call(C.Object, C.Name, C.Put, C.Args);
    EXPECT_EQ(R.Code, C.Code);
    EXPECT_EQ(R.ArgErr, C.ArgErr);
    EXPECT_EQ(R.Code == DISP_E_EXCEPTION, !R.Error.empty()) << "an exception has a description";
    if (R.Object) R.Object->Release();
  }
  EXPECT_FALSE(FileExists(Missing));

  // Names without regard to case; named arguments are refused by name.
  for (const wchar_t* Name : {L"WORKBOOKS", L"workbooks", L"WorkBooks"}) {
    TRef Books(Get(F.App.P, Name));
    EXPECT_TRUE(Books.P);
  }
  LPOLESTR Names[] = {const_cast<LPOLESTR>(L"cells"), const_cast<LPOLESTR>(L"RowIndex")};
  DISPID Ids[2] = {0, 0};
  EXPECT_EQ(F.Sheet.P->GetIDsOfNames(IID_NULL, Names, 2, 0, Ids), DISP_E_UNKNOWNNAME);
  EXPECT_NE(Ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(Ids[1], DISPID_UNKNOWN);
}

TEST(XlServer, ClosedWorkbookAndQuitApplicationFail) {
  TComScope Com;
  TSheetFixture F;
  ASSERT_TRUE(F.Sheet.P);
  TRef Cell(Get(F.Sheet.P, L"Cells", {Int(1), Int(1)}));
  ASSERT_TRUE(Cell.P);
  TRef Other(Get(F.Books.P, L"Add"));
  ASSERT_TRUE(Other.P);
  EXPECT_EQ(Call(F.Book.P, L"Close", false, {}).Code, S_OK);
  const struct {
    const char* Case;
    IDispatch* Object;
    const wchar_t* Name;
    bool Put;
    std::vector<VARIANT> Args;
  } AfterClose[] = {
      {"a cell", Cell.P, L"Value", true, {Text(L"late")}},
      {"the sheet", F.Sheet.P, L"Cells", false, {Int(1), Int(1)}},
      {"the sheets", F.Sheets.P, L"Add", false, {}},
      {"closing again", F.Book.P, L"Close", false, {}},
  };
  for (const auto& C : AfterClose) {
    SCOPED_TRACE(C.Case);
    EXPECT_EQ(Call(C.Object, C.Name, C.Put, C.Args).Code, DISP_E_EXCEPTION);
  }
  // The other workbook is still open until the application quits.
  TRef OtherSheets(Get(Other.P, L"Worksheets"));
  EXPECT_TRUE(OtherSheets.P);
  EXPECT_EQ(Call(F.App.P, L"Quit", false, {}).Code, S_OK);
  EXPECT_EQ(Call(Other.P, L"Worksheets", false, {}).Code, DISP_E_EXCEPTION);
  EXPECT_EQ(Call(F.App.P, L"Workbooks", false, {}).Code, DISP_E_EXCEPTION);
  EXPECT_EQ(Call(F.Books.P, L"Add", false, {}).Code, DISP_E_EXCEPTION);
}

// The server DLL of this build, loaded directly.
struct TServerDll {
  HMODULE Module;
  HRESULT(WINAPI* Register)();
  HRESULT(WINAPI* Unregister)();
  HRESULT(WINAPI* CanUnload)();
  HRESULT(WINAPI* GetClassObject)(REFCLSID, REFIID, void**);
  template <class F>
  F Proc(const char* Name) {
    // through a generic function pointer: FARPROC's own type differs
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)));
  }
  TServerDll() {
    std::string Path = "Z:" XLSERVER_DLL;
    for (char& c : Path)
      if (c == '/') c = '\\';
    Module = LoadLibraryA(Path.c_str());
    EXPECT_TRUE(Module) << Path;
    Register = Proc<decltype(Register)>("DllRegisterServer");
    Unregister = Proc<decltype(Unregister)>("DllUnregisterServer");
    CanUnload = Proc<decltype(CanUnload)>("DllCanUnloadNow");
    GetClassObject = Proc<decltype(GetClassObject)>("DllGetClassObject");
  }
  ~TServerDll() {
    if (Module) FreeLibrary(Module);
  }
};

std::wstring ReadDefault(const std::wstring& Path) {
  HKEY Key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Path.c_str(), 0, KEY_READ, &Key) != ERROR_SUCCESS) return L"<none>";
  wchar_t Buffer[512] = {};
  DWORD Size = sizeof Buffer - 2;
  const LONG Result = RegQueryValueExW(Key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(Buffer), &Size);
  RegCloseKey(Key);
  return Result == ERROR_SUCCESS ? Buffer : L"<none>";
}

TEST(XlServer, RegistrationLeavesAnotherServerAlone) {
  // HKEY_CLASSES_ROOT is redirected to a scratch key of this process: the
  // prefix's own registration stays as it is.
  TServerDll Dll;
  ASSERT_TRUE(Dll.Register && Dll.Unregister);
  const std::string Scratch = "Software\\PrbwTest\\XlServer" + std::to_string(GetCurrentProcessId());
  HKEY Root;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Scratch.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Root, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, Root), ERROR_SUCCESS);
  const std::wstring Class = std::wstring(L"CLSID\\") + kXlServerClsidText;

  EXPECT_EQ(Dll.Register(), S_OK);
  EXPECT_TRUE(ReadDefault(L"Excel.Application\\CLSID") == kXlServerClsidText);
  const std::wstring Path = ReadDefault(Class + L"\\InprocServer32");
  EXPECT_NE(Path.find(L"prbw_xlserver.dll"), std::wstring::npos);
  EXPECT_TRUE(ReadDefault(Class + L"\\ProgID") == L"Excel.Application");
  EXPECT_EQ(Dll.Register(), S_OK) << "registering again";
  EXPECT_EQ(Dll.Unregister(), S_OK);
  EXPECT_TRUE(ReadDefault(L"Excel.Application") == L"<none>");
  EXPECT_TRUE(ReadDefault(Class) == L"<none>");

  // A real spreadsheet application's registration.
  const wchar_t* Foreign = L"{00024500-0000-0000-C000-000000000046}";
  HKEY Key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Excel.Application\\CLSID", 0, nullptr, 0, KEY_WRITE, nullptr, &Key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(Key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(Foreign), (wcslen(Foreign) + 1) * 2);
  RegCloseKey(Key);
  EXPECT_EQ(Dll.Register(), SELFREG_E_CLASS);
  EXPECT_TRUE(ReadDefault(L"Excel.Application\\CLSID") == Foreign);
  EXPECT_TRUE(ReadDefault(Class) == L"<none>");
  EXPECT_EQ(Dll.Unregister(), S_OK);
  EXPECT_TRUE(ReadDefault(L"Excel.Application\\CLSID") == Foreign);

  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  RegCloseKey(Root);
  SHDeleteKeyA(HKEY_CURRENT_USER, Scratch.c_str());
}

TEST(XlServer, UnloadsOnlyWhenNothingIsAlive) {
  TComScope Com;
  TServerDll Dll;
  ASSERT_TRUE(Dll.GetClassObject && Dll.CanUnload);
  IClassFactory* Factory = nullptr;
  ASSERT_EQ(Dll.GetClassObject(CLSID_PrbwXlServer, IID_IClassFactory, reinterpret_cast<void**>(&Factory)), S_OK);
  EXPECT_EQ(Dll.CanUnload(), S_FALSE);
  IDispatch* App = nullptr;
  EXPECT_EQ(Factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&App)), S_OK);
  IUnknown* Outer = reinterpret_cast<IUnknown*>(App);
  IUnknown* Aggregated = nullptr;
  EXPECT_EQ(Factory->CreateInstance(Outer, IID_IUnknown, reinterpret_cast<void**>(&Aggregated)), CLASS_E_NOAGGREGATION);
  Factory->Release();
  ASSERT_TRUE(App);
  IDispatch* Books = Get(App, L"Workbooks");
  App->Release();
  EXPECT_EQ(Dll.CanUnload(), S_FALSE) << "a collection still holds the application's state";
  if (Books) Books->Release();
  EXPECT_EQ(Dll.CanUnload(), S_OK);
  IUnknown* Unknown = nullptr;
  EXPECT_EQ(Dll.GetClassObject(CLSID_NULL, IID_IClassFactory, reinterpret_cast<void**>(&Unknown)),
            CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
