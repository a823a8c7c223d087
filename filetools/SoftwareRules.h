// The software search's choices apart from the file system: the drive
// list's roots and the company and description word filters.
#pragma once

#include <string>

// The drive list holds 24 entries, "c" to "z".
inline constexpr int SoftwareDriveCount = 24;
// The root folder of drive entry Index: "c:\" for 0 to "z:\" for 23; ""
// for any other index.
std::string SoftwareSearchRoot(int Index);

// A filter that is on keeps a file only when its word occurs in the
// file's text, case-sensitively; an empty word occurs nowhere.
struct TSoftwareFilter {
  bool CompanyOn = false;
  std::string CompanyWord;
  bool DescriptionOn = false;
  std::string DescriptionWord;
};
bool SoftwareFilterKeeps(const TSoftwareFilter& Filter, const std::string& CompanyName,
                         const std::string& FileDescription);
