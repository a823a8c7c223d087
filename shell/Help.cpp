#include "shell/Help.h"

#include <memory>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "shell/HelpForms.h"
#include "shell/ShellText.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <htmlhelp.h>

// The help file's storage as itss.dll (which the viewer reads it through)
// offers it: only as far as opening a file. Outside the unnamed namespace:
// there the compiler, seeing no class that implements it, would take every
// call for a call of a pure virtual function.
struct IITStorage : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) = 0;
};

namespace {

using THtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

THtmlHelpA HtmlHelpEntry() {
  static THtmlHelpA entry = [] {
    HMODULE lib = LoadLibraryA("hhctrl.ocx");
    return lib ? reinterpret_cast<THtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(lib, "HtmlHelpA"))) : nullptr;
  }();
  return entry;
}

// Why FileName cannot be help, or "" when it looks like a help file. The
// viewer says nothing about a file it cannot open, so it is checked first.
std::string HelpFileProblem(const std::string& FileName) {
  const DWORD attributes = GetFileAttributesA(FileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
      return "the file does not exist";
    return "it cannot be reached (error " + std::to_string(error) + ")";
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder";
  TOwnedHandle file(CreateFileA(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return "it cannot be read (error " + std::to_string(GetLastError()) + ")";
  char header[HelpFileHeaderBytes];
  DWORD got = 0;
  if (!ReadFile(file.Get(), header, sizeof header, &got, nullptr)) got = 0;
  if (!LooksLikeHelpFile(std::string_view(header, got))) return "it is not an HTML Help file";
  return "";
}

bool CallHtmlHelp(UINT Command, DWORD_PTR Data) {
  const std::string file = Application->HelpFile();
  std::string problem = file.empty() ? "no help file is set" : HelpFileProblem(file);
  if (problem.empty()) {
    THtmlHelpA entry = HtmlHelpEntry();
    if (!entry) problem = "the HTML Help viewer (hhctrl.ocx) is missing";
    else if (!entry(nullptr, file.c_str(), Command, Data)) problem = "the HTML Help viewer could not show it";
  }
  if (problem.empty()) return true;
  MessageDlg(HelpFileErrorText(file, problem), TMsgDlgType::mtError, mbOK, 0);
  return false;
}

const CLSID CLSID_ITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID IID_ITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// A help file's pages are small; one larger than this is not read whole.
constexpr ULONG kHelpPageLimit = 16u << 20;

std::wstring Wide(const std::string& Text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, Text.c_str(), -1, nullptr, 0);
  std::wstring wide(n > 0 ? n : 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, Text.c_str(), -1, wide.data(), n);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string Narrow(const WCHAR* Text) {
  const int n = WideCharToMultiByte(CP_ACP, 0, Text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(n > 0 ? n : 1, '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, Text, -1, narrow.data(), n, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

// The whole of one file of the help file; false when it is missing or too
// large.
bool ReadHelpFile(IStorage& Storage, const std::wstring& Name, std::string& Bytes) {
  TComPtr<IStream> stream;
  if (FAILED(Storage.OpenStream(Name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put())))
    return false;
  Bytes.clear();
  char buffer[65536];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(buffer, sizeof buffer, &got))) return false;
    if (got == 0) return true;
    if (Bytes.size() + got > kHelpPageLimit) return false;
    Bytes.append(buffer, got);
  }
}

// The help file's pages written into Folder, and the page for Context
// named; "" with Problem set when the file or the page cannot be read.
std::string WriteHelpPages(const std::string& File, int Context, const std::string& Folder, std::string& Problem) {
  TComScope com;
  TComPtr<IITStorage> its;
  TComPtr<IStorage> storage;
  if (FAILED(CoCreateInstance(CLSID_ITStorage, nullptr, CLSCTX_INPROC_SERVER, IID_ITStorage, its.PutVoid())) ||
      FAILED(its->StgOpenStorage(Wide(File).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                 storage.Put()))) {
    Problem = "its pages cannot be read";
    return "";
  }
  std::string page, map, strings;
  if (ReadHelpFile(*storage.Get(), L"#IVB", map) && ReadHelpFile(*storage.Get(), L"#STRINGS", strings))
    page = HelpPageOfContext(map, strings, static_cast<uint32_t>(Context));
  if (page.empty()) {
    Problem = "it has no page for help context " + std::to_string(Context);
    return "";
  }
  if (!ForceDirectories(Folder)) {
    Problem = "the folder " + Folder + " cannot be made (error " + std::to_string(GetLastError()) + ")";
    return "";
  }
  // Every page and what they show, so that the page's links work.
  TComPtr<IEnumSTATSTG> entries;
  if (SUCCEEDED(storage->EnumElements(0, nullptr, 0, entries.Put()))) {
    STATSTG entry{};
    ULONG fetched = 0;
    while (entries->Next(1, &entry, &fetched) == S_OK && fetched == 1) {
      const std::string name = entry.pwcsName ? Narrow(entry.pwcsName) : std::string();
      std::string bytes;
      if (entry.type == STGTY_STREAM && IsHelpPageFile(name) && ReadHelpFile(*storage.Get(), entry.pwcsName, bytes)) {
        TMemoryStream out;
        out.WriteBuffer(bytes.data(), bytes.size());
        try {
          out.SaveToFile(Folder + name);
        } catch (const Exception&) {
          // A page that cannot be written is missing from the browser's
          // view of the others; the one asked for is checked below.
        }
      }
      CoTaskMemFree(entry.pwcsName);
      entry = {};
    }
  }
  if (!FileExists(Folder + page)) {
    Problem = "its page " + page + " cannot be written to " + Folder;
    return "";
  }
  return Folder + page;
}

}  // namespace

std::string WriteHelpPage(int Context) {
  const std::string file = Application->HelpFile();
  std::string problem = file.empty() ? "no help file is set" : HelpFileProblem(file), page;
  if (problem.empty()) page = WriteHelpPages(file, Context, IncludeTrailingBackslash(GetTempPath()) + "Probewise XP Help\\", problem);
  if (!page.empty()) return page;
  MessageDlg(HelpFileErrorText(file, problem), TMsgDlgType::mtError, mbOK, 0);
  return "";
}

bool ShowHelpContents() { return CallHtmlHelp(HH_DISPLAY_TOC, 0); }

bool ShowHelpContext(int Context) { return CallHtmlHelp(HH_HELP_CONTEXT, static_cast<DWORD_PTR>(Context)); }

int ContextHelp(TComponent* Owner, int ViewId, const std::string& Title, const TContextHelpTargets& Targets) {
  const int context = HelpContextOfView(ViewId);
  auto freeForm = [](THelpForm* f) { f->Free(); };
  std::unique_ptr<THelpForm, decltype(freeForm)> form(new THelpForm(Owner), freeForm);
  form->ViewId = ViewId;
  form->Keywords = Title;
  form->ShowModal();
  const int choice = form->Choice;
  const std::string keywords = form->Keywords;
  form.reset();
  switch (choice) {
    case THelpForm::hcHelpSystem:
      if (Targets.ShowContext) Targets.ShowContext(context);
      break;
    case THelpForm::hcWebSearch:
      if (Targets.Browse) Targets.Browse(WebSearchURL(keywords));
      break;
    case THelpForm::hcMicrosoftSearch:
      if (Targets.Browse) Targets.Browse(MicrosoftSearchURL(keywords));
      break;
    default:
      break;
  }
  return choice;
}
