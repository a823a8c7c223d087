// TVersionChecker: asks the maker's web site whether a newer release of
// the program exists. It downloads a small INI file that lists, by
// application title, each program's current version ("CurrentVersions")
// and download address ("DownloadURL"), compares the listed version with
// the program's own file version and offers to open the download address.
#pragma once

#include <functional>
#include <string>

#include "rtl/Component.h"
#include "rtl/StringList.h"

using TOnGetURLEvent =
    std::function<void(TObject* Sender, const std::string& CurrentVersion, const std::string& DownloadURL)>;

// Where the version file lives; the site is ours to choose.
inline constexpr const char* DefaultVersionFileURL = "http://www.example.com/probewise/versions.ini";
inline constexpr const char* DefaultVersionSiteName = "the Probewise XP home page (www.example.com)";

// The values of a file's version resource ("FileVersion", "LegalCopyright",
// "ProductName", "ProductVersion"), each only when present, in that order
// into List (cleared first). A file without one leaves List empty; so does
// a file that does not exist.
void ReadVersionStrings(const std::string& FileName, TStrings& List);
// One value of the version resource; "" when absent.
std::string ReadVersionString(const std::string& FileName, const std::string& Name);

class TVersionChecker : public TComponent {
 public:
  explicit TVersionChecker(TComponent* AOwner);
  PRBW_CLASS(TVersionChecker)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  std::string URLCurrVerFile = DefaultVersionFileURL;
  std::string SiteName = DefaultVersionSiteName;
  bool FailureDlg = true;
  bool DownloadDlg = true;
  // Where the version file is downloaded. Empty (the default): a file of
  // the check's own in the temporary folder, removed when the check ends.
  // A name set here is used as given and the file stays.
  std::string TempFile;
  TOnGetURLEvent OnGetURL;
  const std::string& Copyright() const { return FCopyright; }
  // Ignores the value.
  void SetCopyright(const std::string&) {}

  // The program file whose version resource is "own"; the running
  // program's unless set.
  std::string OwnFileName;
  // Opens an accepted download address (ShellExecute "open"); tests
  // record it here.
  std::function<void(const std::string& URL)> OpenURL;

  void CheckVersion();
  void GetOwnVersionInfo(TStrings& List) const;

 private:
  std::string FCopyright;
};
