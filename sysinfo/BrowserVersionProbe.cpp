#include "sysinfo/BrowserVersionProbe.h"

#include <optional>
#include <vector>

#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Registry.h"

namespace {

const char* const kShellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kExplorer = "Software\\Microsoft\\Internet Explorer";
const char* const kMain = "Software\\Microsoft\\Internet Explorer\\Main";
const char* const kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// A text value; nullopt when the key or value is missing or not text.
std::optional<std::string> ReadText(HKEY Root, const std::string& Path, const std::string& Name) {
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, Root, Path) || !Reg.ValueExists(Name)) return std::nullopt;
  try {
    return Reg.ReadString(Name);
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

std::string TextOrNA(const std::optional<std::string>& Value) {
  return Value && !Value->empty() ? *Value : IENotAvailable;
}

}  // namespace

TBrowserVersionProbe::TBrowserVersionProbe(TComponent* AOwner)
    : TComponent(AOwner), FAbout("TBrowserVersionProbe - Internet Explorer version probe 1.0") {
  ReadInfo();
}

void TBrowserVersionProbe::ReadInfo() {
  IEFlags = {};
  CacheFolder = GetShellFolder("Cache");
  CookiesFolder = GetShellFolder("Cookies");
  DownloadFolder = GetDownloadDirectory();
  FavoritesFolder = GetShellFolder("Favorites");
  HistoryFolder = GetShellFolder("History");
  SaveFolder = GetMainSetting("Save Directory");
  // The registry version is judged by the library's.
  LibraryVersion = GetFileVersionValue("shdocvw.dll", "FileVersion");
  RegistryVersion = GetRegistryVersion();
  VersionDescription.clear();
  if (RegistryVersion != IENotAvailable)
    VersionDescription = DescribeVersion(RegistryVersion, true);
  else if (LibraryVersion != IENotAvailable)
    VersionDescription = DescribeVersion(LibraryVersion, true);
  CipherStrength = GetCipherStrength();
  WindowTitle = GetMainSetting("Window Title");
  if (WindowTitle == IENotAvailable) WindowTitle = "Microsoft Internet Explorer";
  StartPage = GetMainSetting("Start Page");
  FUserAgent = GetUserAgent();
}

void TBrowserVersionProbe::Loaded() {
  if (TriggerEventsOnLoaded) TriggerEvents();
}

void TBrowserVersionProbe::TriggerEvents() {
  const TNotifyEvent& First = IEFlags[0] ? OnIE_Installed : OnNotIE_Installed;
  if (First) First(this);
  const TNotifyEvent* Versions[] = {&OnIE1Installed, &OnIE2Installed, &OnIE3Installed,
                                    &OnIE4Installed, &OnIE5Installed, &OnIE6Installed};
  for (int i = 1; i <= 6; ++i)
    if (IEFlags[i] && *Versions[i - 1]) (*Versions[i - 1])(this);
}

bool TBrowserVersionProbe::IE_Installed(int Index) const {
  if (Index == 0) {
    for (int i = 1; i <= 6; ++i)
      if (IEFlags[i]) return true;
    return false;
  }
  return Index >= 1 && Index <= 6 && IEFlags[Index];
}

std::string TBrowserVersionProbe::GetSystemFolder() {
  char Folder[MAX_PATH + 1];
  const UINT Length = GetSystemDirectoryA(Folder, sizeof Folder);
  return Length > 0 && Length < sizeof Folder ? std::string(Folder, Length) : IENotAvailable;
}

std::string TBrowserVersionProbe::GetFileVersionValue(const std::string& File, const std::string& Name) {
  const std::string Folder = GetSystemFolder();
  if (Folder == IENotAvailable) return IENotAvailable;
  const std::string Path = Folder + "\\" + File;
  DWORD Handle = 0;
  const DWORD Size = GetFileVersionInfoSizeA(Path.c_str(), &Handle);
  if (Size == 0) return IENotAvailable;
  std::vector<char> Info(Size);
  if (!GetFileVersionInfoA(Path.c_str(), 0, Size, Info.data())) return IENotAvailable;
  const WORD* Translation = nullptr;
  UINT Length = 0;
  if (!VerQueryValueA(Info.data(), "\\VarFileInfo\\Translation", (void**)&Translation, &Length) ||
      !Translation || Length < 2 * sizeof(WORD))
    return IENotAvailable;
  const std::string Query =
      "\\StringFileInfo\\" + LowerCase(Format("%.4x%.4x", Translation[0], Translation[1])) + "\\" + Name;
  const char* Value = nullptr;
  if (!VerQueryValueA(Info.data(), Query.c_str(), (void**)&Value, &Length) || !Value || Length == 0)
    return IENotAvailable;
  // The length counts the closing NUL when there is one.
  std::string Text(Value, Length);
  Text = Text.substr(0, Text.find('\0'));
  return Text.empty() ? IENotAvailable : Text;
}

std::string TBrowserVersionProbe::GetRegistryVersion() {
  // A 64-bit process reads the 64-bit view of this key: the 64-bit
  // browser's version, not that of a 32-bit one under Wow6432Node.
  TIERegistryValues Values;
  Values.Version = ReadText(HKEY_LOCAL_MACHINE, kExplorer, "Version");
  Values.IVer = ReadText(HKEY_LOCAL_MACHINE, kExplorer, "IVer");
  Values.Build = ReadText(HKEY_LOCAL_MACHINE, kExplorer, "Build");
  return RegistryVersionOf(Values, LibraryVersion.empty() ? IENotAvailable : LibraryVersion);
}

std::string TBrowserVersionProbe::GetShellFolder(const std::string& Name) {
  return TextOrNA(ReadText(HKEY_CURRENT_USER, kShellFolders, Name));
}

std::string TBrowserVersionProbe::GetDownloadDirectory() {
  return TextOrNA(ReadText(HKEY_CURRENT_USER, kExplorer, "Download Directory"));
}

std::string TBrowserVersionProbe::GetMainSetting(const std::string& Name) {
  return TextOrNA(ReadText(HKEY_CURRENT_USER, kMain, Name));
}

std::string TBrowserVersionProbe::GetUserAgent() {
  return TextOrNA(ReadText(HKEY_CURRENT_USER, kInternetSettings, "User Agent"));
}

std::string TBrowserVersionProbe::DescribeVersion(const std::string& V, bool SetFlags) {
  const TIEVersionMatch Match = MatchIEVersion(V);
  if (V == IENotAvailable) return IENotAvailable;
  if (SetFlags) {
    IEFlags[0] = true;
    if (Match.Major > 0) IEFlags[Match.Major] = true;
    if (Match.Major == 2) RegistryVersion = "4.40.520";
  }
  return Match.Text;
}

std::string TBrowserVersionProbe::GetCipherStrength() {
  return CipherStrengthOf(IEFlags, GetFileVersionValue("schannel.dll", "FileDescription"));
}
