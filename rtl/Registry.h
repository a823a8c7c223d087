// TRegistry and TRegIniFile over the advapi32 registry calls (Windows only).
//
// Key paths are relative to the current key when one is open, else to the
// root key; a leading "\" makes a path start at the root key. Failures of
// opening, creating and deleting are results (false); failures of reading
// and writing values raise ERegistryException.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Object.h"
#include "rtl/win32.h"

class TStrings;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int32_t DataSize = 0;
};

struct TRegKeyInfo {
  int32_t NumSubKeys = 0;
  int32_t MaxSubKeyLen = 0;
  int32_t NumValues = 0;
  int32_t MaxValueLen = 0;
  int32_t MaxDataLen = 0;
  FILETIME FileTime{};
};

class TRegistry : public TObject {
 public:
  // RootKey HKEY_CURRENT_USER, Access KEY_ALL_ACCESS.
  TRegistry();
  explicit TRegistry(REGSAM AAccess);
  ~TRegistry() override;
  PRBW_CLASS(TRegistry)

  HKEY RootKey() const { return FRootKey; }
  // Closes the current key.
  void SetRootKey(HKEY Value);
  REGSAM Access() const { return FAccess; }
  void SetAccess(REGSAM Value) { FAccess = Value; }
  // The open key (nullptr when none) and its path below the root key.
  HKEY CurrentKey() const { return FCurrentKey; }
  const std::string& CurrentPath() const { return FCurrentPath; }

  // Opens Key (creating it and its parents when CanCreate) as the current key.
  bool OpenKey(const std::string& Key, bool CanCreate);
  // Opens with read rights only, trying narrower rights when KEY_READ is
  // refused; Access becomes the rights that worked.
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  // Creates Key without opening it; ERegistryException "Failed to create
  // key %s" when it cannot.
  bool CreateKey(const std::string& Key);
  // Deletes Key with all its subkeys.
  bool DeleteKey(const std::string& Key);
  bool DeleteValue(const std::string& Name);
  bool KeyExists(const std::string& Key);
  bool ValueExists(const std::string& Name);
  bool HasSubKeys();
  bool GetKeyInfo(TRegKeyInfo& Value);
  // Clears Strings, then adds the subkey names / value names of the current key.
  void GetKeyNames(TStrings& Strings);
  void GetValueNames(TStrings& Strings);
  bool GetDataInfo(const std::string& ValueName, TRegDataInfo& Value);
  // Bytes of data, -1 when the value does not exist.
  int32_t GetDataSize(const std::string& ValueName);
  // rdUnknown also when the value does not exist.
  TRegDataType GetDataType(const std::string& ValueName);

  // "" for a missing value or one without data; ERegistryException
  // "Invalid data type for '%s'" when it holds data of another type than
  // REG_SZ or REG_EXPAND_SZ. The text ends at its first NUL.
  std::string ReadString(const std::string& Name);
  // ERegistryException "Invalid data type for '%s'" unless the value is a
  // REG_DWORD (a missing value too).
  int32_t ReadInteger(const std::string& Name);
  bool ReadBool(const std::string& Name);
  // 8-byte REG_BINARY doubles; other values raise as ReadInteger.
  double ReadFloat(const std::string& Name);
  TDateTime ReadDateTime(const std::string& Name);
  // Copies the data of a REG_BINARY (or other non-text, non-DWORD) value
  // into Buffer and returns its size; 0 for a missing value;
  // "Invalid data type for '%s'" when the type differs or BufSize is too small.
  int32_t ReadBinaryData(const std::string& Name, void* Buffer, int32_t BufSize);

  // Failures raise ERegistryException "Failed to set data for '%s'".
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteExpandString(const std::string& Name, const std::string& Value);
  void WriteInteger(const std::string& Name, int32_t Value);
  void WriteBool(const std::string& Name, bool Value);
  void WriteFloat(const std::string& Name, double Value);
  void WriteDateTime(const std::string& Name, TDateTime Value);
  void WriteBinaryData(const std::string& Name, const void* Buffer, int32_t BufSize);

 protected:
  // Opens Key (relative or absolute as above) with Access; nullptr on failure.
  HKEY GetKey(const std::string& Key);
  // For INI-style stores: runs Body with Key (relative or absolute as
  // above, opened with Rights, created first when Create) as the current
  // key; afterwards, also when Body raises, the previous current key is
  // back and Key is closed. An empty Key is the current key itself. False,
  // without running Body, when Key does not open.
  bool InSection(const std::string& Key, REGSAM Rights, bool Create, const std::function<void()>& Body);
  HKEY GetBaseKey(bool Relative) const;
  void ChangeKey(HKEY Value, const std::string& Path);

 private:
  bool GetData(const std::string& Name, void* Buffer, DWORD BufSize, DWORD& Type, DWORD& Size);
  void PutData(const std::string& Name, const void* Buffer, DWORD BufSize, DWORD Type);
  HKEY FRootKey = HKEY_CURRENT_USER;
  HKEY FCurrentKey = nullptr;
  std::string FCurrentPath;
  REGSAM FAccess = KEY_ALL_ACCESS;
};

// A registry key read and written like an INI file: sections are subkeys
// of the key opened at creation, values are stored as text (integers as
// decimal text); a missing section or value gives the default. An empty
// section name means the key itself.
class TRegIniFile : public TRegistry {
 public:
  // Opens (creating) FileName below HKEY_CURRENT_USER.
  explicit TRegIniFile(const std::string& FileName, REGSAM AAccess = KEY_ALL_ACCESS);
  PRBW_CLASS(TRegIniFile)

  const std::string& FileName() const { return FFileName; }
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // A REG_DWORD, or text read as a number; Default when missing or not a number.
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void ReadSection(const std::string& Section, TStrings& Strings);
  void ReadSections(TStrings& Strings);
  void ReadSectionValues(const std::string& Section, TStrings& Strings);
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);
  using TRegistry::DeleteKey;

 private:
  std::string FFileName;
};
