#include "shell/ShellText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "rtl/Files.h"
#include "rtl/MemIniFile.h"
#include "rtl/Strings.h"

std::string MonitorDriveText(const std::string& EditText, const std::string& ProgramFolder) {
  if (!Trim(EditText).empty()) return EditText;
  return ExcludeTrailingBackslash(ProgramFolder);
}

int HelpContextOfView(int ViewId) {
  const TViewRow* row = FindViewRow(ViewId);
  return row ? row->HelpContext : DefaultHelpContext;
}

std::string FormEncode(std::string_view Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(Text.size());
  for (char ch : Text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

std::string WebSearchURL(std::string_view Keywords) {
  return Concat({WebSearchHost, "/search?q=", FormEncode(Keywords), "&btnG=Google+Search"});
}

std::string MicrosoftSearchURL(std::string_view Keywords) {
  return Concat({MicrosoftSearchHost, "/us/SearchMS25.asp?so=RECCNT&qu=", FormEncode(Keywords),
                 "&boolean=ALL&i=00&i=02&i=04&i=06&i=08&i=01&i=03&i=05&i=07&i=09&p=1&nq=NEW"});
}

TVersionListing ReadVersionListing(const TCustomIniFile& Ini, const std::string& Title) {
  return {Ini.ReadString("CurrentVersions", Title, ""), Ini.ReadString("DownloadURL", Title, "")};
}

TVersionListing ReadVersionListing(std::string_view Text, const std::string& Title) {
  TMemIniFile ini;
  ini.SetText(Text);
  return ReadVersionListing(ini, Title);
}

TVersionOutcome DecideVersionOutcome(const std::string& Current, const std::string& Own, bool DownloadDlg) {
  if (Current.empty()) return TVersionOutcome::NoEntry;
  if (Current == Own) return TVersionOutcome::Matches;
  return DownloadDlg ? TVersionOutcome::OfferDownload : TVersionOutcome::NewerQuietly;
}

std::string DownloadFailedText(const std::string& URL) {
  return "Couldn't download file with current version information from:\n" + URL + " !";
}

std::string NewVersionQuestion(const std::string& Current, const std::string& SiteName) {
  return "There's a new version " + Current + " of this program\nat: " + SiteName + "\nDo you wan't to download it now ?";
}

std::string VersionMatchesText(const std::string& SiteName) {
  return "Version at " + SiteName + "\n matches this version, no download necessary!";
}

bool LooksLikeHelpFile(std::string_view Header) {
  if (Header.size() < 12 || Header.substr(0, 4) != "ITSF") return false;
  auto le32 = [&](size_t At) {
    return uint32_t(uint8_t(Header[At])) | uint32_t(uint8_t(Header[At + 1])) << 8 |
           uint32_t(uint8_t(Header[At + 2])) << 16 | uint32_t(uint8_t(Header[At + 3])) << 24;
  };
  const uint32_t version = le32(4), headerBytes = le32(8);
  // Version 2 has a 0x58-byte header, version 3 one of 0x60.
  if (version != 2 && version != 3) return false;
  return headerBytes >= 0x58 && headerBytes <= Header.size();
}

std::string HelpFileErrorText(const std::string& FileName, const std::string& Reason) {
  return "Unable to open the help file " + FileName + ": " + Reason + ".";
}

namespace {

uint32_t Le32At(std::string_view S, size_t At) {
  return uint32_t(uint8_t(S[At])) | uint32_t(uint8_t(S[At + 1])) << 8 | uint32_t(uint8_t(S[At + 2])) << 16 |
         uint32_t(uint8_t(S[At + 3])) << 24;
}

std::string PlainPageName(std::string_view Path) {
  const size_t slash = Path.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? Path : Path.substr(slash + 1));
  return IsHelpPageFile(name) ? name : std::string();
}

}  // namespace

std::string HelpPageOfContext(std::string_view Map, std::string_view Strings, uint32_t Context) {
  if (Map.size() < 4) return "";
  // The byte count first; a count past the file's end reads what is there.
  const size_t end = 4 + std::min<size_t>(Le32At(Map, 0), Map.size() - 4);
  for (size_t at = 4; at + 8 <= end; at += 8) {
    if (Le32At(Map, at) != Context) continue;
    const size_t offset = Le32At(Map, at + 4);
    if (offset >= Strings.size()) return "";
    const std::string_view rest = Strings.substr(offset);
    return PlainPageName(rest.substr(0, rest.find('\0')));
  }
  return "";
}

bool IsHelpPageFile(std::string_view Name) {
  static const char* const kTypes[] = {".htm", ".html", ".css", ".gif", ".jpg", ".jpeg", ".png", ".bmp"};
  if (Name.empty() || Name.size() > 200 || Name.front() == '.') return false;
  for (char c : Name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
  }
  const size_t dot = Name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string type(Name.substr(dot));
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

std::string HelpPageOpenedText(const std::string& FileName, bool Opened) {
  // What happened first: the name may be longer than the status line.
  return Opened ? "Help page opened in the system's browser: " + FileName
                : "Help page written, but no program is registered to open it: " + FileName;
}

bool IsWebDownloadURL(std::string_view URL) {
  for (char ch : URL) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7F) return false;
  }
  size_t rest = 0;
  if (SameText(URL.substr(0, 7), "http://")) rest = 7;
  else if (SameText(URL.substr(0, 8), "https://")) rest = 8;
  else return false;
  // A host must follow: "http:///x" and "http://" name none.
  return rest < URL.size() && URL[rest] != '/' && URL[rest] != '\\' && URL[rest] != '?' && URL[rest] != '#';
}

std::string NotWebDownloadText(const std::string& URL) {
  return "The download address \"" + URL + "\" is not an http:// or https:// address, so it was not opened.";
}
