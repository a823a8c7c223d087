#include "filetools/SoftwareRules.h"

std::string SoftwareSearchRoot(int Index) {
  if (Index < 0 || Index >= SoftwareDriveCount) return {};
  return std::string(1, static_cast<char>('c' + Index)) + ":\\";
}

namespace {

bool WordIn(const std::string& Word, const std::string& Text) {
  return !Word.empty() && Text.find(Word) != std::string::npos;
}

}  // namespace

bool SoftwareFilterKeeps(const TSoftwareFilter& Filter, const std::string& CompanyName,
                         const std::string& FileDescription) {
  if (Filter.CompanyOn && !WordIn(Filter.CompanyWord, CompanyName)) return false;
  if (Filter.DescriptionOn && !WordIn(Filter.DescriptionWord, FileDescription)) return false;
  return true;
}
