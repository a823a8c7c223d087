#include "sysinfo/Zorvek_Routines.h"

namespace {

struct TStyleName {
  uint32_t Bit;
  const char* Name;
};

void AddNames(uint32_t Value, const TStyleName* Table, size_t Count, TStrings& Names) {
  for (size_t i = 0; i < Count; ++i)
    if (Value & Table[i].Bit) Names.Add(Table[i].Name);
}

}  // namespace

void StyleNamesOf(uint32_t Style, TStrings& Names) {
  static const TStyleName kStyles[] = {
      {WS_BORDER, "WS_BORDER"},         {WS_CHILD, "WS_CHILD"},
      {WS_CLIPCHILDREN, "WS_CLIPCHILDREN"}, {WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
      {WS_DISABLED, "WS_DISABLED"},     {WS_DLGFRAME, "WS_DLGFRAME"},
      {WS_GROUP, "WS_GROUP"},           {WS_HSCROLL, "WS_HSCROLL"},
      {WS_MAXIMIZE, "WS_MAXIMIZE"},     {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"},
      {WS_MINIMIZE, "WS_MINIMIZE"},     {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
      {WS_POPUP, "WS_POPUP"},           {WS_SYSMENU, "WS_SYSMENU"},
      {WS_TABSTOP, "WS_TABSTOP"},       {WS_THICKFRAME, "WS_THICKFRAME"},
      {WS_VISIBLE, "WS_VISIBLE"},       {WS_VSCROLL, "WS_VSCROLL"},
  };
  AddNames(Style, kStyles, sizeof kStyles / sizeof kStyles[0], Names);
}

void ExStyleNamesOf(uint32_t ExStyle, TStrings& Names) {
  static const TStyleName kFirst[] = {
      {WS_EX_ACCEPTFILES, "WS_EX_ACCEPTFILES"},   {WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"},
      {WS_EX_NOPARENTNOTIFY, "WS_EX_NOPARENTNOTIFY"}, {WS_EX_TOPMOST, "WS_EX_TOPMOST"},
      {WS_EX_TRANSPARENT, "WS_EX_TRANSPARENT"},   {WS_EX_MDICHILD, "WS_EX_MDICHILD"},
      {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"},     {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
      {WS_EX_CLIENTEDGE, "WS_EX_CLIENTEDGE"},     {WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP"},
  };
  static const TStyleName kLast[] = {
      {WS_EX_CONTROLPARENT, "WS_EX_CONTROLPARENT"},
      {WS_EX_STATICEDGE, "WS_EX_STATICEDGE"},
      {WS_EX_APPWINDOW, "WS_EX_APPWINDOW"},
  };
  AddNames(ExStyle, kFirst, sizeof kFirst / sizeof kFirst[0], Names);
  // Each pair has one bit: set names the first, clear the second.
  Names.Add(ExStyle & WS_EX_RIGHT ? "WS_EX_RIGHT" : "WS_EX_LEFT");
  Names.Add(ExStyle & WS_EX_RTLREADING ? "WS_EX_RTLREADING" : "WS_EX_LTRREADING");
  Names.Add(ExStyle & WS_EX_LEFTSCROLLBAR ? "WS_EX_LEFTSCROLLBAR" : "WS_EX_RIGHTSCROLLBAR");
  AddNames(ExStyle, kLast, sizeof kLast / sizeof kLast[0], Names);
}

void ClassStyleNamesOf(uint32_t ClassStyle, TStrings& Names) {
  static const TStyleName kStyles[] = {
      {CS_BYTEALIGNCLIENT, "CS_BYTEALIGNCLIENT"},
      {CS_VREDRAW, "CS_VREDRAW"},
      {CS_HREDRAW, "CS_HREDRAW"},
      {0x0004, "CS_KEYCVTWINDOW"},
      {CS_DBLCLKS, "CS_DBLCLKS"},
      {CS_OWNDC, "CS_OWNDC"},
      {CS_CLASSDC, "CS_CLASSDC"},
      {CS_PARENTDC, "CS_PARENTDC"},
      {0x0100, "CS_NOKEYCVT"},
      {CS_NOCLOSE, "CS_NOCLOSE"},
      {CS_SAVEBITS, "CS_SAVEBITS"},
      {CS_BYTEALIGNWINDOW, "CS_BYTEALIGNWINDOW"},
      {CS_GLOBALCLASS, "CS_GLOBALCLASS"},
  };
  AddNames(ClassStyle, kStyles, sizeof kStyles / sizeof kStyles[0], Names);
}

std::unique_ptr<TWindow> ReadWindowDetails(HWND Window) {
  auto W = std::make_unique<TWindow>();
  char Buffer[256] = {};
  GetClassNameA(Window, Buffer, 255);
  W->ClassName = TextToFirstNul(Buffer, sizeof Buffer);
  Buffer[0] = 0;
  GetWindowTextA(Window, Buffer, 255);
  W->Text = TextToFirstNul(Buffer, sizeof Buffer);
  W->Handle = Window;
  W->Thread = GetWindowThreadProcessId(Window, &W->Process);
  W->ParentWin = GetWindowLongPtrA(Window, GWLP_HWNDPARENT);
  W->WndProc = GetWindowLongPtrA(Window, GWLP_WNDPROC);
  W->Instance = GetWindowLongPtrA(Window, GWLP_HINSTANCE);
  W->ID = GetWindowLongPtrA(Window, GWLP_ID);
  W->UserData = GetWindowLongPtrA(Window, GWLP_USERDATA);
  W->Style = GetWindowLongPtrA(Window, GWL_STYLE);
  W->ExStyle = GetWindowLongPtrA(Window, GWL_EXSTYLE);
  GetWindowRect(Window, &W->Rect);
  GetClientRect(Window, &W->ClientRect);
  W->Atom = GetClassLongPtrA(Window, GCW_ATOM);
  W->ClassExtraBytes = GetClassLongPtrA(Window, GCL_CBCLSEXTRA);
  W->WndExtraBytes = GetClassLongPtrA(Window, GCL_CBWNDEXTRA);
  W->ClassWndProc = GetClassLongPtrA(Window, GCLP_WNDPROC);
  W->ClassInstance = GetClassLongPtrA(Window, GCLP_HMODULE);
  W->Background = GetClassLongPtrA(Window, GCLP_HBRBACKGROUND);
  W->Cursor = GetClassLongPtrA(Window, GCLP_HCURSOR);
  W->Icon = GetClassLongPtrA(Window, GCLP_HICON);
  W->ClassStyle = GetClassLongPtrA(Window, GCL_STYLE);
  W->Visible = IsWindowVisible(Window) != FALSE;
  StyleNamesOf(static_cast<uint32_t>(W->Style), W->StyleNames);
  ExStyleNamesOf(static_cast<uint32_t>(W->ExStyle), W->ExStyleNames);
  ClassStyleNamesOf(static_cast<uint32_t>(W->ClassStyle), W->ClassStyleNames);
  return W;
}
