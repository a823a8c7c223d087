#include "rtl/Files.h"

#include <cctype>

#include "rtl/Strings.h"

namespace {

#ifdef _WIN32
constexpr std::string_view kDelims = "\\:";
constexpr std::string_view kExtDelims = ".\\:";
bool IsSlash(char c) { return c == '\\'; }
#else
constexpr std::string_view kDelims = "\\:/";
constexpr std::string_view kExtDelims = ".\\:/";
bool IsSlash(char c) { return c == '\\' || c == '/'; }
#endif

}  // namespace

std::string ExtractFilePath(std::string_view FileName) {
  return std::string(FileName.substr(0, static_cast<size_t>(LastDelimiter(kDelims, FileName))));
}

std::string ExtractFileDir(std::string_view FileName) {
  size_t i = static_cast<size_t>(LastDelimiter(kDelims, FileName));
  // Keep the delimiter of a root ("C:\", "\") or after another delimiter.
  if (i > 1 && IsSlash(FileName[i - 1]) && !IsSlash(FileName[i - 2]) && FileName[i - 2] != ':') --i;
  return std::string(FileName.substr(0, i));
}

std::string ExtractFileName(std::string_view FileName) {
  return std::string(FileName.substr(static_cast<size_t>(LastDelimiter(kDelims, FileName))));
}

std::string ExtractFileExt(std::string_view FileName) {
  int i = LastDelimiter(kExtDelims, FileName);
  if (i > 0 && FileName[static_cast<size_t>(i - 1)] == '.') return std::string(FileName.substr(static_cast<size_t>(i - 1)));
  return {};
}

std::string ExtractFileDrive(std::string_view FileName) {
  if (FileName.size() >= 2 && FileName[1] == ':') return std::string(FileName.substr(0, 2));
  if (FileName.size() >= 2 && IsSlash(FileName[0]) && IsSlash(FileName[1])) {
    // "\\server\share": up to the slash after the share name.
    size_t slashes = 0, i = 2;
    for (; i < FileName.size(); ++i)
      if (IsSlash(FileName[i]) && ++slashes == 2) break;
    if (slashes >= 1) return std::string(FileName.substr(0, i));
  }
  return {};
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension) {
  int i = LastDelimiter(kExtDelims, FileName);
  size_t keep = (i > 0 && FileName[static_cast<size_t>(i - 1)] == '.') ? static_cast<size_t>(i - 1) : FileName.size();
  return std::string(FileName.substr(0, keep)) + std::string(Extension);
}

namespace {

// The device a name part stands for ("CON" for "con.txt"), or "".
std::string DeviceNameOf(std::string_view Part) {
  // The system reads the part up to its first dot, blanks at its end left out.
  std::string_view base = Part.substr(0, Part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* d : {"CON", "PRN", "AUX", "NUL"})
    if (upper == d) return upper;
  if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' && upper[3] <= '9')
    return upper;
  return {};
}

}  // namespace

bool ValidFileName(std::string_view FileName, std::string* Why) {
  auto refuse = [Why](std::string Text) {
    if (Why) *Why = std::move(Text);
    return false;
  };
  std::string_view rest = FileName;
  const bool prefixed =
      rest.size() >= 4 && IsSlash(rest[0]) && IsSlash(rest[1]) && (rest[2] == '?' || rest[2] == '.') && IsSlash(rest[3]);
  if (prefixed) rest.remove_prefix(4);
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (rest.size() >= 2 && letter(rest[0]) && rest[1] == ':') rest.remove_prefix(2);
  for (char c : rest)
    if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
      return refuse({});
  if (!prefixed && FileName.size() > MaxFilePath)
    return refuse("The name is longer than " + std::to_string(MaxFilePath) + " characters");
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSlash(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    if (part.size() > MaxFileNamePart)
      return refuse("A part of the name is longer than " + std::to_string(MaxFileNamePart) + " characters");
    const std::string device = DeviceNameOf(part);
    if (!device.empty()) return refuse("\"" + std::string(part) + "\" is a reserved device name (" + device + ")");
    start = end + 1;
  }
  return true;
}

std::string IncludeTrailingBackslash(std::string_view S) {
  std::string r(S);
  if (r.empty() || !IsSlash(r.back())) r.push_back(PathDelim);
  return r;
}

std::string ExcludeTrailingBackslash(std::string_view S) {
  std::string r(S);
  if (!r.empty() && IsSlash(r.back())) r.pop_back();
  return r;
}

std::vector<std::string> ParseCommandLine(std::string_view CommandLine) {
  std::vector<std::string> words;
  auto blank = [](char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; };
  size_t i = 0;
  const size_t n = CommandLine.size();
  for (;;) {
    while (i < n && blank(CommandLine[i])) ++i;
    if (i >= n || CommandLine[i] == 0) break;
    std::string word;
    bool quoted = false;
    while (i < n && CommandLine[i] != 0 && (quoted || !blank(CommandLine[i]))) {
      if (CommandLine[i] == '"') quoted = !quoted;
      else word.push_back(CommandLine[i]);
      ++i;
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool ForceDirectories(const std::string& Dir) {
  std::string d = ExcludeTrailingBackslash(Dir);
  if (d.empty()) return false;
  // A drive ("C:") or a root needs no making.
  if (d.size() < 3 && d.back() == ':') return true;
  if (DirectoryExists(d)) return true;
  std::string parent = ExtractFilePath(d);
  if (parent == d || parent.empty()) return CreateDir(d);
  std::string p = ExcludeTrailingBackslash(parent);
  if (!p.empty() && p != d && !ForceDirectories(parent)) return false;
  return CreateDir(d) || DirectoryExists(d);
}
