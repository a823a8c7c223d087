// TDesktopControl: the shell's own windows (the taskbar with its
// notification area, clock, quick-launch bar, task switch bar and Start
// button; the desktop with its icon list), found once by window class
// when it is made, then shown, hidden, enabled, disabled, read and
// changed through their handles. A window that is not found leaves a
// null handle: reads give false or zero, writes do nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/win32.h"
#include "ui/UITypes.h"

// One shell window: its handle and the cached Enabled and Visible flags.
// A write equal to the cached value does nothing, so read before writing.
class TShellWindowPart : public TPersistent {
 public:
  PRBW_CLASS(TShellWindowPart)
  HWND Handle() const { return FHandle; }
  bool Enabled();
  void SetEnabled(bool Value);
  bool Visible();
  // SW_RESTORE to show, SW_HIDE to hide.
  void SetVisible(bool Value);

 protected:
  // The window at the end of the class chain, each searched inside the
  // one before; the first inside SearchRoot (nullptr: the desktop).
  void Find(HWND SearchRoot, const std::vector<const char*>& Classes, const char* FirstName = "");
  HWND FHandle = nullptr;
  bool FEnabled = false;
  bool FVisible = false;
};

class TTrayClock : public TShellWindowPart {
 public:
  explicit TTrayClock(HWND SearchRoot);
  PRBW_CLASS(TTrayClock)
  std::string Text() const;
  void SetText(const std::string& Value);
};

class TTrayNotify : public TShellWindowPart {
 public:
  explicit TTrayNotify(HWND SearchRoot);
  PRBW_CLASS(TTrayNotify)
  std::unique_ptr<TTrayClock> TrayClock;
};

class TQuickLaunch : public TShellWindowPart {
 public:
  explicit TQuickLaunch(HWND SearchRoot);
  PRBW_CLASS(TQuickLaunch)
};

class TAppSwitchBar : public TShellWindowPart {
 public:
  explicit TAppSwitchBar(HWND SearchRoot);
  PRBW_CLASS(TAppSwitchBar)
};

class TStartButton : public TShellWindowPart {
 public:
  explicit TStartButton(HWND SearchRoot);
  PRBW_CLASS(TStartButton)
};

class TTaskBar : public TShellWindowPart {
 public:
  explicit TTaskBar(HWND SearchRoot);
  PRBW_CLASS(TTaskBar)
  std::unique_ptr<TTrayNotify> TrayNotify;
  std::unique_ptr<TQuickLaunch> QuickLaunch;
  std::unique_ptr<TAppSwitchBar> AppSwitchBar;
  std::unique_ptr<TStartButton> StartButton;
  // Asked of the shell each time (ABM_GETSTATE), never cached.
  bool AutoHide() const;
  bool AlwaysOnTop() const;
};

class TDesktop : public TShellWindowPart {
 public:
  explicit TDesktop(HWND SearchRoot);
  PRBW_CLASS(TDesktop)
  HWND IconList() const { return FIconList; }
  // Read from the icon list when made; afterwards the values of the last
  // write.
  TColor IconTextBG() const { return FIconTextBG; }
  void SetIconTextBG(TColor Value);
  TColor IconText() const { return FIconText; }
  void SetIconText(TColor Value);
  bool IconVisible() const { return FIconVisible; }
  void SetIconVisible(bool Value);
  // Asked of the icon list now (zero or false without one), and cached:
  // after a write, what the list really took.
  TColor ReadIconTextBG();
  TColor ReadIconText();
  bool ReadIconVisible();

 private:
  HWND FIconList = nullptr;
  TColor FIconTextBG = 0;
  TColor FIconText = 0;
  bool FIconVisible = false;
};

class TDesktopControl : public TComponent {
 public:
  // SearchRoot: where the top windows are looked for; nullptr is the
  // desktop (tests pass a window holding a tree of their own).
  explicit TDesktopControl(TComponent* AOwner, HWND SearchRoot = nullptr);
  ~TDesktopControl() override;
  PRBW_CLASS(TDesktopControl)
  std::unique_ptr<TTaskBar> Taskbar;
  std::unique_ptr<TDesktop> Desktop;
};
