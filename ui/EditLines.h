// The lines of an edit control's text and back: the memo's and the rich
// edit's Lines share them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines ended by CR LF, LF or CR; a break at the very end starts no line.
inline std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < Text.size()) {
    size_t e = Text.find_first_of("\r\n", i);
    if (e == std::string_view::npos) {
      lines.emplace_back(Text.substr(i));
      break;
    }
    lines.emplace_back(Text.substr(i, e - i));
    if (Text[e] == '\r' && e + 1 < Text.size() && Text[e + 1] == '\n') ++e;
    i = e + 1;
  }
  return lines;
}

// The lines joined by CR LF, the form an edit control holds; SplitLines
// gives them back.
inline std::string JoinLines(const std::vector<std::string>& Lines) {
  size_t size = 0;
  for (const std::string& l : Lines) size += l.size() + 2;
  std::string t;
  t.reserve(size);
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i) t += "\r\n";
    t += Lines[i];
  }
  // An empty last line keeps a break of its own: a break at the very end
  // starts no line, so without it Add("") would add nothing.
  if (!Lines.empty() && Lines.back().empty()) t += "\r\n";
  return t;
}
