#include "shell/VersionCheck.h"

#include <vector>

#include "rtl/Files.h"
#include "rtl/MemIniFile.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/ShellText.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <shellapi.h>
#include <urlmon.h>

namespace {

std::string TextToFirstNulOf(const char* Text, size_t Length) {
  size_t n = 0;
  while (n < Length && Text[n]) ++n;
  return std::string(Text, n);
}

const char* const VersionNames[] = {"FileVersion", "LegalCopyright", "ProductName", "ProductVersion"};

// The whole version resource, or empty when the file has none.
std::vector<char> LoadVersionInfo(const std::string& FileName) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(FileName.c_str(), &handle);
  std::vector<char> data;
  if (size == 0) return data;
  data.resize(size);
  if (!GetFileVersionInfoA(FileName.c_str(), 0, size, data.data())) data.clear();
  return data;
}

// "StringFileInfo\LLLLCCCC\" of the first translation; "" without one.
std::string StringTableKey(std::vector<char>& Info) {
  void* p = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(Info.data(), "\\VarFileInfo\\Translation", &p, &len) || !p || len < 4) return "";
  const auto* words = static_cast<const WORD*>(p);
  return "\\StringFileInfo\\" + IntToHex(words[0], 4) + IntToHex(words[1], 4) + "\\";
}

bool QueryString(std::vector<char>& Info, const std::string& Key, const std::string& Name, std::string& Value) {
  void* p = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(Info.data(), (Key + Name).c_str(), &p, &len) || !p) return false;
  // The length counts characters with the closing NUL, which some linkers leave out.
  Value = TextToFirstNulOf(static_cast<const char*>(p), len);
  return true;
}

}  // namespace

void ReadVersionStrings(const std::string& FileName, TStrings& List) {
  List.Clear();
  std::vector<char> info = LoadVersionInfo(FileName);
  if (info.empty()) return;
  std::string key = StringTableKey(info);
  if (key.empty()) return;
  for (const char* name : VersionNames) {
    std::string value;
    if (QueryString(info, key, name, value)) List.Add(value);
  }
}

std::string ReadVersionString(const std::string& FileName, const std::string& Name) {
  std::vector<char> info = LoadVersionInfo(FileName);
  if (info.empty()) return "";
  std::string key = StringTableKey(info);
  std::string value;
  if (key.empty() || !QueryString(info, key, Name, value)) return "";
  return value;
}

const TPropertyTable& TVersionChecker::ClassProperties() {
  static const TPropertyTableOf<TVersionChecker> t("TVersionChecker", &TComponent::ClassProperties(), [](auto& p) {
    p.String("URLCurrVerFile", [](TVersionChecker& c) { return c.URLCurrVerFile; },
             [](TVersionChecker& c, const std::string& v) { c.URLCurrVerFile = v; });
    p.String("SiteName", [](TVersionChecker& c) { return c.SiteName; },
             [](TVersionChecker& c, const std::string& v) { c.SiteName = v; });
    p.Boolean("FailureDlg", [](TVersionChecker& c) { return c.FailureDlg; },
              [](TVersionChecker& c, bool v) { c.FailureDlg = v; });
    p.Boolean("DownloadDlg", [](TVersionChecker& c) { return c.DownloadDlg; },
              [](TVersionChecker& c, bool v) { c.DownloadDlg = v; });
    p.String("TempFile", [](TVersionChecker& c) { return c.TempFile; },
             [](TVersionChecker& c, const std::string& v) { c.TempFile = v; });
    p.String("Copyright", [](TVersionChecker& c) { return c.Copyright(); },
             [](TVersionChecker& c, const std::string& v) { c.SetCopyright(v); });
    p.Event("OnGetURL", &TVersionChecker::OnGetURL);
  });
  return t;
}

TVersionChecker::TVersionChecker(TComponent* AOwner)
    : TComponent(AOwner),
      OpenURL([](const std::string& URL) { ShellExecuteA(nullptr, "open", URL.c_str(), "", "", SW_SHOWNORMAL); }),
      FCopyright("TVersionChecker (c) Brel Software") {}

void TVersionChecker::GetOwnVersionInfo(TStrings& List) const {
  ReadVersionStrings(OwnFileName.empty() ? Application->ExeName() : OwnFileName, List);
}

void TVersionChecker::CheckVersion() {
  // A file of this check's own, so that two programs checking at once
  // never read each other's download; it goes when the check ends.
  std::string file = TempFile;
  const bool ownFile = file.empty();
  if (ownFile) {
    char name[MAX_PATH];
    if (GetTempFileNameA(GetTempPath().c_str(), "prv", 0, name)) file = name;
  }
  TScopeGuard removeFile([&] {
    if (ownFile && !file.empty()) DeleteFileA(file.c_str());
  });
  const HRESULT hr =
      file.empty() ? E_FAIL : URLDownloadToFileA(nullptr, URLCurrVerFile.c_str(), file.c_str(), 0, nullptr);
  if (hr != S_OK) {
    if (FailureDlg) MessageDlg(DownloadFailedText(URLCurrVerFile), TMsgDlgType::mtWarning, mbOK, 0);
    return;
  }
  // Without a version resource the program's own version is empty.
  const std::string own = ReadVersionString(OwnFileName.empty() ? Application->ExeName() : OwnFileName, "FileVersion");
  const std::string title = Application->Title();
  const TVersionListing listing = ReadVersionListing(TMemIniFile(file), title);
  const std::string& current = listing.Current;
  const std::string& download = listing.DownloadURL;
  if (OnGetURL) OnGetURL(this, current, download);
  switch (DecideVersionOutcome(current, own, DownloadDlg)) {
    case TVersionOutcome::OfferDownload:
      if (MessageDlg(NewVersionQuestion(current, SiteName), TMsgDlgType::mtConfirmation, mbYesNo, 0) == mrYes) {
        if (!IsWebDownloadURL(download))
          MessageDlg(NotWebDownloadText(download), TMsgDlgType::mtWarning, mbOK, 0);
        else if (OpenURL)
          OpenURL(download);
      }
      break;
    case TVersionOutcome::Matches:
      MessageDlg(VersionMatchesText(SiteName), TMsgDlgType::mtWarning, mbOK, 0);
      break;
    default:
      break;
  }
}
