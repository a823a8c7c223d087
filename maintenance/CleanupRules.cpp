#include "maintenance/CleanupRules.h"

#include <cctype>
#include <cmath>

#include "rtl/Strings.h"

int64_t CleanupAgeDays(TDateTime Today, TDateTime LastAccess) {
  return static_cast<int64_t>(std::fabs(std::floor(Today) - LastAccess));
}

namespace {

// The extension from the last "." on, upper-cased; "" without a dot.
std::string UpperExtension(std::string_view Name) {
  const size_t dot = Name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return UpperCase(Name.substr(dot));
}

}  // namespace

bool MatchesCleanupType(std::string_view LongName, std::string_view TypeEntry) {
  if (TypeEntry.empty()) return false;
  return UpperExtension(LongName) == "." + UpperCase(TypeEntry.substr(0, 3));
}

bool MatchesCleanupName(std::string_view LongName, std::string_view NameEntry) {
  return !NameEntry.empty() && SameText(LongName, NameEntry);
}

bool IsCleanupCandidate(const TCleanupOptions& Options, std::string_view LongName, int64_t AgeDays) {
  if (Options.OldFiles && AgeDays >= Options.OldFileDays) return true;
  if (Options.MatchTypes)
    for (const std::string& t : Options.Types)
      if (MatchesCleanupType(LongName, t)) return true;
  if (Options.MatchNames)
    for (const std::string& n : Options.Names)
      if (MatchesCleanupName(LongName, n)) return true;
  return false;
}

TCleanupPlace CleanupPlaceOf(std::string_view FolderText) {
  if (FolderText == CleanupCacheText) return TCleanupPlace::WebCache;
  if (FolderText == CleanupCookiesText) return TCleanupPlace::WebCookies;
  if (FolderText == CleanupTempText) return TCleanupPlace::TempFolder;
  return TCleanupPlace::None;
}

bool IsCacheEntryCaption(std::string_view Caption) {
  const std::string up = UpperCase(Caption.substr(0, 7));
  return up.starts_with("FTP:/") || up.starts_with("HTTP:/") || up.starts_with("HTTPS:/") ||
         up.starts_with("COOKIE:");
}

const std::vector<std::string>& DefaultCleanupTypes() {
  static const std::vector<std::string> types = {
      "chk - lost cluster file",       "_dd - lost cluster file",       "--- - setup temp file",
      "bak - backup file",             "tmp - temporary file",          "??$ - temporary file",
      "log - log file",                "old - backup file",             "bsc - visual studio temp file",
      "ilk - visual studio temp file", "pch - visual studio temp file", "ilc - borland temp file",
      "ild - borland temp file",       "ilf - borland temp file",       "ils - borland temp file",
      "tds - borland temp file",       "gid - help temp file",          "fts - help temp file",
      "ftg - help temp file"};
  return types;
}

const std::vector<std::string>& DefaultCleanupNames() {
  static const std::vector<std::string> names = {"mscreate.dir", "bootlog.prv"};
  return names;
}

const std::vector<TCleanupFolderRow>& DefaultCleanupFolders() {
  static const std::vector<TCleanupFolderRow> folders = {
      {"15", CleanupCacheText}, {"30", CleanupCookiesText}, {"30", CleanupTempText}};
  return folders;
}

std::vector<std::string> ReadCleanupList(const TSettingReader& Read, const std::string& Prefix) {
  std::vector<std::string> out;
  for (int n = 0; n < 256; ++n) {
    std::string v = Read(Prefix + IntToStr(n));
    if (v.empty()) break;
    out.push_back(std::move(v));
  }
  return out;
}

std::string CleanupSummaryText(uint32_t FileCount, uint64_t TotalBytes) {
  return IntToStr(FileCount) + " files = " + IntToStr(TotalBytes) + " bytes";
}

std::string CheckedReferencePath(std::string_view Text) {
  if (Text.size() < 3) return {};
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[0])));
  if (drive < 'C' || drive > 'Z' || Text[1] != ':' || Text[2] != '\\') return {};
  // Command lines, lists, quoted paths and paths still to be expanded are
  // no plain file names.
  if (Text.find_first_of(";, \"%\t") != std::string_view::npos) return {};
  std::string path(Text);
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  // The root of a fixed disk exists.
  if (path.size() == 3) return {};
  return path;
}

bool IsValidFileReference(std::string_view KeyName, std::string_view Text, const TReferenceProbe& Probe) {
  if (KeyName.empty()) return true;
  const std::string path = CheckedReferencePath(Text);
  if (path.empty()) return true;
  if (!Probe.IsFixedDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))))) return true;
  if (Probe.KindOf(path) != TPathKind::None) return true;
  // The nearest part that exists decides: a file means the rest lies
  // inside it (a type library's resource index); a folder means the name
  // below it is missing.
  for (size_t cut = path.rfind('\\'); cut > 2; cut = path.rfind('\\', cut - 1)) {
    const TPathKind kind = Probe.KindOf(path.substr(0, cut));
    if (kind == TPathKind::File) return true;
    if (kind == TPathKind::Folder) return false;
  }
  return false;  // nothing below the drive's root
}

std::string MakeAbsoluteKeyPath(std::string_view Path) {
  if (!Path.empty() && Path[0] == '\\') return std::string(Path);
  return "\\" + std::string(Path);
}

bool IsRegistryRootName(std::string_view Name) {
  return Name == "HKEY_CURRENT_USER" || Name == "HKEY_USERS" || Name == "HKEY_LOCAL_MACHINE" ||
         Name == "HKEY_CLASSES_ROOT" || Name == "HKEY_CURRENT_CONFIG";
}

bool ParseRegistryRowCaption(std::string_view Caption, std::string& RootName, std::string& KeyPath) {
  const size_t colon = Caption.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view root = Caption.substr(0, colon);
  if (!IsRegistryRootName(root)) return false;
  // The path begins two characters after the colon (": ").
  const std::string_view rest = colon + 2 <= Caption.size() ? Caption.substr(colon + 2) : std::string_view();
  RootName = std::string(root);
  KeyPath = MakeAbsoluteKeyPath(rest);
  return true;
}
