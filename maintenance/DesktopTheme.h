// TDesktopTheme: the current user's desktop theme settings (cursors,
// window colours, desktop icons, event sounds, wallpaper, screen saver,
// window metrics and fonts, web view pictures), read once when it is
// made. Setting a property changes only the object; only the Store calls
// of the sounds and the screen saver write to the system, where the
// reader reads from, and read the part again.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maintenance/ThemeRules.h"
#include "rtl/Component.h"
#include "ui/UITypes.h"

class TFont;

class TCursors : public TPersistent {
 public:
  PRBW_CLASS(TCursors)
  std::string Arrow, Help, AppStarting, Wait, NWPen, No, SizeNS, SizeWE, CrossHair, IBeam, SizeNWSE, SizeNESW,
      SizeAll, UpArrow;
  void Load();
};

class TColors : public TPersistent {
 public:
  PRBW_CLASS(TColors)
  static constexpr int Count = 28;
  // In the order of ColorValueNames().
  std::array<std::string, Count> Texts;
  std::array<TColor, Count> Colors{};
  // "ActiveTitle", "Background" ... the registry value of each colour.
  static const std::array<const char*, Count>& ValueNames();
  TColor Color(const std::string& ValueName) const;
  void Load();
  // The colours from the texts.
  void MakeColors();
};

class TIcons : public TPersistent {
 public:
  PRBW_CLASS(TIcons)
  std::string MyComputer, NetHood, Recycle, RecycleFull, RecycleEmpty;
  void Load();
};

class TSounds : public TPersistent {
 public:
  PRBW_CLASS(TSounds)
  std::string Default, AppGPFault, Maximize, MenuCommand, MenuPopup, Minimize, Open, Close, RestoreDown, RestoreUp,
      RingIn, Ringout, SystemAsterisk, SystemDefault, SystemExclamation, SystemExit, SystemHand, SystemQuestion,
      SystemStart, EmptyRecycleBin;
  void Load();
  // The file of one sound (a member of this class) as the system's
  // setting, then Load. Raises ERegistryException when the system
  // refuses.
  void Store(std::string TSounds::*Sound, const std::string& File);
  // Each sound's key below HKEY_CURRENT_USER; its default value names the
  // file.
  static const std::vector<std::pair<std::string, std::string TSounds::*>>& EventKeys();
};

// The wallpaper part (the theme's "Desktop").
class TThemeDesktop : public TPersistent {
 public:
  PRBW_CLASS(TThemeDesktop)
  std::string Wallpaper, Pattern;
  TWallpaperStyle WallpaperStyle = TWallpaperStyle::Center;
  void Load();
};

class TScreenSaver : public TPersistent {
 public:
  PRBW_CLASS(TScreenSaver)
  std::string ScreenSaver;
  bool Active = false;
  void Load(const std::string& WindowsFolder);
  // The screen saver file as the system's setting, then Load. Raises
  // EIniFileException when the system refuses.
  void Store(const std::string& WindowsFolder, const std::string& File);
};

class TMetrics : public TPersistent {
 public:
  TMetrics();
  ~TMetrics() override;
  PRBW_CLASS(TMetrics)
  int32_t BorderWidth = 0, ScrollWidth = 0, ScrollHeight = 0, CaptionWidth = 0, CaptionHeight = 0,
          SmCaptionWidth = 0, SmCaptionHeight = 0, MenuWidth = 0, MenuHeight = 0, HorzSpacing = 0, VertSpacing = 0,
          TitleWarp = 0;
  std::unique_ptr<TFont> CaptionFont, SmCaptionFont, MenuFont, StatusFont, MessageFont, IconFont;
  void Load();
};

class TWebView : public TPersistent {
 public:
  PRBW_CLASS(TWebView)
  std::string WebViewLeft, WebViewLine, WebViewLogo;
  void Load(const std::string& WindowsFolder);
};

class TDesktopTheme : public TComponent {
 public:
  explicit TDesktopTheme(TComponent* AOwner);
  ~TDesktopTheme() override;
  PRBW_CLASS(TDesktopTheme)

  bool Stretch = false;
  TCursors Cursors;
  TColors Colors;
  TIcons Icons;
  TSounds Sounds;
  TThemeDesktop Desktop;
  TScreenSaver ScreenSaver;
  TMetrics Metrics;
  TWebView WebView;

  void Load();

  // The Windows folder with "\"; the desktop themes program's folder and
  // its "Themes\" folder when the themes pack is installed, else "".
  const std::string& WindowsFolder() const { return FWindowsFolder; }
  const std::string& ThemesProgramFolder() const { return FProgramFolder; }
  const std::string& ThemesFolder() const { return FThemesFolder; }

 private:
  std::string FWindowsFolder, FProgramFolder, FThemesFolder;
};
