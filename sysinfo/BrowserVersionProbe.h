// TBrowserVersionProbe: whether and which Internet Explorer is installed:
// the version number from the registry and from the browser library
// shdocvw.dll, a release text for it, the cipher strength of the secure
// channel library, the current user's browser folders and settings, and
// one flag per major version. Everything is read once, at construction.
//
// Every value that is missing, empty or unreadable is "n/a".
#pragma once

#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "sysinfo/BrowserVersionText.h"

class TBrowserVersionProbe : public TComponent {
 public:
  explicit TBrowserVersionProbe(TComponent* AOwner);
  PRBW_CLASS(TBrowserVersionProbe)

  // The after-loading step of a component made from a description: fires
  // the events when TriggerEventsOnLoaded is set. A probe made in code
  // fires none unless TriggerEvents is called.
  void Loaded();
  // OnNotIE_Installed or OnIE_Installed, then OnIE1Installed to
  // OnIE6Installed for each version flag set.
  void TriggerEvents();

  // ---- Readers ----
  std::string GetSystemFolder();
  // A string of the file's version resource in its first translation; the
  // file lies in the system folder.
  std::string GetFileVersionValue(const std::string& File, const std::string& Name);
  // From the values under HKEY_LOCAL_MACHINE "Software\Microsoft\Internet
  // Explorer" and LibraryVersion (RegistryVersionOf).
  std::string GetRegistryVersion();
  // A value of the current user's Shell Folders.
  std::string GetShellFolder(const std::string& Name);
  std::string GetDownloadDirectory();
  // A value of the current user's Internet Explorer "Main" settings.
  std::string GetMainSetting(const std::string& Name);
  std::string GetUserAgent();
  // The release text of Version (MatchIEVersion). With SetFlags it also
  // sets the installed flag and the flag of the version's group, and for
  // an IE 2 version makes RegistryVersion "4.40.520".
  std::string DescribeVersion(const std::string& Version, bool SetFlags);
  std::string GetCipherStrength();

  // ---- Published properties; writes are ignored where said ----
  const std::string& About() const { return FAbout; }
  void SetAbout(const std::string&) {}
  // 0: any of IE 1.x to 6.x; 1 to 6: that version. False for other indexes.
  bool IE_Installed(int Index) const;
  void SetIE_Installed(int, bool) {}
  const std::string& UserAgent() const { return FUserAgent; }
  void SetUserAgent(const std::string&) {}
  // Shown at design time only: empty.
  std::string Version() const { return ""; }
  void SetVersion(const std::string&) {}
  std::string PreviousVersion() const { return ""; }
  void SetPreviousVersion(const std::string&) {}
  std::string ShellFolders() const { return ""; }
  void SetShellFolders(const std::string&) {}
  bool TriggerEventsOnLoaded = true;
  bool TriggerEventsOnUpdate = true;

  TNotifyEvent OnNotIE_Installed, OnIE_Installed;
  TNotifyEvent OnIE1Installed, OnIE2Installed, OnIE3Installed, OnIE4Installed, OnIE5Installed, OnIE6Installed;

  // ---- Values, written only at construction ----
  TIEFlags IEFlags{};
  std::string RegistryVersion;
  std::string LibraryVersion;
  // Empty when neither version number is known.
  std::string VersionDescription;
  std::string CipherStrength;
  std::string CacheFolder, CookiesFolder, FavoritesFolder, HistoryFolder;
  std::string DownloadFolder, SaveFolder;
  // "Microsoft Internet Explorer" when the setting is missing.
  std::string WindowTitle;
  std::string StartPage;

 private:
  void ReadInfo();
  std::string FAbout;
  std::string FUserAgent;
};
