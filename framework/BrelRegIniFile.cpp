#include "framework/BrelRegIniFile.h"

#include <vector>

#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/Strings.h"
#include "framework/BrelRegIniText.h"

namespace {

// A value's type and whole data; false when it is missing or cannot be read.
bool ReadRaw(HKEY Key, const std::string& Name, DWORD& Type, std::vector<uint8_t>& Data) {
  DWORD size = 0;
  if (RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, nullptr, &size) != ERROR_SUCCESS) return false;
  // The value may grow between the size query and the read: ask again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    Data.resize(size);
    const LONG rc = RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, Data.empty() ? nullptr : Data.data(), &size);
    if (rc == ERROR_SUCCESS) {
      Data.resize(size);
      return true;
    }
    if (rc != ERROR_MORE_DATA) return false;
  }
  return false;
}

// Writes are silent in both modes: a read-only file loses them as a
// refused registry write does.
template <class F>
void IniWrite(F&& Body) {
  try {
    Body();
  } catch (const EIniFileException&) {
  }
}

}  // namespace

TBrelRegIniFile::TBrelRegIniFile(const std::string& KeyPath, const std::string& IniFileName, bool UseIni,
                                 HKEY RootKey)
    : FKeyPath(KeyPath), FUseIni(UseIni), FIniFileName(IniFileName) {
  if (FUseIni) {
    FIniFileExisted = FileExists(IniFileName);
    FIniFile = std::make_unique<TIniFile>(IniFileName);
    return;
  }
  SetRootKey(RootKey);
  // Only for callers that use the inherited key operations; the section
  // operations open their own keys, so a key made by a write of this same
  // store is seen by its next read.
  OpenKeyReadOnly(KeyPath);
}

TBrelRegIniFile::~TBrelRegIniFile() = default;

std::string TBrelRegIniFile::SectionPath(const std::string& Section) const {
  // Always a path from the root, so the key the constructor opened plays
  // no part.
  return SettingsSectionPath(FKeyPath, Section);
}

bool TBrelRegIniFile::ReadStored(const std::string& Section, const std::string& Ident, DWORD& Type,
                                 std::vector<uint8_t>& Data) {
  bool read = false;
  InSection(SectionPath(Section), KEY_QUERY_VALUE, false, [&] { read = ReadRaw(CurrentKey(), Ident, Type, Data); });
  return read;
}

bool TBrelRegIniFile::ReadValue(const std::string& Section, const std::string& Ident, DWORD& Type,
                                std::vector<uint8_t>& Data) {
  if (!FUseIni) return ReadStored(Section, Ident, Type, Data);
  if (!FIniFileExisted || !FIniFile->ValueExists(Section, Ident)) return false;
  const std::string text = FIniFile->ReadString(Section, Ident, "");
  Type = REG_SZ;
  Data.assign(text.begin(), text.end());
  Data.push_back(0);
  return true;
}

std::string TBrelRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                        const std::string& Default) {
  if (FUseIni) return FIniFileExisted ? FIniFile->ReadString(Section, Ident, Default) : Default;
  std::string result = Default;
  DWORD type;
  std::vector<uint8_t> data;
  // Not text (a hand-edited value): the caller's default, not a failed
  // start-up.
  if (ReadStored(Section, Ident, type, data)) SettingsText(type, data.data(), data.size(), result);
  return result;
}

void TBrelRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  if (FUseIni) {
    if (FIniFileExisted) IniWrite([&] { FIniFile->WriteString(Section, Ident, Value); });
    return;
  }
  InSection(SectionPath(Section), KEY_SET_VALUE, true, [&] {
    try {
      TRegistry::WriteString(Ident, Value);
    } catch (const ERegistryException&) {
      // A refused write is lost, as a section that cannot be created is.
    }
  });
}

int32_t TBrelRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) {
  if (FUseIni) return FIniFileExisted ? FIniFile->ReadInteger(Section, Ident, Default) : Default;
  DWORD type;
  std::vector<uint8_t> data;
  return ReadStored(Section, Ident, type, data) ? SettingsInteger(type, data.data(), data.size(), Default) : Default;
}

void TBrelRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TBrelRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  if (FUseIni) return FIniFileExisted ? FIniFile->ReadBool(Section, Ident, Default) : Default;
  DWORD type;
  std::vector<uint8_t> data;
  return ReadStored(Section, Ident, type, data) ? SettingsBool(type, data.data(), data.size(), Default) : Default;
}

void TBrelRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  if (FUseIni) {
    if (FIniFileExisted) IniWrite([&] { FIniFile->WriteBool(Section, Ident, Value); });
    return;
  }
  WriteString(Section, Ident, Value ? "1" : "0");
}

std::unique_ptr<TBrelRegIniFile> OpenSettingsStore() {
  return std::make_unique<TBrelRegIniFile>(SettingsKeyPath, "", false, HKEY_LOCAL_MACHINE);
}
