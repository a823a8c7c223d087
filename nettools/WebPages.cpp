#include "nettools/WebPages.h"

#include <vector>

#include "nettools/HTMLParser.h"
#include "nettools/PageTitle.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "ui/ListView.h"
#include "ui/TreeView.h"

void CheckHTMLFile(const TWalkEntry& Entry, TListView& List) {
  if (Entry.IsFolder() || !IsWebPageName(Entry.ShortName(), Entry.LongName())) return;
  const std::string path = WebPagePath(Entry.Folder, Entry.LongName());
  const std::string title = GetHTMLTitle(path);
  TListItem* item = List.Items().Add();
  item->SetCaption(title);
  item->SubItems().Add(path);
}

void FillLinkTree(TTreeView& Tree, const TParsed& P) {
  const std::pair<const TStringList*, const char*> lists[] = {
      {&P.Hyperlinks, "Hyperlinks"}, {&P.Images, "Images"},         {&P.EMails, "Emails"},
      {&P.HTTPlinks, "Http Links"},  {&P.FTPlinks, "FTP Links"},    {&P.Locallinks, "Local Links"},
      {&P.FramePages, "Frame pages"}};
  TTreeNodes& nodes = Tree.Items();
  {
    nodes.BeginUpdate();
    TScopeGuard endUpdate([&nodes] { nodes.EndUpdate(); });
    nodes.Clear();
    // A page may hold hundreds of thousands of links: a group gets its
    // entries when it is first opened, so the tree shows at once and
    // holds only what is looked at.
    for (const auto& [list, caption] : lists) {
      if (list->Count() == 0) continue;
      TTreeNode* root = nodes.AddObject(nullptr, caption, const_cast<TStringList*>(list));
      root->SetHasChildren(true);
    }
  }
  Tree.OnExpanding = [&Tree](TObject*, TTreeNode* Node, bool&) {
    auto* list = static_cast<const TStringList*>(Node->Data);
    if (!list || Node->Parent() || Node->Count() > 0) return;
    TTreeNodes& all = Tree.Items();
    all.BeginUpdate();
    TScopeGuard endUpdate([&all] { all.EndUpdate(); });
    for (int i = 0; i < list->Count(); ++i) all.AddChild(Node, (*list)[i]);
  };
}

std::string WorkingFileName() {
  const std::string inProgram = IncludeTrailingBackslash(ExtractFilePath(ParamStr(0))) + "temp.htm";
  // Opened for writing without truncating: a read-only folder or file
  // sends the page to the temporary folder instead.
  HANDLE h = CreateFileA(inProgram.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return inProgram;
  }
  char temp[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof temp, temp);
  return IncludeTrailingBackslash(n ? std::string(temp, n) : std::string()) + "temp.htm";
}

namespace {

// Late-bound automation on one object: a property or a method by name.
class TAutomation {
 public:
  // Result of Name (a property get, or a call when Args are given).
  static bool Get(IDispatch* Object, const wchar_t* Name, VARIANT& Result, std::vector<VARIANT> Args = {}) {
    if (!Object) return false;
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(Name)};
    if (FAILED(Object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
    DISPPARAMS params{Args.empty() ? nullptr : Args.data(), nullptr, static_cast<UINT>(Args.size()), 0};
    VariantInit(&Result);
    const WORD flags = DISPATCH_PROPERTYGET | DISPATCH_METHOD;
    return SUCCEEDED(Object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &Result, nullptr, nullptr));
  }
  // The object a property or call gives; empty when it gives none.
  static TComPtr<IDispatch> Object(IDispatch* Object, const wchar_t* Name, std::vector<VARIANT> Args = {}) {
    VARIANT v;
    TComPtr<IDispatch> result;
    if (!Get(Object, Name, v, std::move(Args))) return result;
    if (v.vt == VT_DISPATCH && v.pdispVal) result.Reset(v.pdispVal);
    else VariantClear(&v);
    return result;
  }
};

bool WriteWindowHTML(IDispatch* Window, const std::string& File) {
  TComPtr<IDispatch> document = TAutomation::Object(Window, L"document");
  TComPtr<IDispatch> body = TAutomation::Object(document.Get(), L"body");
  TComPtr<IDispatch> range = TAutomation::Object(body.Get(), L"createTextRange");
  VARIANT html;
  if (!range || !TAutomation::Get(range.Get(), L"htmlText", html)) return false;
  TScopeGuard clear([&html] { VariantClear(&html); });
  if (html.vt != VT_BSTR) return false;
  std::string text;
  if (html.bstrVal) {
    const int n = WideCharToMultiByte(CP_ACP, 0, html.bstrVal, -1, nullptr, 0, nullptr, nullptr);
    if (n > 1) {
      text.resize(static_cast<size_t>(n - 1));
      WideCharToMultiByte(CP_ACP, 0, html.bstrVal, -1, text.data(), n, nullptr, nullptr);
    }
  }
  text += "\r\n";
  TFileStream out(File, fmCreate);
  out.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  return true;
}

}  // namespace

bool SaveBrowserDocument(IDispatch* Document, const std::string& File) {
  if (!Document) return false;
  TComPtr<IDispatch> frames = TAutomation::Object(Document, L"frames");
  VARIANT length;
  if (!frames || !TAutomation::Get(frames.Get(), L"length", length)) return false;
  if (FAILED(VariantChangeType(&length, &length, 0, VT_I4))) {
    VariantClear(&length);
    return false;
  }
  const LONG count = length.lVal;
  TComPtr<IDispatch> script = TAutomation::Object(Document, L"script");
  if (!script) return false;
  for (LONG i = 0; i <= count; ++i) {
    TComPtr<IDispatch> window;
    if (i == 0) window = TAutomation::Object(script.Get(), L"top");
    else {
      VARIANT index;
      VariantInit(&index);
      index.vt = VT_I4;
      index.lVal = i - 1;
      window = TAutomation::Object(frames.Get(), L"item", {index});
    }
    // One window that cannot be read or written leaves the others.
    try {
      WriteWindowHTML(window.Get(), File);
    } catch (const Exception&) {
    }
  }
  return true;
}
