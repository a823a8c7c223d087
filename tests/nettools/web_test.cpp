// The browser host's answers to the control, and the web panel and the
// offline page catalogue in the main form: history edges, status texts,
// the source and link tree of a framed document, and a catalogue of pages
// on a drive of the test's own (PRBW_TEST_DRIVE, from with_drive.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "nettools/HTMLParser.h"
#include "nettools/WebBrowserHost.h"
#include "nettools/WebCatalogView.h"
#include "nettools/WebPages.h"
#include "nettools/WebPanelView.h"
#include "rtl/Files.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/sortlist/SortListView.h"

#include <mshtmdid.h>

namespace {

// ---- The host's answers -------------------------------------------------

template <class T>
T* Sentinel() {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0x10));
}

TEST(WebBrowserHost, AnswersWithoutEvents) {
  TWebBrowserHost host(nullptr);
  IDocHostUIHandler* ui = host.UIHandler();
  IDocHostShowUI* show = host.ShowUI();
  IDispatch* ambient = host.Ambient();
  IDropTarget* drop = Sentinel<IDropTarget>();
  IDispatch* external = Sentinel<IDispatch>();
  IDataObject* data = Sentinel<IDataObject>();
  ITypeInfo* info = Sentinel<ITypeInfo>();
  UINT count = 7;
  LRESULT result = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"x")};
  DISPID id = 0;
  DISPPARAMS none{};
  VARIANT v;
  VariantInit(&v);
  const struct {
    const char* Method;
    std::function<HRESULT()> Call;
    HRESULT Answer;
  } cases[] = {
      {"ShowContextMenu", [&] { return ui->ShowContextMenu(0, nullptr, nullptr, nullptr); }, S_FALSE},
      {"GetHostInfo", [&] { return ui->GetHostInfo(nullptr); }, S_FALSE},
      {"ShowUI", [&] { return ui->ShowUI(0, nullptr, nullptr, nullptr, nullptr); }, S_FALSE},
      {"HideUI", [&] { return ui->HideUI(); }, S_FALSE},
      {"UpdateUI", [&] { return ui->UpdateUI(); }, S_FALSE},
      {"EnableModeless", [&] { return ui->EnableModeless(TRUE); }, S_FALSE},
      {"OnDocWindowActivate", [&] { return ui->OnDocWindowActivate(TRUE); }, S_FALSE},
      {"OnFrameWindowActivate", [&] { return ui->OnFrameWindowActivate(TRUE); }, S_FALSE},
      {"ResizeBorder", [&] { return ui->ResizeBorder(nullptr, nullptr, TRUE); }, S_FALSE},
      {"TranslateAccelerator", [&] { return ui->TranslateAccelerator(nullptr, nullptr, 0); }, S_FALSE},
      {"GetOptionKeyPath", [&] { return ui->GetOptionKeyPath(nullptr, 0); }, S_FALSE},
      {"GetDropTarget", [&] { return ui->GetDropTarget(nullptr, &drop); }, S_OK},
      {"GetExternal", [&] { return ui->GetExternal(&external); }, S_FALSE},
      {"TranslateUrl", [&] { return ui->TranslateUrl(0, nullptr, nullptr); }, S_FALSE},
      {"FilterDataObject", [&] { return ui->FilterDataObject(nullptr, &data); }, S_FALSE},
      {"ShowMessage", [&] { return show->ShowMessage(nullptr, nullptr, nullptr, 0, nullptr, 0, &result); }, S_FALSE},
      {"ShowHelp", [&] { return show->ShowHelp(nullptr, nullptr, 0, 0, POINT{}, nullptr); }, S_FALSE},
      {"GetTypeInfoCount", [&] { return ambient->GetTypeInfoCount(&count); }, E_NOTIMPL},
      {"GetTypeInfo", [&] { return ambient->GetTypeInfo(0, 0, &info); }, E_NOTIMPL},
      {"GetIDsOfNames", [&] { return ambient->GetIDsOfNames(IID_NULL, names, 1, 0, &id); }, E_NOTIMPL},
      {"Invoke", [&] { return ambient->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr); },
       DISP_E_MEMBERNOTFOUND},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Call(), c.Answer) << c.Method;
  // The out values are cleared.
  EXPECT_EQ(drop, nullptr);
  EXPECT_EQ(external, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(count, 0u);
}

TEST(WebBrowserHost, EventsGiveTheAnswer) {
  TWebBrowserHost host(nullptr);
  IDropTarget* seenDrop = Sentinel<IDropTarget>();
  IDispatch* seenExternal = Sentinel<IDispatch>();
  host.OnShowContextMenu = [](DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; };
  host.OnHideUI = [] { return HRESULT(0x101); };
  host.OnTranslateUrl = [](DWORD, LPOLESTR, LPOLESTR*) { return HRESULT(0x102); };
  host.OnGetDropTarget = [&](IDropTarget*, IDropTarget** Out) {
    seenDrop = *Out;
    return HRESULT(0x103);
  };
  host.OnGetExternal = [&](IDispatch** Out) {
    seenExternal = *Out;
    return S_OK;
  };
  host.OnInvoke = [](DISPID Id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return Id == 5 ? HRESULT(0x104) : DISP_E_MEMBERNOTFOUND;
  };
  std::string helpFile;
  host.OnShowHelp = [](HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) { return HRESULT(0x105); };
  IDropTarget* drop = Sentinel<IDropTarget>();
  IDispatch* external = Sentinel<IDispatch>();
  DISPPARAMS none{};
  EXPECT_EQ(host.UIHandler()->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(host.UIHandler()->HideUI(), 0x101);
  EXPECT_EQ(host.UIHandler()->TranslateUrl(0, nullptr, nullptr), 0x102);
  EXPECT_EQ(host.UIHandler()->GetDropTarget(nullptr, &drop), 0x103);
  EXPECT_EQ(host.UIHandler()->GetExternal(&external), S_OK);
  // The event sees the out value cleared already.
  EXPECT_EQ(seenDrop, nullptr);
  EXPECT_EQ(seenExternal, nullptr);
  EXPECT_EQ(host.Ambient()->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), 0x104);
  EXPECT_EQ(host.ShowUI()->ShowHelp(nullptr, nullptr, 0, 0, POINT{}, nullptr), 0x105);
}

TEST(WebBrowserHost, HelpFileOpensWithoutAnEvent) {
  TWebBrowserHost host(nullptr);
  std::vector<std::string> opened;
  auto old = TWebBrowserHost::SetHtmlHelp([&](HWND, const std::string& File, UINT Command, DWORD_PTR Data) {
    opened.push_back(File + "|" + std::to_string(Command) + "|" + std::to_string(Data));
    return HWND(nullptr);
  });
  EXPECT_EQ(host.ShowUI()->ShowHelp(nullptr, nullptr, 15, 42, POINT{}, nullptr), S_FALSE);
  host.HelpFile = "C:\\help\\web.chm";
  EXPECT_EQ(host.ShowUI()->ShowHelp(nullptr, nullptr, 15, 42, POINT{}, nullptr), S_OK);
  TWebBrowserHost::SetHtmlHelp(std::move(old));
  EXPECT_EQ(opened, std::vector<std::string>{"C:\\help\\web.chm|15|42"});
}

TEST(WebBrowserHost, AmbientDownloadControl) {
  TWebBrowserHost host(nullptr);
  int invoked = 0;
  host.OnInvoke = [&](DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    ++invoked;
    return DISP_E_MEMBERNOTFOUND;
  };
  auto ask = [&](WORD Flags, VARIANT* Result) {
    DISPPARAMS none{};
    return host.Ambient()->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, 0, Flags, &none, Result, nullptr, nullptr);
  };
  VARIANT v;
  VariantInit(&v);
  ASSERT_EQ(ask(DISPATCH_PROPERTYGET, &v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 0x70);
  host.DownloadOptions = {TDlControlOption::dlNoScripts, TDlControlOption::dlOffline};
  ASSERT_EQ(ask(DISPATCH_PROPERTYGET, &v), S_OK);
  EXPECT_EQ(static_cast<uint32_t>(v.lVal), 0x80000080u);
  EXPECT_EQ(invoked, 0);
  // Not a property get with a place for the answer: the event's.
  EXPECT_EQ(ask(DISPATCH_PROPERTYGET, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(ask(DISPATCH_METHOD, &v), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoked, 2);
  // What the control gets from its site.
  void* object = nullptr;
  EXPECT_EQ(host.QueryHostInterface(IID_IDispatch, &object), S_OK);
  EXPECT_EQ(object, host.Ambient());
  EXPECT_EQ(host.QueryHostInterface(__uuidof(IDocHostUIHandler), &object), S_OK);
  EXPECT_EQ(object, host.UIHandler());
  EXPECT_EQ(host.QueryHostInterface(__uuidof(IDocHostShowUI), &object), S_OK);
  EXPECT_EQ(host.QueryHostInterface(IID_IOleCommandTarget, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

// ---- A document of fakes for the automation the web panel does ----------

// An automation object whose members (by name, any case) give a value,
// called with the call's arguments.
class TFakeObject final : public IDispatch {
 public:
  using TMember = std::function<VARIANT(DISPPARAMS*)>;
  std::vector<std::pair<std::wstring, TMember>> Members;
  int Calls = 0;

  STDMETHODIMP QueryInterface(REFIID Iid, void** Object) override {
    if (Iid != IID_IUnknown && Iid != IID_IDispatch) return E_NOINTERFACE;
    *Object = this;
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT* Count) override {
    *Count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* Names, UINT, LCID, DISPID* Id) override {
    for (size_t i = 0; i < Members.size(); ++i)
      if (_wcsicmp(Members[i].first.c_str(), Names[0]) == 0) {
        *Id = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID Id, REFIID, LCID, WORD, DISPPARAMS* Params, VARIANT* Result, EXCEPINFO*,
                      UINT*) override {
    if (Id < 1 || static_cast<size_t>(Id) > Members.size()) return DISP_E_MEMBERNOTFOUND;
    ++Calls;
    VARIANT v = Members[static_cast<size_t>(Id - 1)].second(Params);
    if (v.vt == VT_ERROR) return DISP_E_EXCEPTION;
    if (Result) *Result = v;
    return S_OK;
  }
};

VARIANT Obj(TFakeObject& O) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = &O;
  return v;
}
VARIANT Int(LONG N) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = N;
  return v;
}
VARIANT Text(const wchar_t* S) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(S);
  return v;
}

// A document of a top window and Frames frames; window i's page holds
// Html(i). A window whose page is empty fails.
struct TFakeDocument {
  std::vector<std::unique_ptr<TFakeObject>> Objects;
  TFakeObject* Document;
  explicit TFakeDocument(const std::vector<std::wstring>& Pages) {
    std::vector<TFakeObject*> windows;
    for (const std::wstring& page : Pages) {
      auto* range = Make();
      range->Members = {{L"htmlText", [page](DISPPARAMS*) {
                           VARIANT failed;
                           failed.vt = VT_ERROR;
                           return page.empty() ? failed : Text(page.c_str());
                         }}};
      auto* body = Make();
      body->Members = {{L"createTextRange", [range](DISPPARAMS*) { return Obj(*range); }}};
      auto* doc = Make();
      doc->Members = {{L"body", [body](DISPPARAMS*) { return Obj(*body); }}};
      auto* window = Make();
      window->Members = {{L"document", [doc](DISPPARAMS*) { return Obj(*doc); }}};
      windows.push_back(window);
    }
    auto* frames = Make();
    frames->Members = {{L"length", [n = windows.size()](DISPPARAMS*) { return Int(static_cast<LONG>(n - 1)); }},
                       {L"item", [windows](DISPPARAMS* P) {
                          const LONG i = P && P->cArgs == 1 && P->rgvarg[0].vt == VT_I4 ? P->rgvarg[0].lVal : -1;
                          return Obj(*windows.at(static_cast<size_t>(i + 1)));
                        }}};
    auto* script = Make();
    script->Members = {{L"top", [top = windows[0]](DISPPARAMS*) { return Obj(*top); }}};
    Document = Make();
    Document->Members = {{L"frames", [frames](DISPPARAMS*) { return Obj(*frames); }},
                         {L"script", [script](DISPPARAMS*) { return Obj(*script); }}};
  }
  TFakeObject* Make() {
    Objects.push_back(std::make_unique<TFakeObject>());
    return Objects.back().get();
  }
};

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WebPages, SaveBrowserDocumentKeepsTheLastFrame) {
  const std::string file = GetTempPath() + "prbw_webdoc_" + std::to_string(CurrentProcessId()) + ".htm";
  struct TCase {
    const char* Name;
    std::vector<std::wstring> Pages;
    const char* Held;
  } cases[] = {
      {"no frames", {L"<p>top</p>"}, "<p>top</p>\r\n"},
      {"two frames", {L"<p>top</p>", L"<p>left</p>", L"<p>right</p>"}, "<p>right</p>\r\n"},
      {"the last frame fails", {L"<p>top</p>", L"<p>left</p>", L""}, "<p>left</p>\r\n"},
  };
  for (const auto& c : cases) {
    TFakeDocument doc(c.Pages);
    DeleteFile(file);
    EXPECT_TRUE(SaveBrowserDocument(doc.Document, file)) << c.Name;
    EXPECT_EQ(ReadText(file), c.Held) << c.Name;
  }
  EXPECT_FALSE(SaveBrowserDocument(nullptr, file));
  TFakeObject empty;
  EXPECT_FALSE(SaveBrowserDocument(&empty, file));
  DeleteFile(file);
}

// ---- The views in the main form ----------------------------------------

std::vector<std::string> Items(const TStrings& L) {
  std::vector<std::string> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L[i]);
  return v;
}

// The groups and, each opened as the user opens it, their entries.
std::vector<std::string> TreeTexts(TTreeView& Tree) {
  std::vector<std::string> v;
  for (TTreeNode* n = Tree.Items().GetFirstNode(); n; n = n->GetNextSibling()) {
    n->Expand(false);
    v.push_back(n->Text());
    for (int i = 0; i < n->Count(); ++i) v.push_back("  " + n->Item(i)->Text());
  }
  return v;
}

class WebViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    Boxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    Form->SetBounds(10, 10, 1000, 700);
    Form->Show();
    Pump();
    Web = Form->Views().FindAs<TWebPanelView>(TViewId::Web);
    Catalog = Form->Views().FindAs<TWebCatalogView>(TViewId::WebCatalog);
    // The catalogue's pages, on the test's own drive.
    const char* drive = std::getenv("PRBW_TEST_DRIVE");
    ASSERT_NE(drive, nullptr) << "run through with_drive.sh";
    Root = std::string(1, static_cast<char>(drive[0] & ~0x20)) + ":\\";
    ForceDirectories(Root + "sub");
    auto write = [](const std::string& Path, const std::string& Text) {
      std::ofstream(Path, std::ios::binary) << Text;
    };
    write(Root + "PAGE.HTML", "<html><head><title>Long Name</title></head>\n<a href=\"sub/links.htm\">x</a>");
    write(Root + "notes.txt", "<title>not a page</title>");
    write(Root + "sub\\links.htm", "<title>Links</title><a href=\"http://example.com/a.htm\">a</a>\n"
                                  "<a href=\"ftp://example.com/f.zip\">f</a><frame src=\"f.htm\">");
    write(Root + "sub\\plain.htm", "<html><title>No links</title><p>Just text.</p></html>");
  }
  static void TearDownTestSuite() {
    Form->Free();
    Boxes.reset();
  }
  void SetUp() override {
    ASSERT_NE(Web, nullptr);
    Navigated.clear();
    Web->Navigator = [](const std::string& URL) { Navigated.push_back(URL); };
  }
  static std::string Status(int Index) { return Form->StatusBar1->Panel(Index)->Text(); }
  // The row of the page whose path ends in Name, selected.
  static TListItem* Select(const std::string& Name) {
    auto* list = Form->SlotAs<TSortListView>(TViewSlot::MainList);
    for (int i = 0; i < list->Items().Count(); ++i) {
      TListItem* item = list->Items()[i];
      const std::string path = item->SubItems()[0];
      if (path.size() >= Name.size() && path.compare(path.size() - Name.size(), Name.size(), Name) == 0) {
        item->SetSelected(true);
        return item;
      }
    }
    return nullptr;
  }

  static inline TPRBWForm* Form = nullptr;
  static inline TWebPanelView* Web = nullptr;
  static inline TWebCatalogView* Catalog = nullptr;
  static inline std::unique_ptr<TBoxRecorder> Boxes;
  static inline std::vector<std::string> Navigated;
  static inline std::string Root;
};

TEST_F(WebViewsTest, AddressHistoryEdges) {
  auto* box = Form->Named<TComboBox>("URLCb");
  box->Items().SetText("http://127.0.0.1/c\nhttp://127.0.0.1/b\nhttp://127.0.0.1/a");
  const struct {
    const char* Name;
    const char* From;
    void (TWebPanelView::*Click)(TObject*);
    const char* To;  // "" when nothing opens
  } cases[] = {
      {"back from the newest", "http://127.0.0.1/c", &TWebPanelView::FlatToolButton5Click, "http://127.0.0.1/c"},
      {"back from a text not in the list", "typed", &TWebPanelView::FlatToolButton5Click, "http://127.0.0.1/c"},
      {"back from the oldest", "http://127.0.0.1/a", &TWebPanelView::FlatToolButton5Click, "http://127.0.0.1/b"},
      {"forward from a text not in the list", "typed", &TWebPanelView::FlatToolButton6Click, "http://127.0.0.1/b"},
      {"forward from the newest", "http://127.0.0.1/c", &TWebPanelView::FlatToolButton6Click, "http://127.0.0.1/b"},
      {"forward on the last", "http://127.0.0.1/a", &TWebPanelView::FlatToolButton6Click, ""},
      {"refresh", "http://127.0.0.1/b", &TWebPanelView::FlatToolButton7Click, "http://127.0.0.1/b"},
  };
  for (const auto& c : cases) {
    Navigated.clear();
    box->SetText(c.From);
    (Web->*c.Click)(nullptr);
    EXPECT_EQ(Navigated, *c.To ? std::vector<std::string>{c.To} : std::vector<std::string>{}) << c.Name;
    if (*c.To) {
      EXPECT_EQ(box->Text(), c.To) << c.Name;
    }
  }
  // Enter on an address the list has: the web view opens on it, and it
  // moves to the top instead of being added twice.
  Navigated.clear();
  box->SetText("http://127.0.0.1/a");
  uint16_t key = 13;
  Web->URLCbKeyDown(box, key, {});
  Pump();
  EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::Web));
  EXPECT_EQ(Navigated, std::vector<std::string>{"http://127.0.0.1/a"});
  EXPECT_EQ(Items(box->Items()),
            (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/c", "http://127.0.0.1/b"}));
  // The control's own navigations go to the top too.
  Web->WebBrowserHost1BeforeNavigate2(nullptr, "http://127.0.0.1/d");
  EXPECT_EQ(box->Items()[0], "http://127.0.0.1/d");
  EXPECT_EQ(box->Items().Count(), 4);
  // The program's pages (reports, help) open in this browser where the
  // platform lays pages out in it; else not here, where they would stay blank.
  Web->PagesShown = [] { return false; };
  EXPECT_FALSE(Form->BrowserShowsPages());
  Web->PagesShown = [] { return true; };
  EXPECT_TRUE(Form->BrowserShowsPages());
  Navigated.clear();
  EXPECT_TRUE(Form->Browse("C:\\report.htm"));
  EXPECT_EQ(Navigated, std::vector<std::string>{"C:\\report.htm"});
  box->Items().Clear();
}

// Keys as the keyboard sends them, to the window with the focus.
void KeyInput(WORD Vk, bool Up, bool Extended = false) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = Vk;
  in.ki.dwFlags = (Up ? KEYEVENTF_KEYUP : 0) | (Extended ? KEYEVENTF_EXTENDEDKEY : 0);
  ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
}

void TypeText(const std::string& Text) {
  for (char c : Text) {
    const SHORT scan = VkKeyScanA(c);
    ASSERT_NE(scan, -1) << c;
    const bool shift = (scan >> 8) & 1;
    if (shift) KeyInput(VK_SHIFT, false);
    KeyInput(LOBYTE(scan), false);
    KeyInput(LOBYTE(scan), true);
    if (shift) KeyInput(VK_SHIFT, true);
  }
}

TEST_F(WebViewsTest, EnterTypedIntoTheAddressBox) {
  // Typed into the toolbar's box and sent with Return, then with the
  // keypad's Enter: each address opens in the web view and goes to the top
  // of the list, through the form's own message loop.
  auto* box = Form->Named<TComboBox>("URLCb");
  box->Items().SetText("http://127.0.0.1/old");
  HWND edit = FindWindowExA(box->Handle(), nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SetForegroundWindow(Form->Handle());
  const struct {
    const char* Address;
    bool Keypad;
  } cases[] = {{"http://127.0.0.1/typed", false}, {"http://127.0.0.1/keypad", true}};
  for (const auto& c : cases) {
    Form->OpenView(TViewId::MainMonitor);
    Pump();
    box->SetText("");
    SetFocus(edit);
    Pump();
    ASSERT_EQ(GetFocus(), edit) << c.Address;
    Navigated.clear();
    TypeText(c.Address);
    for (int i = 0; i < 100 && box->Text() != c.Address; ++i) PumpFor(20);
    ASSERT_EQ(box->Text(), c.Address);
    KeyInput(VK_RETURN, false, c.Keypad);
    KeyInput(VK_RETURN, true, c.Keypad);
    for (int i = 0; i < 100 && Navigated.empty(); ++i) PumpFor(20);
    EXPECT_EQ(Navigated, std::vector<std::string>{c.Address}) << c.Address;
    EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::Web)) << c.Address;
    EXPECT_EQ(box->Items()[0], c.Address);
  }
  EXPECT_EQ(Items(box->Items()),
            (std::vector<std::string>{"http://127.0.0.1/keypad", "http://127.0.0.1/typed", "http://127.0.0.1/old"}));
  // Keys the box does not take still reach the edit: a letter typed now
  // ends the text.
  box->SetText("abc");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 3, 3);
  TypeText("d");
  for (int i = 0; i < 100 && box->Text() != "abcd"; ++i) PumpFor(20);
  EXPECT_EQ(box->Text(), "abcd");
  box->Items().Clear();
}

TEST_F(WebViewsTest, StatusLineAndStop) {
  Form->OpenView(TViewId::Web);
  Web->WebBrowserHost1ProgressChange(nullptr, INT_MAX - 1, INT_MAX);
  EXPECT_EQ(Status(2), "99%");
  Web->WebBrowserHost1ProgressChange(nullptr, 10, 0);
  EXPECT_EQ(Status(2), "0%");
  Web->WebBrowserHost1ProgressChange(nullptr, 3, 4);
  Web->WebBrowserHost1DownloadComplete(nullptr);
  EXPECT_EQ(Status(2), "0%");
  Web->WebBrowserHost1StatusTextChange(nullptr, "Done");
  EXPECT_EQ(Status(3), "Done");
  Form->StopRequested = false;
  Web->FlatToolButton8Click(nullptr);
  EXPECT_TRUE(Form->StopRequested);
  // The switch between the web and the data display.
  EXPECT_TRUE(Web->WebDisplayShown());
  Web->FlatToolButton4Click(nullptr);
  EXPECT_FALSE(Web->WebDisplayShown());
  Web->FlatToolButton4Click(nullptr);
  EXPECT_TRUE(Web->WebDisplayShown());
}

TEST_F(WebViewsTest, SourceAndLinksOfTheFramedDocument) {
  Form->OpenView(TViewId::Web);
  auto* source = Form->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  auto* tree = Form->SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_TRUE(source && tree);
  // No document: the buttons do nothing.
  Web->DocumentSource = [] { return TComPtr<IDispatch>(); };
  Web->BitBtn22Click(nullptr);
  EXPECT_FALSE(tree->Visible());
  EXPECT_TRUE(Web->Browser()->Visible());
  TFakeDocument doc({L"<frameset><frame src=\"l.htm\"><frame src=\"r.htm\"></frameset>",
                     L"<a href=\"left.htm\">l</a>", L"<a href=\"mailto:x@example.com\">m</a><img src=\"r.gif\">"});
  Web->DocumentSource = [&doc] {
    doc.Document->AddRef();
    return TComPtr<IDispatch>(doc.Document);
  };
  Web->BitBtn22Click(nullptr);
  Pump();
  EXPECT_TRUE(tree->Visible());
  EXPECT_FALSE(source->Visible());
  EXPECT_FALSE(Web->Browser()->Visible());
  EXPECT_EQ(TreeTexts(*tree), (std::vector<std::string>{"Hyperlinks", "  mailto:x@example.com", "Images", "  r.gif",
                                                         "Emails", "  x@example.com"}));
  tree->FullExpand();
  Shot("web33_links");
  Web->BitBtn21Click(nullptr);
  Pump();
  EXPECT_TRUE(source->Visible());
  EXPECT_FALSE(tree->Visible());
  EXPECT_EQ(source->Lines()[0], "<a href=\"mailto:x@example.com\">m</a><img src=\"r.gif\">");
  Web->SpeedButton12Click(nullptr);
  EXPECT_TRUE(Web->Browser()->Visible());
  EXPECT_FALSE(source->Visible() || tree->Visible());
  DeleteFile(WorkingFileName());
}

TEST_F(WebViewsTest, LocalFileOpenedNamesItsPageInTheTitle) {
  // A page without a title, outside the catalogue's folder.
  const std::string bare = "prbw_bare_" + std::to_string(CurrentProcessId()) + ".htm";
  std::ofstream(GetTempPath() + bare, std::ios::binary) << "<p>no title here</p>";
  const struct {
    std::string File;
    std::string Title;
  } cases[] = {{Root + "PAGE.HTML", "Long Name"}, {Root + "sub\\plain.htm", "No links"}, {GetTempPath() + bare, bare}};
  for (const auto& c : cases) {
    // Another view's title is on show when the file is opened.
    Form->OpenView(TViewId::CookieManager);
    Pump();
    ASSERT_EQ(Form->DataPanelTitle->Caption(), "Cookie Manager");
    SetFileDialogSink([&](TOpenDialog& Dialog, bool) {
      EXPECT_EQ(Dialog.FileName, "*.htm");
      Dialog.FileName = c.File;
      return true;
    });
    Navigated.clear();
    Web->Open1Click(nullptr);
    SetFileDialogSink(nullptr);
    Pump();
    EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::Web)) << c.File;
    EXPECT_EQ(Navigated, std::vector<std::string>{c.File}) << c.File;
    EXPECT_EQ(Form->DataPanelTitle->Caption(), c.Title) << c.File;
  }
  // Cancelled: nothing opens and the title stays.
  Form->OpenView(TViewId::CookieManager);
  SetFileDialogSink([](TOpenDialog&, bool) { return false; });
  Web->Open1Click(nullptr);
  SetFileDialogSink(nullptr);
  EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::CookieManager));
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Cookie Manager");
  DeleteFile(GetTempPath() + bare);
}

TEST_F(WebViewsTest, BrowserWithoutEngineLeavesAUsablePanel) {
  Form->OpenView(TViewId::Web);
  Pump();
  TWebBrowserHost* browser = Web->Browser();
  ASSERT_NE(browser, nullptr);
  // Whatever the platform gives, navigating neither hangs nor raises, and
  // the panel's bar stays in use.
  NavigateBrowser(*browser, "file://" + Root + "PAGE.HTML");
  PumpFor(1000);
  std::cout << "browser control: " << (browser->Available() ? "made" : "not made") << ", HRESULT 0x" << std::hex
            << static_cast<uint32_t>(browser->CreateError()) << std::dec << "\n";
  EXPECT_TRUE(Form->Named<TControl>("BitBtn21")->Showing());
  EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::Web));
  Shot("web33_page");
}

// ---- The catalogue -----------------------------------------------------

TEST_F(WebViewsTest, CatalogueListsEachPageOnceAndParsesIt) {
  ASSERT_NE(Catalog, nullptr);
  Form->OpenView(TViewId::WebCatalog);
  Pump();
  EXPECT_EQ(Form->Named<TButton>("IconsInFileBtn")->Caption(), "Scan Subdirectories");
  auto* list = Form->SlotAs<TSortListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  // Nothing selected: the buttons do nothing.
  Catalog->BitBtn18Click(nullptr);
  EXPECT_FALSE(Form->FindPanel("Panel95")->Visible());
  Catalog->SearchPages(Root);
  std::vector<std::string> rows;
  for (int i = 0; i < list->Items().Count(); ++i)
    rows.push_back(list->Items()[i]->Caption() + " | " + list->Items()[i]->SubItems()[0]);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"Links | " + Root + "sub\\links.htm",
                                            "Long Name | " + Root + "PAGE.HTML",
                                            "No links | " + Root + "sub\\plain.htm"}));
  auto* tree = Form->SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_NE(Select("plain.htm"), nullptr);
  Catalog->BitBtn18Click(nullptr);
  Pump();
  EXPECT_EQ(tree->Items().Count(), 0);
  EXPECT_TRUE(tree->Visible());
  EXPECT_TRUE(Form->FindPanel("Panel95")->Visible());
  EXPECT_FALSE(Catalog->PageBrowser()->Visible());
  // A second parse builds the tree anew; the parser's groups grow.
  ASSERT_NE(Select("links.htm"), nullptr);
  const std::vector<std::string> links{"Hyperlinks", "  http://example.com/a.htm", "  ftp://example.com/f.zip",
                                       "Http Links", "  http://example.com/a.htm", "FTP Links",
                                       "  ftp://example.com/f.zip", "Frame pages", "  f.htm"};
  Catalog->BitBtn18Click(nullptr);
  EXPECT_EQ(TreeTexts(*tree), links);
  Catalog->BitBtn18Click(nullptr);
  EXPECT_EQ(TreeTexts(*tree), links);
  EXPECT_EQ(Catalog->Parser()->Parsed().HTML.Remote().Count(), 2);
  tree->FullExpand();
  Shot("web52_links");
  // Its source, and the page in the browser.
  Catalog->BitBtn20Click(nullptr);
  Pump();
  auto* source = Form->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  EXPECT_TRUE(source->Visible());
  EXPECT_FALSE(tree->Visible());
  EXPECT_EQ(source->Lines()[0], "<title>Links</title><a href=\"http://example.com/a.htm\">a</a>");
  Shot("web52_source");
  EXPECT_NE(dynamic_cast<TTextViewer*>(source), nullptr) << "the source in the viewer, not the rich edit control";
  Catalog->ShowCatalogPage(nullptr);
  Pump();
  EXPECT_TRUE(Catalog->PageBrowser()->Visible());
  EXPECT_FALSE(Form->FindPanel("Panel95")->Visible());
}

// A page of many thousands of links: the tree shows its groups at once
// and a group gets its entries when it is opened, in the parse's order.
TEST_F(WebViewsTest, LinkTreeOfALargePageFillsAGroupWhenOpened) {
  Form->OpenView(TViewId::WebCatalog);
  Pump();
  std::string page = "<html><title>Many</title>\n";
  for (int i = 0; i < 20000; ++i) page += "<a href=\"http://example.com/p" + std::to_string(i) + ".htm\">x</a>\n";
  std::ofstream(Root + "sub\\many.htm", std::ios::binary) << page;
  Catalog->SearchPages(Root);
  ASSERT_NE(Select("many.htm"), nullptr);
  Catalog->BitBtn18Click(nullptr);
  auto* tree = Form->SlotAs<TTreeView>(TViewSlot::Tree);
  EXPECT_EQ(tree->Items().Count(), 2) << "only the groups";
  TTreeNode* hyperlinks = tree->Items().GetFirstNode();
  ASSERT_NE(hyperlinks, nullptr);
  EXPECT_EQ(hyperlinks->Text(), "Hyperlinks");
  EXPECT_TRUE(hyperlinks->HasChildren()) << "with its button";
  hyperlinks->Expand(false);
  ASSERT_EQ(hyperlinks->Count(), 20000);
  EXPECT_EQ(hyperlinks->Item(0)->Text(), "http://example.com/p0.htm");
  EXPECT_EQ(hyperlinks->Item(19999)->Text(), "http://example.com/p19999.htm");
  hyperlinks->Collapse(false);
  hyperlinks->Expand(false);
  EXPECT_EQ(hyperlinks->Count(), 20000) << "filled once";
  // In the control too, in order.
  auto next = [&](UINT Which, HTREEITEM Item) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree->Handle(), TVM_GETNEXTITEM, Which, reinterpret_cast<LPARAM>(Item)));
  };
  int shown = 0;
  for (HTREEITEM child = next(TVGN_CHILD, hyperlinks->ItemId()); child; child = next(TVGN_NEXT, child)) ++shown;
  EXPECT_EQ(shown, 20000);
  DeleteFileA((Root + "sub\\many.htm").c_str());
}

}  // namespace
