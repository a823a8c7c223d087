#include "rtl/IniFiles.h"

#include <vector>

#include "rtl/Scope.h"
#include "rtl/StringList.h"

namespace {

// A NUL-separated list from a private-profile call that fills Buffer and
// returns Size - 2 when it did not fit.
template <class Call>
std::vector<std::string> ProfileList(Call&& call) {
  std::vector<char> buf(16 * 1024);
  DWORD n;
  for (;;) {
    n = call(buf.data(), static_cast<DWORD>(buf.size()));
    if (n < buf.size() - 2 || buf.size() >= (64u << 20)) break;
    buf.resize(buf.size() * 4);
  }
  std::vector<std::string> items;
  size_t i = 0;
  while (i < n && buf[i]) {
    std::string item(buf.data() + i);
    i += item.size() + 1;
    items.push_back(std::move(item));
  }
  return items;
}


}  // namespace

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char buf[2048];
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buf, sizeof buf,
                                     FileName().c_str());
  return std::string(buf, n);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  if (!WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), FileName().c_str()))
    throw EIniFileException("Unable to write to " + FileName());
}

void TIniFile::ReadSection(const std::string& Section, TStrings& Strings) const {
  std::vector<std::string> keys = ProfileList([&](char* b, DWORD size) {
    return GetPrivateProfileStringA(Section.c_str(), nullptr, nullptr, b, size, FileName().c_str());
  });
  TUpdateScope update(Strings);
  Strings.Clear();
  for (const std::string& k : keys) Strings.Add(k);
}

void TIniFile::ReadSections(TStrings& Strings) const {
  std::vector<std::string> names = ProfileList([&](char* b, DWORD size) {
    return GetPrivateProfileStringA(nullptr, nullptr, nullptr, b, size, FileName().c_str());
  });
  TUpdateScope update(Strings);
  Strings.Clear();
  for (const std::string& s : names) Strings.Add(s);
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings& Strings) const {
  TStringList keys;
  ReadSection(Section, keys);
  TUpdateScope update(Strings);
  Strings.Clear();
  for (int i = 0; i < keys.Count(); ++i) Strings.Add(keys[i] + "=" + ReadString(Section, keys[i], ""));
}

void TIniFile::EraseSection(const std::string& Section) {
  if (!WritePrivateProfileStringA(Section.c_str(), nullptr, nullptr, FileName().c_str()))
    throw EIniFileException("Unable to write to " + FileName());
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), nullptr, FileName().c_str());
}

void TIniFile::UpdateFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, FileName().c_str()); }
