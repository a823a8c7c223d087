#include "maintenance/DesktopTheme.h"

#include <memory>

#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"

namespace {

// The key below Root opened for reading, or nullptr.
std::unique_ptr<TRegistry> OpenRead(HKEY Root, const std::string& Key) {
  auto reg = std::make_unique<TRegistry>(KEY_READ);
  reg->SetRootKey(Root);
  if (!reg->OpenKeyReadOnly(Key)) return nullptr;
  return reg;
}

// A value that exists is copied, a missing one clears the property.
void CopyOrClear(TRegistry& Reg, const char* Name, std::string& Into) {
  Into.clear();
  try {
    if (Reg.ValueExists(Name)) Into = Reg.ReadString(Name);
  } catch (const Exception&) {
    // Not a string: left empty.
  }
}

// The default value of a key that opens; a key that does not open leaves
// the property as it is.
void CopyDefault(HKEY Root, const std::string& Key, const char* Name, std::string& Into) {
  auto reg = OpenRead(Root, Key);
  if (!reg) return;
  try {
    Into = reg->ReadString(Name);
  } catch (const Exception&) {
  }
}

std::string WindowsFolderOf() {
  char buf[MAX_PATH + 1] = {};
  const UINT n = GetWindowsDirectoryA(buf, MAX_PATH);
  return IncludeTrailingBackslash(std::string(buf, n <= MAX_PATH ? n : 0));
}

}  // namespace

void TCursors::Load() {
  auto reg = OpenRead(HKEY_CURRENT_USER, "\\Control Panel\\Cursors");
  if (!reg) return;
  const std::pair<const char*, std::string*> values[] = {
      {"Arrow", &Arrow},       {"Help", &Help},         {"AppStarting", &AppStarting}, {"Wait", &Wait},
      {"NWPen", &NWPen},       {"No", &No},             {"SizeNS", &SizeNS},           {"SizeWE", &SizeWE},
      {"Crosshair", &CrossHair}, {"IBeam", &IBeam},     {"SizeNWSE", &SizeNWSE},       {"SizeNESW", &SizeNESW},
      {"SizeAll", &SizeAll},   {"UpArrow", &UpArrow}};
  for (const auto& [name, into] : values) CopyOrClear(*reg, name, *into);
}

const std::array<const char*, TColors::Count>& TColors::ValueNames() {
  static const std::array<const char*, Count> names = {
      "ActiveTitle",    "Background",        "Hilight",        "HilightText",     "TitleText",
      "Window",         "WindowText",        "Scrollbar",      "InactiveTitle",   "Menu",
      "WindowFrame",    "MenuText",          "ActiveBorder",   "InactiveBorder",  "AppWorkspace",
      "ButtonFace",     "ButtonShadow",      "GrayText",       "ButtonText",      "InactiveTitleText",
      "ButtonHilight",  "ButtonDkShadow",    "ButtonLight",    "InfoText",        "InfoWindow",
      "HotTrackingColor", "GradientActiveTitle", "GradientInactiveTitle"};
  return names;
}

TColor TColors::Color(const std::string& ValueName) const {
  for (int i = 0; i < Count; ++i)
    if (ValueName == ValueNames()[i]) return Colors[i];
  return 0;
}

void TColors::Load() {
  auto reg = OpenRead(HKEY_CURRENT_USER, "\\Control Panel\\Colors");
  if (!reg) return;
  for (int i = 0; i < Count; ++i) CopyOrClear(*reg, ValueNames()[i], Texts[i]);
  MakeColors();
}

void TColors::MakeColors() {
  for (int i = 0; i < Count; ++i) Colors[i] = static_cast<TColor>(ThemeColorFromText(Texts[i]));
}

void TIcons::Load() {
  const std::string clsid = "\\Software\\Classes\\CLSID\\";
  CopyDefault(HKEY_CURRENT_USER, clsid + "{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon", "", MyComputer);
  CopyDefault(HKEY_CURRENT_USER, clsid + "{208D2C60-3AEA-1069-A2D7-08002B30309D}\\DefaultIcon", "", NetHood);
  const std::string recycle = clsid + "{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon";
  CopyDefault(HKEY_CURRENT_USER, recycle, "", Recycle);
  CopyDefault(HKEY_CURRENT_USER, recycle, "full", RecycleFull);
  CopyDefault(HKEY_CURRENT_USER, recycle, "empty", RecycleEmpty);
}

const std::vector<std::pair<std::string, std::string TSounds::*>>& TSounds::EventKeys() {
  static const std::string apps = "\\AppEvents\\Schemes\\Apps\\.Default\\";
  static const std::vector<std::pair<std::string, std::string TSounds::*>> keys = {
      {apps + ".Default\\.Current", &TSounds::Default},
      {apps + "AppGPFault\\.Current", &TSounds::AppGPFault},
      {apps + "Maximize\\.Current", &TSounds::Maximize},
      {apps + "MenuCommand\\.Current", &TSounds::MenuCommand},
      {apps + "MenuPopup\\.Current", &TSounds::MenuPopup},
      {apps + "Minimize\\.Current", &TSounds::Minimize},
      {apps + "Open\\.Current", &TSounds::Open},
      {apps + "Close\\.Current", &TSounds::Close},
      {apps + "RestoreDown\\.Current", &TSounds::RestoreDown},
      {apps + "RestoreUp\\.Current", &TSounds::RestoreUp},
      {apps + "RingIn\\.Current", &TSounds::RingIn},
      {apps + "Ringout\\.Current", &TSounds::Ringout},
      {apps + "SystemAsterisk\\.Current", &TSounds::SystemAsterisk},
      {apps + "SystemDefault\\.Current", &TSounds::SystemDefault},
      {apps + "SystemExclamation\\.Current", &TSounds::SystemExclamation},
      {apps + "SystemExit\\.Current", &TSounds::SystemExit},
      {apps + "SystemHand\\.Current", &TSounds::SystemHand},
      {apps + "SystemQuestion\\.Current", &TSounds::SystemQuestion},
      {apps + "SystemStart\\.Current", &TSounds::SystemStart},
      {"\\AppEvents\\Schemes\\Apps\\Explorer\\EmptyRecycleBin\\.Current", &TSounds::EmptyRecycleBin}};
  return keys;
}

void TSounds::Load() {
  for (const auto& [key, member] : EventKeys()) CopyDefault(HKEY_CURRENT_USER, key, "", this->*member);
}

void TSounds::Store(std::string TSounds::*Sound, const std::string& File) {
  for (const auto& [key, member] : EventKeys()) {
    if (member != Sound) continue;
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(key, true)) throw ERegistryException("Failed to create key " + key);
    // The system's own entries hold "%SystemRoot%\\Media\\..." to be expanded.
    if (reg.ValueExists("") && reg.GetDataType("") == rdExpandString) reg.WriteExpandString("", File);
    else reg.WriteString("", File);
  }
  Load();
}

void TThemeDesktop::Load() {
  auto reg = OpenRead(HKEY_CURRENT_USER, "\\Control Panel\\Desktop");
  if (!reg) return;
  CopyOrClear(*reg, "Wallpaper", Wallpaper);
  CopyOrClear(*reg, "Pattern", Pattern);
  if (!reg->ValueExists("Pattern")) Pattern = "(None)";
  std::string style, tile;
  CopyOrClear(*reg, "WallpaperStyle", style);
  CopyOrClear(*reg, "TileWallpaper", tile);
  if (auto s = WallpaperStyleFrom(style, tile)) WallpaperStyle = *s;
}

void TScreenSaver::Load(const std::string& WindowsFolder) {
  TIniFile ini(WindowsFolder + "SYSTEM.INI");
  ScreenSaver = ini.ReadString("boot", "SCRNSAVE.EXE", "");
  BOOL active = FALSE;
  Active = SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) && active;
}

void TScreenSaver::Store(const std::string& WindowsFolder, const std::string& File) {
  TIniFile ini(WindowsFolder + "SYSTEM.INI");
  ini.WriteString("boot", "SCRNSAVE.EXE", File);
  Load(WindowsFolder);
}

TMetrics::TMetrics()
    : CaptionFont(std::make_unique<TFont>()),
      SmCaptionFont(std::make_unique<TFont>()),
      MenuFont(std::make_unique<TFont>()),
      StatusFont(std::make_unique<TFont>()),
      MessageFont(std::make_unique<TFont>()),
      IconFont(std::make_unique<TFont>()) {}

TMetrics::~TMetrics() = default;

namespace {

void FontFrom(TFont& Font, const LOGFONTA& Log) {
  const TOwnedGdiObject h(CreateFontIndirectA(&Log));
  if (!h) return;
  Font.SetHandle(static_cast<HFONT>(h.Get()));
}

}  // namespace

void TMetrics::Load() {
  NONCLIENTMETRICSA nc{};
  nc.cbSize = sizeof(nc);
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(nc), &nc, 0)) {
    BorderWidth = nc.iBorderWidth;
    ScrollWidth = nc.iScrollWidth;
    ScrollHeight = nc.iScrollHeight;
    CaptionWidth = nc.iCaptionWidth;
    CaptionHeight = nc.iCaptionHeight;
    SmCaptionWidth = nc.iSmCaptionWidth;
    SmCaptionHeight = nc.iSmCaptionHeight;
    MenuWidth = nc.iMenuWidth;
    MenuHeight = nc.iMenuHeight;
    FontFrom(*CaptionFont, nc.lfCaptionFont);
    FontFrom(*SmCaptionFont, nc.lfSmCaptionFont);
    FontFrom(*MenuFont, nc.lfMenuFont);
    FontFrom(*StatusFont, nc.lfStatusFont);
    FontFrom(*MessageFont, nc.lfMessageFont);
  }
  ICONMETRICSA im{};
  im.cbSize = sizeof(im);
  if (SystemParametersInfoA(SPI_GETICONMETRICS, sizeof(im), &im, 0)) {
    HorzSpacing = im.iHorzSpacing;
    VertSpacing = im.iVertSpacing;
    TitleWarp = im.iTitleWrap;
    FontFrom(*IconFont, im.lfFont);
  }
}

void TWebView::Load(const std::string& WindowsFolder) {
  const std::pair<const char*, std::string*> files[] = {
      {"\\WVLEFT.BMP", &WebViewLeft}, {"\\WVLINE.GIF", &WebViewLine}, {"\\WVLOGO.GIF", &WebViewLogo}};
  for (const auto& [name, into] : files) {
    const std::string path = WindowsFolder + "Web" + name;
    if (FileExists(path)) *into = path;
  }
}

TDesktopTheme::TDesktopTheme(TComponent* AOwner) : TComponent(AOwner), FWindowsFolder(WindowsFolderOf()) {
  Load();
  std::string command;
  CopyDefault(HKEY_CLASSES_ROOT, "\\ThemeFile\\Shell\\Apply Settings\\command", "", command);
  FProgramFolder = ::ThemesProgramFolder(command);
  if (!FProgramFolder.empty()) FThemesFolder = FProgramFolder + "Themes\\";
}

TDesktopTheme::~TDesktopTheme() = default;

void TDesktopTheme::Load() {
  Cursors.Load();
  Colors.Load();
  Icons.Load();
  Sounds.Load();
  Desktop.Load();
  ScreenSaver.Load(FWindowsFolder);
  Metrics.Load();
  WebView.Load(FWindowsFolder);
}
