#include "ui/WinUtil.h"

#include <commctrl.h>

#include <mutex>
#include <unordered_map>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Control.h"
#include "ui/Internal.h"

COLORREF ColorToRGB(TColor Color) {
  uint32_t c = static_cast<uint32_t>(Color);
  if (c & 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
  return c & 0x00FFFFFFu;
}

namespace {

TMessageBoxSink& Sink() {
  static TMessageBoxSink sink;
  return sink;
}

}  // namespace

TMessageBoxSink SetMessageBoxSink(TMessageBoxSink NewSink) {
  TMessageBoxSink old = Sink();
  Sink() = std::move(NewSink);
  return old;
}

int ShowMessageBox(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags) {
  if (Sink()) return Sink()(Owner, Text, Caption, Flags);
  return MessageBoxA(Owner, Text.c_str(), Caption.c_str(), Flags);
}

namespace {

// Window -> control, for every window this library made. Not a window
// property: under Wine reading one is a round trip to the server, and
// every message to a control looks its object up. Never freed: windows
// may still go after static objects have.
struct TControlLinks {
  std::mutex Lock;
  std::unordered_map<HWND, TWinControl*> Map;
};

TControlLinks& Links() {
  static TControlLinks* links = new TControlLinks;
  return *links;
}

}  // namespace

void LinkControl(HWND Wnd, TWinControl* Control) {
  TControlLinks& l = Links();
  std::lock_guard<std::mutex> lock(l.Lock);
  l.Map[Wnd] = Control;
}

void UnlinkControl(HWND Wnd) {
  TControlLinks& l = Links();
  std::lock_guard<std::mutex> lock(l.Lock);
  l.Map.erase(Wnd);
}

RECT WindowFrame(DWORD Style, DWORD ExStyle, bool Menu) {
  RECT r{0, 0, 0, 0};
  constexpr DWORD kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
  constexpr DWORD kFrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE;
  if (Menu || (Style & kFrameStyles) || (ExStyle & kFrameExStyles)) AdjustWindowRectEx(&r, Style, Menu, ExStyle);
  return r;
}

TWinControl* FindControl(HWND Wnd) {
  if (!Wnd) return nullptr;
  TControlLinks& l = Links();
  std::lock_guard<std::mutex> lock(l.Lock);
  auto it = l.Map.find(Wnd);
  return it == l.Map.end() ? nullptr : it->second;
}

void RaiseLastWin32Error(const std::string& What) {
  DWORD code = GetLastError();
  TOwnedLocal text;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<LPSTR>(text.Put()), 0, nullptr);
  std::string msg = What + " failed (error " + std::to_string(code) + ")";
  if (text) {
    std::string t = static_cast<const char*>(text.Get());
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    if (!t.empty()) msg += ": " + t;
  }
  throw EWin32Error(msg);
}

std::vector<std::string> StringsToVector(const TStrings& S) {
  std::vector<std::string> v;
  for (int i = 0; i < S.Count(); ++i) v.push_back(S.Get(i));
  return v;
}

void AssignVector(TStrings& S, const std::vector<std::string>& V) {
  TUpdateScope update(S);
  S.Clear();
  for (const std::string& line : V) S.Add(line);
}

void InitCommonControlsOnce() {
  static bool done = [] {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&icc);
    return true;
  }();
  (void)done;
}
