// Strings here are UTF-16 as COM hands them over: BSTR names, cell texts
// and file names go to the wide entry points unchanged.
#include "reports/xlserver/XlAutomation.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "reports/xlserver/XlsWorkbook.h"

std::atomic<long> XlLiveObjects{0};

namespace {

// A failure shown to the caller as an automation error (DISP_E_EXCEPTION
// with this text).
struct TAutomationError {
  std::wstring Message;
  HRESULT Code = E_FAIL;
};

// A failure returned as the HRESULT itself (a bad argument).
struct TDispError {
  HRESULT Code;
  UINT ArgIndex;
};

std::wstring Widen(const std::string& Ascii) { return std::wstring(Ascii.begin(), Ascii.end()); }

struct TAppState;

struct TBook {
  std::weak_ptr<TAppState> App;
  std::vector<std::shared_ptr<TXlsSheet>> Sheets;
  size_t Active = 0;
  unsigned SheetsMade = 0;
  bool Closed = false;

  void CheckOpen() const {
    if (Closed) throw TAutomationError{L"The workbook has been closed"};
  }
};

struct TAppState {
  std::vector<std::shared_ptr<TBook>> Books;
  bool HasQuit = false;

  void CheckRunning() const {
    if (HasQuit) throw TAutomationError{L"The application has quit"};
  }
};

void CloseBook(TBook& Book) {
  Book.Closed = true;
  if (auto App = Book.App.lock())
    for (auto It = App->Books.begin(); It != App->Books.end(); ++It)
      if (It->get() == &Book) {
        App->Books.erase(It);
        break;
      }
}

// Members: who may call them how, with how many arguments (the put value
// not counted).
enum TAccess { acGet = 1, acPut = 2 };

struct TMember {
  const wchar_t* Name;
  DISPID Id;
  int Access;
  UINT Args;
};

bool SameName(const wchar_t* A, const wchar_t* B) {
  for (;; ++A, ++B) {
    wchar_t a = *A, b = *B;
    if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
    if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b - L'A' + L'a');
    if (a != b) return false;
    if (a == 0) return true;
  }
}

class TDispatch : public IDispatch {
 public:
  TDispatch(const TMember* Members, size_t Count) : FMembers(Members), FCount(Count) { ++XlLiveObjects; }
  virtual ~TDispatch() { --XlLiveObjects; }
  TDispatch(const TDispatch&) = delete;
  TDispatch& operator=(const TDispatch&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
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

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                          DISPID* rgDispId) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId) return E_POINTER;
    if (cNames == 0) return E_INVALIDARG;
    HRESULT Result = S_OK;
    rgDispId[0] = DISPID_UNKNOWN;
    for (size_t i = 0; i < FCount; ++i)
      if (rgszNames[0] && SameName(rgszNames[0], FMembers[i].Name)) rgDispId[0] = FMembers[i].Id;
    if (rgDispId[0] == DISPID_UNKNOWN) Result = DISP_E_UNKNOWNNAME;
    // No member takes named arguments.
    for (UINT i = 1; i < cNames; ++i) {
      rgDispId[i] = DISPID_UNKNOWN;
      Result = DISP_E_UNKNOWNNAME;
    }
    return Result;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const TMember* Member = nullptr;
    for (size_t i = 0; i < FCount; ++i)
      if (FMembers[i].Id == dispIdMember) Member = &FMembers[i];
    if (!Member) return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS NoArgs = {nullptr, nullptr, 0, 0};
    if (!pDispParams) pDispParams = &NoArgs;
    if (pDispParams->cArgs && !pDispParams->rgvarg) return E_INVALIDARG;

    const bool Put = wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    if (Put ? !(Member->Access & acPut) || (wFlags & DISPATCH_PROPERTYPUTREF)
            : !(Member->Access & acGet) || !(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
      return DISP_E_MEMBERNOTFOUND;
    if (Put) {
      if (pDispParams->cNamedArgs != 1 || !pDispParams->rgdispidNamedArgs ||
          pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        return pDispParams->cNamedArgs ? DISP_E_NONAMEDARGS : DISP_E_PARAMNOTOPTIONAL;
    } else if (pDispParams->cNamedArgs) {
      return DISP_E_NONAMEDARGS;
    }
    if (pDispParams->cArgs != Member->Args + (Put ? 1 : 0)) return DISP_E_BADPARAMCOUNT;

    VARIANT Result;
    VariantInit(&Result);
    try {
      Call(Member->Id, Put, *pDispParams, Result);
    } catch (const TDispError& E) {
      VariantClear(&Result);
      if (puArgErr) *puArgErr = E.ArgIndex;
      return E.Code;
    } catch (const TAutomationError& E) {
      VariantClear(&Result);
      return Raise(pExcepInfo, E.Message, E.Code);
    } catch (const EXlsError& E) {
      VariantClear(&Result);
      return Raise(pExcepInfo, Widen(E.Message), E_FAIL);
    } catch (const std::bad_alloc&) {
      VariantClear(&Result);
      return E_OUTOFMEMORY;
    }
    if (pVarResult)
      *pVarResult = Result;  // the caller owns it now
    else
      VariantClear(&Result);
    return S_OK;
  }

 protected:
  // Positional argument Index (0 first, as written in the call); the put
  // value is Params.rgvarg[0].
  static const VARIANT& Arg(const DISPPARAMS& Params, UINT Index) { return Params.rgvarg[Params.cArgs - 1 - Index]; }
  static UINT ArgSlot(const DISPPARAMS& Params, UINT Index) { return Params.cArgs - 1 - Index; }

  // The argument converted, by value or by reference, or DISP_E_TYPEMISMATCH.
  static VARIANT Converted(const VARIANT& Source, VARTYPE Type, UINT Slot) {
    VARIANT Direct, Out;
    VariantInit(&Direct);
    VariantInit(&Out);
    HRESULT hr = VariantCopyInd(&Direct, const_cast<VARIANT*>(&Source));
    if (SUCCEEDED(hr)) hr = VariantChangeType(&Out, &Direct, 0, Type);
    VariantClear(&Direct);
    if (FAILED(hr)) throw TDispError{DISP_E_TYPEMISMATCH, Slot};
    return Out;
  }
  static long IntArg(const DISPPARAMS& Params, UINT Index) {
    VARIANT V = Converted(Arg(Params, Index), VT_I4, ArgSlot(Params, Index));
    return V.lVal;
  }
  static std::wstring TextOf(const VARIANT& Source, UINT Slot) {
    VARIANT V = Converted(Source, VT_BSTR, Slot);
    std::wstring Text(V.bstrVal ? V.bstrVal : L"", V.bstrVal ? SysStringLen(V.bstrVal) : 0);
    VariantClear(&V);
    return Text;
  }

  static void ReturnObject(VARIANT& Result, IDispatch* Object) {
    Result.vt = VT_DISPATCH;
    Result.pdispVal = Object;  // its one reference goes to the caller
  }

  virtual void Call(DISPID Id, bool Put, const DISPPARAMS& Params, VARIANT& Result) = 0;

 private:
  static HRESULT Raise(EXCEPINFO* Info, const std::wstring& Message, HRESULT Code) {
    if (Info) {
      *Info = EXCEPINFO();
      Info->bstrSource = SysAllocString(kSource);
      Info->bstrDescription = SysAllocStringLen(Message.data(), static_cast<UINT>(Message.size()));
      Info->scode = Code;
    }
    return DISP_E_EXCEPTION;
  }

  static constexpr const wchar_t* kSource = L"Excel.Application";
  const TMember* FMembers;
  size_t FCount;
  std::atomic<ULONG> FRefs{1};
};

// Objects made with one reference, for the caller.
template <class T, class... A>
IDispatch* Make(A&&... Args) {
  return new T(std::forward<A>(Args)...);
}

// Where a new file is written before it replaces the old one, so that a
// failed save leaves no half-written workbook.
void WriteWholeFile(const std::wstring& FileName, const std::vector<uint8_t>& Bytes) {
  auto Fail = [&](DWORD Error) {
    wchar_t* Text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   Error, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::wstring Reason = Text ? Text : L"error " + std::to_wstring(Error);
    if (Text) LocalFree(Text);
    while (!Reason.empty() && (Reason.back() == L'\n' || Reason.back() == L'\r' || Reason.back() == L' '))
      Reason.pop_back();
    throw TAutomationError{L"Cannot save \"" + FileName + L"\". " + Reason, HRESULT_FROM_WIN32(Error)};
  };
  if (FileName.empty()) throw TAutomationError{L"No file name to save the workbook under"};
  const std::wstring Temp = FileName + L".~prbw";
  HANDLE File = CreateFileW(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) Fail(GetLastError());
  size_t Done = 0;
  DWORD Error = 0;
  while (Done < Bytes.size()) {
    const DWORD Chunk = static_cast<DWORD>(std::min<size_t>(Bytes.size() - Done, 1 << 20));
    DWORD Written = 0;
    if (!WriteFile(File, Bytes.data() + Done, Chunk, &Written, nullptr) || Written != Chunk) {
      Error = GetLastError();
      if (!Error) Error = ERROR_WRITE_FAULT;
      break;
    }
    Done += Written;
  }
  if (!CloseHandle(File) && !Error) Error = GetLastError();
  if (!Error && !MoveFileExW(Temp.c_str(), FileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Error = GetLastError();
  if (Error) {
    DeleteFileW(Temp.c_str());
    Fail(Error);
  }
}

constexpr DISPID idValue = DISPID_VALUE;

class TRange : public TDispatch {
 public:
  TRange(std::shared_ptr<TBook> Book, std::shared_ptr<TXlsSheet> Sheet, uint32_t Row, uint32_t Col)
      : TDispatch(kMembers, std::size(kMembers)), FBook(std::move(Book)), FSheet(std::move(Sheet)), FCell(Row, Col) {}

 protected:
  void Call(DISPID, bool Put, const DISPPARAMS& Params, VARIANT& Result) override {
    FBook->CheckOpen();
    if (!Put) {
      auto It = FSheet->Cells.find(FCell);
      if (It != FSheet->Cells.end() && !It->second.empty()) {
        Result.vt = VT_BSTR;
        Result.bstrVal = SysAllocStringLen(reinterpret_cast<const wchar_t*>(It->second.data()),
                                           static_cast<UINT>(It->second.size()));
        if (!Result.bstrVal) throw std::bad_alloc();
      }
      return;
    }
    const VARIANT& Value = Params.rgvarg[0];
    VARTYPE Type = Value.vt;
    if (Type == (VT_BYREF | VT_VARIANT) && Value.pvarVal) Type = Value.pvarVal->vt;
    if (Type == VT_EMPTY || Type == VT_NULL) {
      FSheet->Cells.erase(FCell);
      return;
    }
    const std::wstring Text = TextOf(Value, 0);
    if (Text.size() > XlsMaxTextLength)
      throw TAutomationError{L"A cell holds at most 32767 characters; this text has " + std::to_wstring(Text.size())};
    if (Text.empty())
      FSheet->Cells.erase(FCell);
    else
      FSheet->Cells[FCell] = std::u16string(Text.begin(), Text.end());
  }

 private:
  static constexpr TMember kMembers[] = {{L"Value", idValue, acGet | acPut, 0}};
  std::shared_ptr<TBook> FBook;
  std::shared_ptr<TXlsSheet> FSheet;
  std::pair<uint32_t, uint32_t> FCell;
};

constexpr DISPID idCells = 1, idSaveAs = 2;

class TWorksheet : public TDispatch {
 public:
  TWorksheet(std::shared_ptr<TBook> Book, std::shared_ptr<TXlsSheet> Sheet)
      : TDispatch(kMembers, std::size(kMembers)), FBook(std::move(Book)), FSheet(std::move(Sheet)) {}

 protected:
  void Call(DISPID Id, bool, const DISPPARAMS& Params, VARIANT& Result) override {
    FBook->CheckOpen();
    if (Id == idCells) {
      const long Row = IntArg(Params, 0), Col = IntArg(Params, 1);
      if (Row < 1 || Row > static_cast<long>(XlsMaxRows) || Col < 1 || Col > static_cast<long>(XlsMaxColumns))
        throw TAutomationError{L"Cell (" + std::to_wstring(Row) + L", " + std::to_wstring(Col) +
                               L") lies outside the sheet: rows run from 1 to 65536, columns from 1 to 256"};
      ReturnObject(Result, Make<TRange>(FBook, FSheet, static_cast<uint32_t>(Row - 1), static_cast<uint32_t>(Col - 1)));
    } else {
      // The whole workbook is saved, as the application does.
      const std::wstring FileName = TextOf(Arg(Params, 0), ArgSlot(Params, 0));
      std::vector<const TXlsSheet*> Sheets;
      for (const auto& Sheet : FBook->Sheets) Sheets.push_back(Sheet.get());
      WriteWholeFile(FileName, BuildXlsFile(Sheets, FBook->Active));
    }
  }

 private:
  static constexpr TMember kMembers[] = {{L"Cells", idCells, acGet, 2}, {L"SaveAs", idSaveAs, acGet, 1}};
  std::shared_ptr<TBook> FBook;
  std::shared_ptr<TXlsSheet> FSheet;
};

constexpr DISPID idAdd = 1;

class TWorksheets : public TDispatch {
 public:
  explicit TWorksheets(std::shared_ptr<TBook> Book) : TDispatch(kMembers, std::size(kMembers)), FBook(std::move(Book)) {}

 protected:
  // A new sheet goes before the shown one and is shown, as in the
  // application.
  void Call(DISPID, bool, const DISPPARAMS&, VARIANT& Result) override {
    FBook->CheckOpen();
    if (FBook->Sheets.size() >= 0x7FFF) throw TAutomationError{L"The workbook holds as many sheets as it can"};
    auto Sheet = std::make_shared<TXlsSheet>();
    Sheet->Name = u"Sheet" + [](unsigned n) {
      const std::string s = std::to_string(n);
      return std::u16string(s.begin(), s.end());
    }(++FBook->SheetsMade);
    const size_t At = FBook->Sheets.empty() ? 0 : FBook->Active;
    FBook->Sheets.insert(FBook->Sheets.begin() + static_cast<std::ptrdiff_t>(At), Sheet);
    FBook->Active = At;
    ReturnObject(Result, Make<TWorksheet>(FBook, Sheet));
  }

 private:
  static constexpr TMember kMembers[] = {{L"Add", idAdd, acGet, 0}};
  std::shared_ptr<TBook> FBook;
};

constexpr DISPID idWorksheets = 1, idClose = 2;

class TWorkbook : public TDispatch {
 public:
  explicit TWorkbook(std::shared_ptr<TBook> Book) : TDispatch(kMembers, std::size(kMembers)), FBook(std::move(Book)) {}

 protected:
  void Call(DISPID Id, bool, const DISPPARAMS&, VARIANT& Result) override {
    FBook->CheckOpen();
    if (Id == idWorksheets)
      ReturnObject(Result, Make<TWorksheets>(FBook));
    else
      CloseBook(*FBook);  // saved or not: nothing is asked, nothing is written
  }

 private:
  static constexpr TMember kMembers[] = {{L"Worksheets", idWorksheets, acGet, 0}, {L"Close", idClose, acGet, 0}};
  std::shared_ptr<TBook> FBook;
};

class TWorkbooks : public TDispatch {
 public:
  explicit TWorkbooks(std::shared_ptr<TAppState> App) : TDispatch(kMembers, std::size(kMembers)), FApp(std::move(App)) {}

 protected:
  // A new workbook has no sheets until Worksheets.Add makes one, so that
  // the saved file holds only the sheets the caller made.
  void Call(DISPID, bool, const DISPPARAMS&, VARIANT& Result) override {
    FApp->CheckRunning();
    auto Book = std::make_shared<TBook>();
    Book->App = FApp;
    FApp->Books.push_back(Book);
    ReturnObject(Result, Make<TWorkbook>(Book));
  }

 private:
  static constexpr TMember kMembers[] = {{L"Add", idAdd, acGet, 0}};
  std::shared_ptr<TAppState> FApp;
};

constexpr DISPID idWorkbooks = 1, idQuit = 2;

class TApplication : public TDispatch {
 public:
  TApplication() : TDispatch(kMembers, std::size(kMembers)), FApp(std::make_shared<TAppState>()) {}

 protected:
  void Call(DISPID Id, bool, const DISPPARAMS&, VARIANT& Result) override {
    FApp->CheckRunning();
    if (Id == idWorkbooks) {
      ReturnObject(Result, Make<TWorkbooks>(FApp));
    } else {
      // Open workbooks close unsaved; every object of this application
      // fails from now on.
      const auto Books = FApp->Books;
      for (const auto& Book : Books) CloseBook(*Book);
      FApp->HasQuit = true;
    }
  }

 private:
  static constexpr TMember kMembers[] = {{L"Workbooks", idWorkbooks, acGet, 0}, {L"Quit", idQuit, acGet, 0}};
  std::shared_ptr<TAppState> FApp;
};

}  // namespace

IDispatch* CreateXlApplication() { return new (std::nothrow) TApplication(); }
