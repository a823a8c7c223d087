// TTrayIcon: an icon with a tooltip in the taskbar's notification area
// (Shell_NotifyIconA), reporting mouse actions on it as events and popping
// up a menu there. The icon is shown while Enabled and an icon exists.
#pragma once

#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"

#include <shellapi.h>

class TPopupMenu;

class TTrayIcon : public TComponent {
 public:
  // The notification the shell sends to the message window.
  static constexpr UINT CallbackMessage = WM_USER + 0x200;

  // Icon: a copy of the application's icon; disabled; AutoShow on.
  explicit TTrayIcon(TComponent* AOwner);
  ~TTrayIcon() override;
  PRBW_CLASS(TTrayIcon)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TIcon& Icon() { return FIcon; }
  // Copies Value (unless it is this icon) and updates the shown icon.
  void SetIcon(const TIcon& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const std::string& Hint() const { return FHint; }
  // The tooltip; the shell keeps its first 63 characters.
  void SetHint(const std::string& Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  // The menu's first item is its default (bold) and runs on a double click.
  bool AutoShow() const { return FAutoShow; }
  void SetAutoShow(bool Value) { FAutoShow = Value; }

  // Whether the icon is in the notification area now.
  bool Shown() const { return FShown; }
  // The hidden window the shell's notifications arrive at.
  HWND Handle() const { return FWindow; }

  TNotifyEvent OnLeftBtnClick;
  TNotifyEvent OnLeftBtnDblClick;
  TNotifyEvent OnRightBtnClick;
  TNotifyEvent OnMouseMove;

  // The shell call every tray icon makes (Shell_NotifyIconA); tests point
  // it elsewhere to see what would be sent.
  static BOOL(WINAPI* ShellNotifyIcon)(DWORD Message, PNOTIFYICONDATAA Data);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Adds, modifies (with Flags) or removes the icon as the state asks.
  void UpdateIcon(UINT Flags);

 private:
  static LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
  void MouseMessage(UINT Msg);

  TIcon FIcon;
  bool FEnabled = false;
  std::string FHint;
  TPopupMenu* FPopupMenu = nullptr;
  bool FAutoShow = true;
  bool FShown = false;
  bool FDestroying = false;
  HWND FWindow = nullptr;
};
