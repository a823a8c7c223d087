// Drives a running prbw.exe from another process of its Wine session, as a
// user at the window would: the scripted tests of prbw.sh use it.
//   window_driver answers          the main window handles a message
//   window_driver print KEYS       opens a topic by the View menu's keys
//                                  (e.g. "dRRa": Down, Right, Right, "a"),
//                                  then File, Print, the Print button, OK
//   window_driver timeserver KEYS HOST BUTTON...
//                                  opens a topic by the View menu's keys,
//                                  types HOST into the time server box,
//                                  clicks each button (by caption) and
//                                  prints the memo beside them
//   window_driver shortcut GROUP BUTTON
//                                  maximises the main window and clicks
//                                  the shortcut bar's button BUTTON of
//                                  group GROUP (both from 0) as the mouse
//                                  does: tab, arrows, button
//   window_driver dismiss          closes the boxes and forms in front of
//                                  the main window
//   window_driver close            closes the main window
// Exit code 0 when each step was carried out, else 1 with the step named.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/ViewTable.h"
#include "rtl/win32.h"
#include "widgets/fthsbar/FthSBarLayout.h"

namespace {

std::string WindowText(HWND Wnd) {
  char text[256] = {};
  GetWindowTextA(Wnd, text, sizeof text);
  return text;
}

std::string ClassOf(HWND Wnd) {
  char name[64] = {};
  GetClassNameA(Wnd, name, sizeof name);
  return name;
}

struct TFind {
  std::string Caption;  // the caption starts with it
  bool WithMenu = false;
  std::string Class;  // "" for any
  HWND Found = nullptr;
};

BOOL CALLBACK FindTop(HWND Wnd, LPARAM Param) {
  auto* f = reinterpret_cast<TFind*>(Param);
  if (!IsWindowVisible(Wnd)) return TRUE;
  if (WindowText(Wnd).rfind(f->Caption, 0) != 0) return TRUE;
  if (f->WithMenu && !GetMenu(Wnd)) return TRUE;
  if (!f->Class.empty() && ClassOf(Wnd) != f->Class) return TRUE;
  f->Found = Wnd;
  return FALSE;
}

HWND WaitTop(const std::string& Caption, bool WithMenu, const std::string& Class, int Seconds) {
  for (int i = 0; i < Seconds * 10; ++i) {
    TFind f{Caption, WithMenu, Class};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&f));
    if (f.Found) return f.Found;
    Sleep(100);
  }
  return nullptr;
}

HWND MainWindow(int Seconds) { return WaitTop("Probewise XP", true, "", Seconds); }

// Handles a message and takes input (no box in front of it).
bool Answers(HWND Wnd) {
  for (int i = 0; i < 300; ++i) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(Wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result)) return false;
    if (IsWindowEnabled(Wnd)) return true;
    Sleep(100);
  }
  return false;
}

void Key(WORD Vk, bool Up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = Vk;
  in.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
  Sleep(50);
}

void Press(WORD Vk) {
  Key(Vk, false);
  Key(Vk, true);
}

// Alt plus the menu's letter, then the keys: d Down, R Right, E Enter,
// others as letters. Menus of another process cannot be read here (Wine keeps them
// in their process), so the menu is worked as a user works it.
bool MenuKeys(HWND Main, char Menu, const std::string& Keys) {
  SetForegroundWindow(Main);
  Sleep(200);
  if (GetForegroundWindow() != Main) return false;
  Key(VK_MENU, false);
  Press(static_cast<WORD>(Menu));
  Key(VK_MENU, true);
  Sleep(200);
  for (char c : Keys)
    Press(c == 'd' ? VK_DOWN : c == 'R' ? VK_RIGHT : c == 'E' ? VK_RETURN : static_cast<WORD>(c - 'a' + 'A'));
  return true;
}

struct TChild {
  std::string Text;
  int Id = -1;
  HWND Found = nullptr;
};

BOOL CALLBACK FindChild(HWND Wnd, LPARAM Param) {
  auto* c = reinterpret_cast<TChild*>(Param);
  if ((c->Id >= 0 && GetDlgCtrlID(Wnd) == c->Id) || (!c->Text.empty() && WindowText(Wnd) == c->Text)) {
    c->Found = Wnd;
    return FALSE;
  }
  return TRUE;
}

HWND Child(HWND Parent, const std::string& Text, int Id = -1) {
  TChild c{Text, Id};
  EnumChildWindows(Parent, FindChild, reinterpret_cast<LPARAM>(&c));
  return c.Found;
}

int Fail(const char* Step) {
  std::fprintf(stderr, "window_driver: %s\n", Step);
  return 1;
}

int Print(const std::string& TopicKeys) {
  HWND main = MainWindow(60);
  if (!main || !Answers(main)) return Fail("no main window answers");
  if (!MenuKeys(main, 'V', TopicKeys)) return Fail("the main window could not be brought to the front");
  Sleep(500);
  if (!Answers(main)) return Fail("the main window stopped answering after opening the topic");
  if (!MenuKeys(main, 'F', "p")) return Fail("the main window could not be brought to the front");
  HWND setup = WaitTop("Probewise XP Print Setup", false, "", 30);
  if (!setup) return Fail("the print setup form did not open");
  HWND button = Child(setup, "&Print");
  if (!button) return Fail("no Print button on the print setup form");
  PostMessageA(button, BM_CLICK, 0, 0);
  HWND dialog = WaitTop("Print", false, "#32770", 30);
  if (!dialog) return Fail("the print dialog did not open");
  HWND ok = Child(dialog, "", IDOK);
  if (!ok) return Fail("no OK button on the print dialog");
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  // Printed and back: the setup form has gone.
  for (int i = 0; i < 600 && IsWindow(setup) && IsWindowVisible(setup); ++i) Sleep(100);
  if (IsWindow(setup) && IsWindowVisible(setup)) return Fail("the print setup form stayed open");
  return Answers(main) ? 0 : Fail("the main window stopped answering after printing");
}

// The first visible child of Parent (itself included) of class Class.
HWND ChildOfClass(HWND Parent, const char* Class) {
  for (HWND c = GetWindow(Parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (ClassOf(c) == Class && IsWindowVisible(c)) return c;
  return nullptr;
}

int TimeServer(const std::string& TopicKeys, const std::string& Host, char** Buttons, int Count) {
  HWND main = MainWindow(60);
  if (!main || !Answers(main)) return Fail("no main window answers");
  // Keys typed while the start-up gather still runs are lost: type them
  // again until the view shows.
  HWND first = nullptr;
  for (int attempt = 0; attempt < 6 && !first; ++attempt) {
    if (!MenuKeys(main, 'V', TopicKeys)) return Fail("the main window could not be brought to the front");
    for (int i = 0; i < 50; ++i) {
      first = Child(main, Buttons[0]);
      if (first && IsWindowVisible(first)) break;
      first = nullptr;
      Sleep(100);
    }
  }
  if (!first) return Fail("no visible button of that caption");
  // The box and the buttons share their group; the memo lies beside the
  // group's panel.
  HWND group = GetParent(first), box = ChildOfClass(group, "ComboBox");
  HWND memo = ChildOfClass(GetParent(GetParent(group)), "Edit");
  if (!box || !memo) return Fail("no time server box or memo beside the button");
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Host.c_str()));
  for (int i = 0; i < Count; ++i) {
    HWND button = Child(main, Buttons[i]);
    if (!button) return Fail("no button of that caption");
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 60000, &result))
      return Fail("the click was not handled");
  }
  std::string text(static_cast<size_t>(SendMessageA(memo, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(static_cast<size_t>(SendMessageA(memo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::printf("\n");
  return 0;
}

// The shortcut bar: the main window's child as wide as the bar is made
// (the left dock beside it is a few pixels wide).
BOOL CALLBACK FindBar(HWND Wnd, LPARAM Param) {
  RECT r{};
  if (GetParent(Wnd) == GetAncestor(Wnd, GA_ROOT) && IsWindowVisible(Wnd) && GetClientRect(Wnd, &r) &&
      r.right == 136 && r.bottom > 200) {
    *reinterpret_cast<HWND*>(Param) = Wnd;
    return FALSE;
  }
  return TRUE;
}

// A click as the bar sees one: down and up at client point X, Y, handled
// before the next.
void ClickAt(HWND Wnd, int X, int Y) {
  const LPARAM at = MAKELPARAM(X, Y);
  DWORD_PTR result = 0;
  SendMessageTimeoutA(Wnd, WM_MOUSEMOVE, 0, at, SMTO_ABORTIFHUNG, 10000, &result);
  SendMessageTimeoutA(Wnd, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_ABORTIFHUNG, 10000, &result);
  PostMessageA(Wnd, WM_LBUTTONUP, 0, at);
  Sleep(100);
}

// The bar's layout with Panel open and its buttons from First on, as the
// bar computes it: small 16-pixel images in every group.
TFthLayout BarLayout(HWND Bar, int Panel, int First) {
  RECT r{};
  GetClientRect(Bar, &r);
  TFthLayoutInput in;
  in.Width = r.right;
  in.Height = r.bottom;
  in.PanelCount = NavGroupCount;
  in.PanelIndex = Panel;
  in.ButtonCount = NavGroup(Panel).ButtonCount;
  in.SmallImages = in.HasImages = true;
  in.ImageWidth = in.ImageHeight = 16;
  in.FirstVisible = First;
  return LayoutShortcutBar(in);
}

POINT Centre(const TRectI& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

int Shortcut(int Group, int Button) {
  if (Group < 0 || Group >= NavGroupCount || Button < 0 || Button >= NavGroup(Group).ButtonCount)
    return Fail("no such shortcut bar button");
  HWND main = MainWindow(60);
  if (!main || !Answers(main)) return Fail("no main window answers");
  if (!IsZoomed(main)) {
    ShowWindow(main, SW_MAXIMIZE);
    Sleep(500);
  }
  HWND bar = nullptr;
  EnumChildWindows(main, FindBar, reinterpret_cast<LPARAM>(&bar));
  if (!bar) return Fail("no shortcut bar");
  // The first tab stays at the top whichever group is open; with it open,
  // every other tab lies at the bottom.
  TFthLayout l = BarLayout(bar, 0, 0);
  POINT p = Centre(l.Tabs[0]);
  ClickAt(bar, p.x, p.y);
  if (Group != 0) {
    p = Centre(l.Tabs[static_cast<size_t>(Group)]);
    ClickAt(bar, p.x, p.y);
  }
  int first = 0;
  l = BarLayout(bar, Group, first);
  while (Button > l.LastVisible && l.ShowDown) {
    p = Centre(l.DownArrow);
    ClickAt(bar, p.x, p.y);
    l = BarLayout(bar, Group, ++first);
  }
  for (const TFthButtonRects& b : l.Buttons)
    if (b.Index == Button) {
      p = Centre(b.Image);
      ClickAt(bar, p.x, p.y);
      std::printf("%s\n", NavButton(Group, Button)->Caption);
      // A view may open a box or a form of its own: that is its picture.
      return 0;
    }
  return Fail("the button is not shown");
}

BOOL CALLBACK CloseOthers(HWND Wnd, LPARAM Main) {
  if (Wnd != reinterpret_cast<HWND>(Main) && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd))
    PostMessageA(Wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

// Closes the boxes and forms a view opened in front of the main window
// (of its thread), as their close button does.
int Dismiss() {
  HWND main = MainWindow(10);
  if (!main) return Fail("no main window");
  for (int i = 0; i < 50 && !IsWindowEnabled(main); ++i) {
    EnumThreadWindows(GetWindowThreadProcessId(main, nullptr), CloseOthers, reinterpret_cast<LPARAM>(main));
    Sleep(200);
  }
  return Answers(main) ? 0 : Fail("the main window stays disabled");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "answers") {
    HWND main = MainWindow(60);
    return main && Answers(main) ? 0 : Fail("no main window answers");
  }
  if (verb == "print" && argc > 2) return Print(argv[2]);
  if (verb == "timeserver" && argc > 4) return TimeServer(argv[2], argv[3], argv + 4, argc - 4);
  if (verb == "shortcut" && argc > 3) return Shortcut(std::atoi(argv[2]), std::atoi(argv[3]));
  if (verb == "dismiss") return Dismiss();
  if (verb == "close") {
    HWND main = MainWindow(10);
    if (!main) return Fail("no main window");
    return PostMessageA(main, WM_CLOSE, 0, 0) ? 0 : Fail("WM_CLOSE not posted");
  }
  std::fprintf(stderr, "usage: window_driver answers | print TOPIC | timeserver TOPIC HOST BUTTON... | shortcut GROUP BUTTON | dismiss | close\n");
  return 2;
}
