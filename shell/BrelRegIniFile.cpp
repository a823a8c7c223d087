#include "shell/BrelRegIniFile.h"

#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/Strings.h"

namespace {

std::string WithoutLeadingBackslash(const std::string& Path) {
  return !Path.empty() && Path[0] == '\\' ? Path.substr(1) : Path;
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
  // A section is relative to the store's key; a leading "\" makes it a
  // path below the root key. The result is always a path from the root, so
  // the key the constructor opened plays no part.
  if (!Section.empty() && Section[0] == '\\') return Section;
  std::string path = WithoutLeadingBackslash(FKeyPath);
  if (!Section.empty()) path = path.empty() ? Section : path + "\\" + Section;
  return "\\" + path;
}

std::string TBrelRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                        const std::string& Default) {
  if (FUseIni) return FIniFileExisted ? FIniFile->ReadString(Section, Ident, Default) : Default;
  std::string result = Default;
  InSection(SectionPath(Section), KEY_QUERY_VALUE, false, [&] {
    if (!ValueExists(Ident)) return;
    try {
      result = TRegistry::ReadString(Ident);
    } catch (const ERegistryException&) {
      // Not text (a hand-edited value): the caller's default, not a
      // failed start-up.
      result = Default;
    }
  });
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
  int32_t result = Default;
  InSection(SectionPath(Section), KEY_QUERY_VALUE, false, [&] {
    TRegDataInfo info;
    if (!GetDataInfo(Ident, info)) return;
    try {
      if (info.RegData == rdInteger && info.DataSize == 4) result = TRegistry::ReadInteger(Ident);
      else result = StrToIntDef(TRegistry::ReadString(Ident), Default);
    } catch (const ERegistryException&) {
      result = Default;
    }
  });
  return result;
}

void TBrelRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TBrelRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  if (FUseIni) return FIniFileExisted ? FIniFile->ReadBool(Section, Ident, Default) : Default;
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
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
