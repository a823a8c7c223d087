#include "nettools/PageTitle.h"

#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

std::string HTMLTitleOfText(std::string_view Head) {
  const std::string lower = LowerCase(Head);
  const size_t open = lower.find("<title>");
  if (open == std::string::npos) return "Untitled";
  const size_t start = open + 7;
  const size_t close = lower.find("</title>");
  // A closing tag before the opening one leaves nothing between them.
  const size_t end = close == std::string::npos ? open + 25 : close;
  std::string title = end > start && start < Head.size() ? std::string(Head.substr(start, end - start)) : std::string();
  if (Trim(title).empty()) return "Untitled";
  return title;
}

std::string ReadFirstLinesJoined(const std::string& FileName, int Count) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  std::string joined;
  int lines = 0;
  bool afterCR = false;
  char buffer[16384];
  // Line breaks as the string lists take them: CR, LF or CR LF.
  while (lines < Count) {
    const int64_t got = file.Read(buffer, sizeof buffer);
    if (got <= 0) break;
    for (int64_t i = 0; i < got && lines < Count; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        if (!afterCR) ++lines;
        afterCR = false;
      } else if (c == '\r') {
        ++lines;
        afterCR = true;
      } else {
        afterCR = false;
        joined.push_back(c);
      }
    }
  }
  return joined;
}

std::string GetHTMLTitle(const std::string& FileName) {
  if (!FileExists(FileName)) return "File Not Found";
  return HTMLTitleOfText(ReadFirstLinesJoined(FileName, 9));
}

namespace {

bool WebPageExtension(std::string_view Name) {
  const size_t dot = Name.find_last_of(".\\:");
  if (dot == std::string_view::npos || Name[dot] != '.') return false;
  const std::string ext = UpperCase(Name.substr(dot));
  return ext == ".HTM" || ext == ".HTML";
}

}  // namespace

bool IsWebPageName(std::string_view ShortName, std::string_view LongName) {
  return WebPageExtension(ShortName) || WebPageExtension(LongName);
}

std::string WebPagePath(std::string_view Folder, std::string_view Name) {
  std::string path(Folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path.append(Name);
}
