// The tray icon: what it asks of the shell as its state changes, how it
// answers the shell's mouse notifications, and its menu as the user meets it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/Forms.h"
#include "ui/Menus.h"
#include "widgets/TrayIcon.h"

namespace {

struct TCall {
  DWORD Message;
  NOTIFYICONDATAA Data;
};

// The shell calls of the tests that record instead of making them.
std::vector<TCall>* Recorded = nullptr;
BOOL Accept = TRUE;

BOOL WINAPI RecordNotifyIcon(DWORD Message, PNOTIFYICONDATAA Data) {
  Recorded->push_back({Message, *Data});
  return Accept;
}

// An icon of the test's own (16 x 16, black), made from bits.
HICON TestIcon() {
  static const BYTE andMask[32] = {}, xorMask[32] = {};
  return CreateIcon(GetModuleHandleA(nullptr), 16, 16, 1, 1, andMask, xorMask);
}

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorded = &Calls;
    Accept = TRUE;
    TTrayIcon::ShellNotifyIcon = RecordNotifyIcon;
    Tray = std::make_unique<TTrayIcon>(nullptr);
    Tray->SetTag(7);
    TIcon icon;
    icon.SetHandle(TestIcon());
    Tray->SetIcon(icon);
    // Without its window or its icon a tray icon never reaches the shell:
    // said here, rather than as calls missing from every test below.
    ASSERT_NE(Tray->Handle(), nullptr) << "the tray icon's window was not made";
    ASSERT_FALSE(Tray->Icon().Empty()) << "the tray icon has no icon";
  }
  void TearDown() override {
    Tray.reset();
    TTrayIcon::ShellNotifyIcon = Shell_NotifyIconA;
    Recorded = nullptr;
  }
  std::vector<TCall> Calls;
  std::unique_ptr<TTrayIcon> Tray;
};

TEST_F(TrayIconTest, StartsHiddenAndAddsWhenEnabled) {
  EXPECT_FALSE(Tray->Enabled());
  EXPECT_TRUE(Tray->AutoShow());
  EXPECT_FALSE(Tray->Shown());
  EXPECT_TRUE(Calls.empty());

  // A new tip while disabled changes nothing in the notification area...
  Tray->SetHint("Probewise XP");
  EXPECT_TRUE(Calls.empty());
  // ...and enabling shows it.
  Tray->SetEnabled(true);
  ASSERT_EQ(Calls.size(), 1u);
  const NOTIFYICONDATAA& d = Calls[0].Data;
  EXPECT_EQ(Calls[0].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(d.cbSize, 104u);  // the first version of the record on 64-bit
  EXPECT_EQ(d.hWnd, Tray->Handle());
  EXPECT_NE(d.hWnd, nullptr);
  EXPECT_EQ(d.uID, 7u);
  EXPECT_EQ(d.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(d.uCallbackMessage, 0x600u);
  EXPECT_EQ(d.hIcon, Tray->Icon().Handle());
  EXPECT_STREQ(d.szTip, "Probewise XP");
  EXPECT_TRUE(Tray->Shown());
}

TEST_F(TrayIconTest, ChangesWhileShown) {
  Tray->SetEnabled(true);
  Calls.clear();
  Tray->SetHint("new tip");
  Tray->SetHint("new tip");  // unchanged: no call
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(Calls[0].Data.uFlags, static_cast<UINT>(NIF_TIP));
  EXPECT_STREQ(Calls[0].Data.szTip, "new tip");

  Tray->SetHint(std::string(100, 'x'));
  EXPECT_EQ(std::string(Calls.back().Data.szTip), std::string(63, 'x'));

  TIcon other;
  other.SetHandle(TestIcon());
  Tray->SetIcon(other);
  EXPECT_EQ(Calls.back().Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(Calls.back().Data.uFlags, static_cast<UINT>(NIF_ICON));
  Tray->SetIcon(Tray->Icon());  // itself: nothing
  EXPECT_EQ(Calls.size(), 3u);

  Tray->SetEnabled(false);
  EXPECT_EQ(Calls.back().Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(Tray->Shown());
  Tray->SetEnabled(false);
  EXPECT_EQ(Calls.size(), 4u);
}

TEST_F(TrayIconTest, NoIconNothingShown) {
  TIcon none;
  Tray->SetIcon(none);
  Tray->SetEnabled(true);
  EXPECT_TRUE(Calls.empty());
  EXPECT_FALSE(Tray->Shown());
}

TEST_F(TrayIconTest, RefusedAddIsTriedAgain) {
  Accept = FALSE;
  Tray->SetEnabled(true);
  EXPECT_FALSE(Tray->Shown());
  Accept = TRUE;
  Tray->SetHint("again");
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(Calls[1].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(Tray->Shown());
}

TEST_F(TrayIconTest, DestroyingRemovesTheIcon) {
  Tray->SetEnabled(true);
  Tray.reset();
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[1].Message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayIconTest, MouseNotifications) {
  std::vector<std::string> events;
  Tray->OnMouseMove = [&](TObject* s) { events.push_back(s == Tray.get() ? "move" : "?"); };
  Tray->OnLeftBtnClick = [&](TObject*) { events.push_back("left"); };
  Tray->OnLeftBtnDblClick = [&](TObject*) { events.push_back("double"); };
  Tray->OnRightBtnClick = [&](TObject*) { events.push_back("right"); };
  HWND w = Tray->Handle();
  for (UINT m : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                 WM_MBUTTONDOWN})
    EXPECT_EQ(SendMessageA(w, TTrayIcon::CallbackMessage, 7, m), 0);
  // Without a popup menu a right click only fires its event.
  EXPECT_EQ(events, (std::vector<std::string>{"move", "left", "double", "right"}));
}

TEST_F(TrayIconTest, DoubleClickRunsTheFirstMenuItem) {
  TComponent owner(nullptr);
  auto* menu = new TPopupMenu(&owner);
  auto* config = new TMenuItem(&owner);
  config->SetCaption("&Config");
  auto* exitItem = new TMenuItem(&owner);
  exitItem->SetCaption("&Exit");
  menu->Items().Add(config);
  menu->Items().Add(exitItem);
  int configClicks = 0, exitClicks = 0;
  config->OnClick = [&](TObject*) { ++configClicks; };
  exitItem->OnClick = [&](TObject*) { ++exitClicks; };
  Tray->SetPopupMenu(menu);

  SendMessageA(Tray->Handle(), TTrayIcon::CallbackMessage, 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(configClicks, 1);
  Tray->SetAutoShow(false);
  SendMessageA(Tray->Handle(), TTrayIcon::CallbackMessage, 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(configClicks, 1);
  EXPECT_EQ(exitClicks, 0);

  // A right click pops the menu up with its first item as the default;
  // a timer closes it again.
  Tray->SetAutoShow(true);
  bool popped = false;
  menu->OnPopup = [&](TObject*) { popped = true; };
  UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
  SendMessageA(Tray->Handle(), TTrayIcon::CallbackMessage, 0, WM_RBUTTONDOWN);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(popped);
  EXPECT_TRUE(config->Default());
  EXPECT_EQ(exitClicks, 0);

  // Freeing the menu clears the reference.
  delete menu;
  EXPECT_EQ(Tray->PopupMenu(), nullptr);
  SendMessageA(Tray->Handle(), TTrayIcon::CallbackMessage, 0, WM_RBUTTONDOWN);
}

// What the menu looked like while it was up, seen from timers that run in
// its loop.
struct TMenuSeen {
  bool Found = false;
  RECT Rect{};
  HWND Foreground = nullptr;
  bool Forced = false;  // the fallback timer had to close it
};
TMenuSeen* Seen = nullptr;

void SendKey(WORD Key) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = Key;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

void ClickAt(int X, int Y) {
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = X * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    i.mi.dy = Y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
  }
  in[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(3, in, sizeof(INPUT));
}

// Pops the tray menu up with the pointer at At; once it shows, Close runs
// (a key or a click as the user would give); a timer closes it if that did not.
TMenuSeen PopUpAndClose(TTrayIcon& Tray, POINT At, TIMERPROC Close) {
  TMenuSeen seen;
  Seen = &seen;
  SetCursorPos(At.x, At.y);
  static TIMERPROC close;
  close = Close;
  UINT_PTR look = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR Id, DWORD Time) {
    KillTimer(nullptr, Id);
    if (HWND menu = FindWindowA("#32768", nullptr); menu && IsWindowVisible(menu)) {
      Seen->Found = true;
      GetWindowRect(menu, &Seen->Rect);
    }
    Seen->Foreground = GetForegroundWindow();
    close(nullptr, 0, 0, Time);
  });
  UINT_PTR force = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) {
    Seen->Forced = true;
    EndMenu();
  });
  SendMessageA(Tray.Handle(), TTrayIcon::CallbackMessage, 0, WM_RBUTTONDOWN);
  KillTimer(nullptr, look);
  KillTimer(nullptr, force);
  Seen = nullptr;
  return seen;
}

TEST_F(TrayIconTest, MenuBesideThePointerClosesOnEscapeOrAClickElsewhere) {
  TComponent owner(nullptr);
  auto* menu = new TPopupMenu(&owner);
  int clicks = 0;
  for (const char* caption : {"&Config", "&Exit"}) {
    auto* item = new TMenuItem(&owner);
    item->SetCaption(caption);
    item->OnClick = [&](TObject*) { ++clicks; };
    menu->Items().Add(item);
  }
  // An owner-drawn item is measured and drawn through our window.
  int measured = 0, drawn = 0;
  TMenuItem* drawnItem = menu->Items().Items(1);
  drawnItem->OnMeasureItem = [&](TObject*, TCanvas&, int32_t& Width, int32_t& Height) {
    ++measured;
    Width = 80;
    Height = 20;
  };
  drawnItem->OnDrawItem = [&](TObject*, TCanvas&, const TRectI&, bool) { ++drawn; };
  drawnItem->SetOwnerDraw(true);
  Tray->SetPopupMenu(menu);
  const POINT at{640, 500};
  struct TCase {
    const char* Name;
    TIMERPROC Close;
  } cases[] = {
      {"Escape", [](HWND, UINT, UINT_PTR, DWORD) { SendKey(VK_ESCAPE); }},
      {"click elsewhere", [](HWND, UINT, UINT_PTR, DWORD) { ClickAt(100, 100); }},
  };
  for (const TCase& c : cases) {
    const TMenuSeen seen = PopUpAndClose(*Tray, at, c.Close);
    ASSERT_TRUE(seen.Found) << c.Name;
    // Our window owns the menu from the foreground, as the shell wants...
    EXPECT_EQ(seen.Foreground, Tray->Handle()) << c.Name;
    // ...it opens above and left of the pointer, whose pixel lies outside it...
    EXPECT_LE(seen.Rect.right, at.x) << c.Name;
    EXPECT_LE(seen.Rect.bottom, at.y) << c.Name;
    EXPECT_GT(seen.Rect.bottom - seen.Rect.top, 0) << c.Name;
    // ...and the user's own way of closing it works.
    EXPECT_FALSE(seen.Forced) << c.Name;
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(measured, 0);
  EXPECT_GT(drawn, 0);
}

TEST_F(TrayIconTest, DeclaredByItsProperties) {
  TComponent owner(nullptr);
  auto* tray = new TTrayIcon(&owner);
  tray->SetName("TrayIcon1");
  TIcon icon;
  icon.SetHandle(TestIcon());
  tray->SetIcon(icon);
  ASSERT_TRUE(SetPropertyByPath(&owner, "TrayIcon1.Hint", "Probewise XP"));
  ASSERT_TRUE(SetPropertyByPath(&owner, "TrayIcon1.Enabled", "True"));
  EXPECT_EQ(tray->Hint(), "Probewise XP");
  EXPECT_TRUE(tray->Enabled());
  EXPECT_TRUE(tray->Shown());
  ASSERT_TRUE(SetPropertyByPath(&owner, "TrayIcon1.Enabled", "False"));
  EXPECT_FALSE(tray->Shown());
  // Added and removed through the shell's call, nothing else.
  std::vector<DWORD> messages;
  for (const TCall& c : Calls)
    if (c.Data.hWnd == tray->Handle()) messages.push_back(c.Message);
  EXPECT_EQ(messages, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
}

}  // namespace
