#include "rtl/Registry.h"

#include <cstring>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"

namespace {

[[noreturn]] void ReadError(const std::string& Name) {
  throw ERegistryException("Invalid data type for '" + Name + "'");
}

TRegDataType DataTypeOf(DWORD type) {
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

bool IsRelative(const std::string& Key) { return Key.empty() || Key[0] != '\\'; }

// Deletes every subkey of Key, deepest first (RegDeleteKeyA does not on NT).
void DeleteSubtree(HKEY Key) {
  for (;;) {
    char name[256];
    DWORD len = sizeof name;
    // Always the first subkey: each deleted one shifts the rest down.
    if (RegEnumKeyExA(Key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return;
    {
      TOwnedHKEY sub;
      if (RegOpenKeyExA(Key, name, 0, KEY_ALL_ACCESS, sub.Put()) != ERROR_SUCCESS) return;
      DeleteSubtree(sub.Get());
    }
    if (RegDeleteKeyA(Key, name) != ERROR_SUCCESS) return;
  }
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::TRegistry(REGSAM AAccess) : FAccess(AAccess) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY Value) {
  if (Value == FRootKey) return;
  CloseKey();
  FRootKey = Value;
}

void TRegistry::CloseKey() {
  if (FCurrentKey) {
    RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
    FCurrentPath.clear();
  }
}

HKEY TRegistry::GetBaseKey(bool Relative) const {
  return (FCurrentKey && Relative) ? FCurrentKey : FRootKey;
}

void TRegistry::ChangeKey(HKEY Value, const std::string& Path) {
  CloseKey();
  FCurrentKey = Value;
  FCurrentPath = Path;
}

HKEY TRegistry::GetKey(const std::string& Key) {
  std::string s = Key;
  bool relative = IsRelative(s);
  if (!relative) s.erase(0, 1);
  HKEY result = nullptr;
  if (RegOpenKeyExA(GetBaseKey(relative), s.c_str(), 0, FAccess, &result) != ERROR_SUCCESS) return nullptr;
  return result;
}

bool TRegistry::InSection(const std::string& Key, REGSAM Rights, bool Create, const std::function<void()>& Body) {
  if (Key.empty()) {
    Body();
    return true;
  }
  std::string s = Key;
  bool relative = IsRelative(s);
  if (!relative) s.erase(0, 1);
  HKEY opened = nullptr;
  LONG rc = Create ? RegCreateKeyExA(GetBaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Rights,
                                     nullptr, &opened, nullptr)
                   : RegOpenKeyExA(GetBaseKey(relative), s.c_str(), 0, Rights, &opened);
  if (rc != ERROR_SUCCESS) return false;
  TOwnedHKEY key(opened);
  HKEY saved = std::exchange(FCurrentKey, key.Get());
  TScopeGuard restore([&] { FCurrentKey = saved; });
  Body();
  return true;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  std::string s = Key;
  bool relative = IsRelative(s);
  if (!relative) s.erase(0, 1);
  HKEY key = nullptr;
  LONG rc;
  if (!CanCreate || s.empty())
    rc = RegOpenKeyExA(GetBaseKey(relative), s.c_str(), 0, FAccess, &key);
  else
    rc = RegCreateKeyExA(GetBaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr, &key,
                         nullptr);
  if (rc != ERROR_SUCCESS) return false;
  if (FCurrentKey && relative) s = s.empty() ? FCurrentPath : FCurrentPath + "\\" + s;
  ChangeKey(key, s);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  const REGSAM tries[] = {KEY_READ, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, KEY_QUERY_VALUE};
  REGSAM saved = FAccess;
  for (REGSAM access : tries) {
    FAccess = access;
    if (OpenKey(Key, false)) return true;
  }
  FAccess = saved;
  return false;
}

bool TRegistry::CreateKey(const std::string& Key) {
  std::string s = Key;
  bool relative = IsRelative(s);
  if (!relative) s.erase(0, 1);
  TOwnedHKEY key;
  if (RegCreateKeyExA(GetBaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr,
                      key.Put(), nullptr) != ERROR_SUCCESS)
    throw ERegistryException("Failed to create key " + Key);
  return true;
}

bool TRegistry::DeleteKey(const std::string& Key) {
  std::string s = Key;
  bool relative = IsRelative(s);
  if (!relative) s.erase(0, 1);
  // Deleting the base key itself is never meant.
  if (s.empty()) return false;
  HKEY base = GetBaseKey(relative);
  if (TOwnedHKEY key; RegOpenKeyExA(base, s.c_str(), 0, KEY_ALL_ACCESS, key.Put()) == ERROR_SUCCESS)
    DeleteSubtree(key.Get());
  return RegDeleteKeyA(base, s.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const std::string& Name) {
  return RegDeleteValueA(FCurrentKey, Name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::KeyExists(const std::string& Key) {
  REGSAM saved = FAccess;
  FAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
  const TOwnedHKEY key(GetKey(Key));
  FAccess = saved;
  return static_cast<bool>(key);
}

bool TRegistry::ValueExists(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& Value) {
  DWORD subKeys, maxSubKeyLen, values, maxValueLen, maxDataLen;
  FILETIME ft;
  if (RegQueryInfoKeyA(FCurrentKey, nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLen, nullptr, &values,
                       &maxValueLen, &maxDataLen, nullptr, &ft) != ERROR_SUCCESS)
    return false;
  Value.NumSubKeys = static_cast<int32_t>(subKeys);
  Value.MaxSubKeyLen = static_cast<int32_t>(maxSubKeyLen);
  Value.NumValues = static_cast<int32_t>(values);
  Value.MaxValueLen = static_cast<int32_t>(maxValueLen);
  Value.MaxDataLen = static_cast<int32_t>(maxDataLen);
  Value.FileTime = ft;
  return true;
}

bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

void TRegistry::GetKeyNames(TStrings& Strings) {
  Strings.Clear();
  TRegKeyInfo info;
  if (!GetKeyInfo(info)) return;
  std::vector<char> name(static_cast<size_t>(info.MaxSubKeyLen) + 1 > 256 ? static_cast<size_t>(info.MaxSubKeyLen) + 1 : 256);
  for (DWORD i = 0;; ++i) {
    DWORD len = static_cast<DWORD>(name.size());
    LONG rc = RegEnumKeyExA(FCurrentKey, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      name.resize(name.size() * 2);
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    Strings.Add(std::string(name.data(), len));
  }
}

void TRegistry::GetValueNames(TStrings& Strings) {
  Strings.Clear();
  TRegKeyInfo info;
  if (!GetKeyInfo(info)) return;
  std::vector<char> name(static_cast<size_t>(info.MaxValueLen) + 1 > 256 ? static_cast<size_t>(info.MaxValueLen) + 1 : 256);
  for (DWORD i = 0;; ++i) {
    DWORD len = static_cast<DWORD>(name.size());
    LONG rc = RegEnumValueA(FCurrentKey, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      if (name.size() > (1u << 16)) break;
      name.resize(name.size() * 2);
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    Strings.Add(std::string(name.data(), len));
  }
}

bool TRegistry::GetDataInfo(const std::string& ValueName, TRegDataInfo& Value) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(FCurrentKey, ValueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    Value = TRegDataInfo();
    return false;
  }
  Value.RegData = DataTypeOf(type);
  Value.DataSize = static_cast<int32_t>(size);
  return true;
}

int32_t TRegistry::GetDataSize(const std::string& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const std::string& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

bool TRegistry::GetData(const std::string& Name, void* Buffer, DWORD BufSize, DWORD& Type, DWORD& Size) {
  Size = BufSize;
  return RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &Type, static_cast<BYTE*>(Buffer), &Size) ==
         ERROR_SUCCESS;
}

void TRegistry::PutData(const std::string& Name, const void* Buffer, DWORD BufSize, DWORD Type) {
  if (RegSetValueExA(FCurrentKey, Name.c_str(), 0, Type, static_cast<const BYTE*>(Buffer), BufSize) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + Name + "'");
}

std::string TRegistry::ReadString(const std::string& Name) {
  // The value may change between the size query and the read: retry.
  for (int attempt = 0; attempt < 4; ++attempt) {
    TRegDataInfo info;
    if (!GetDataInfo(Name, info) || info.DataSize <= 0) return {};
    if (info.RegData != rdString && info.RegData != rdExpandString) ReadError(Name);
    std::string r(static_cast<size_t>(info.DataSize), '\0');
    DWORD type, size;
    if (!GetData(Name, r.data(), static_cast<DWORD>(r.size()), type, size)) continue;
    if (type != REG_SZ && type != REG_EXPAND_SZ) ReadError(Name);
    r.resize(std::min<size_t>(size, r.size()));
    size_t nul = r.find('\0');
    if (nul != std::string::npos) r.resize(nul);
    return r;
  }
  throw ERegistryException("Failed to get data for '" + Name + "'");
}

int32_t TRegistry::ReadInteger(const std::string& Name) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info) || info.RegData != rdInteger || info.DataSize != 4) ReadError(Name);
  int32_t v = 0;
  DWORD type, size;
  if (!GetData(Name, &v, sizeof v, type, size) || type != REG_DWORD || size != sizeof v) ReadError(Name);
  return v;
}

bool TRegistry::ReadBool(const std::string& Name) { return ReadInteger(Name) != 0; }

double TRegistry::ReadFloat(const std::string& Name) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info) || info.RegData != rdBinary || info.DataSize != 8) ReadError(Name);
  double v = 0;
  DWORD type, size;
  if (!GetData(Name, &v, sizeof v, type, size) || type != REG_BINARY || size != sizeof v) ReadError(Name);
  return v;
}

TDateTime TRegistry::ReadDateTime(const std::string& Name) { return ReadFloat(Name); }

int32_t TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int32_t BufSize) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info)) return 0;
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > BufSize) ReadError(Name);
  DWORD type, size;
  if (!GetData(Name, Buffer, static_cast<DWORD>(BufSize), type, size)) ReadError(Name);
  return static_cast<int32_t>(size);
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  PutData(Name, Value.c_str(), static_cast<DWORD>(Value.size() + 1), REG_SZ);
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  PutData(Name, Value.c_str(), static_cast<DWORD>(Value.size() + 1), REG_EXPAND_SZ);
}

void TRegistry::WriteInteger(const std::string& Name, int32_t Value) { PutData(Name, &Value, sizeof Value, REG_DWORD); }

void TRegistry::WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteFloat(const std::string& Name, double Value) { PutData(Name, &Value, sizeof Value, REG_BINARY); }

void TRegistry::WriteDateTime(const std::string& Name, TDateTime Value) { WriteFloat(Name, Value); }

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int32_t BufSize) {
  if (BufSize < 0) throw ERegistryException("Failed to set data for '" + Name + "'");
  PutData(Name, Buffer, static_cast<DWORD>(BufSize), REG_BINARY);
}

// ---- TRegIniFile -------------------------------------------------------------

TRegIniFile::TRegIniFile(const std::string& FileName, REGSAM AAccess) : TRegistry(AAccess), FFileName(FileName) {
  SetRootKey(HKEY_CURRENT_USER);
  OpenKey(FileName, true);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
  std::string r = Default;
  InSection(Section, Access(), false, [&] {
    if (ValueExists(Ident)) r = TRegistry::ReadString(Ident);
  });
  return r;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  InSection(Section, Access(), true, [&] { TRegistry::WriteString(Ident, Value); });
}

int32_t TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) {
  int32_t r = Default;
  InSection(Section, Access(), false, [&] {
    if (!ValueExists(Ident)) return;
    if (GetDataType(Ident) == rdInteger) r = TRegistry::ReadInteger(Ident);
    else r = StrToIntDef(TRegistry::ReadString(Ident), Default);
  });
  return r;
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& Section, TStrings& Strings) {
  Strings.Clear();
  InSection(Section, Access(), false, [&] { GetValueNames(Strings); });
}

void TRegIniFile::ReadSections(TStrings& Strings) { GetKeyNames(Strings); }

void TRegIniFile::ReadSectionValues(const std::string& Section, TStrings& Strings) {
  Strings.Clear();
  InSection(Section, Access(), false, [&] {
    TStringList names;
    GetValueNames(names);
    for (int i = 0; i < names.Count(); ++i) {
      const std::string name = names[i];
      std::string value;
      if (GetDataType(name) == rdInteger) value = IntToStr(TRegistry::ReadInteger(name));
      else if (GetDataType(name) == rdString || GetDataType(name) == rdExpandString) value = TRegistry::ReadString(name);
      Strings.Add(name + "=" + value);
    }
  });
}

void TRegIniFile::EraseSection(const std::string& Section) { TRegistry::DeleteKey(Section); }

void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  InSection(Section, Access(), false, [&] { DeleteValue(Ident); });
}
