// TBrelRegIniFile: the settings store. One registry key read and written
// like an INI file: a section is a subkey directly below the key, a value
// name a REG_SZ value inside it, integers and booleans stored as text.
// Every read gives the caller's default when the section or the value is
// missing or cannot be read as its type (framework/BrelRegIniText.h says how
// a stored value reads); failed writes are silent.
//
// Reads open the section with query rights only, so a user who may not
// write below HKEY_LOCAL_MACHINE still gets the stored settings; only
// writes ask for the rights to create and set.
//
// Each user of a setting makes its own short-lived store for one batch of
// reads or writes (OpenSettingsStore) and frees it at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Registry.h"

class TIniFile;

class TBrelRegIniFile : public TRegistry {
 public:
  // Registry mode (UseIni false): KeyPath below RootKey, opened for
  // reading when it exists (it is created by the first write).
  // INI mode: the operations go to the file IniFileName, and only when it
  // existed when the store was made; otherwise reads give their defaults
  // and writes are dropped.
  TBrelRegIniFile(const std::string& KeyPath, const std::string& IniFileName, bool UseIni, HKEY RootKey);
  ~TBrelRegIniFile() override;
  PRBW_CLASS(TBrelRegIniFile)

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // The text as a whole number (a REG_DWORD value as its number); Default
  // when missing, empty or not a number.
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  // ReadInteger with 0 or 1 for Default: "0" is false, any other number true.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  // "1" or "0".
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // A value as stored, for readers with rules of their own: its registry
  // type and bytes (in INI mode a text, REG_SZ with its closing zero).
  // False when the section or the value is missing or cannot be read.
  bool ReadValue(const std::string& Section, const std::string& Ident, DWORD& Type, std::vector<uint8_t>& Data);

  const std::string& KeyPath() const { return FKeyPath; }
  bool UseIni() const { return FUseIni; }
  const std::string& IniFileName() const { return FIniFileName; }
  bool IniFileExisted() const { return FIniFileExisted; }

 private:
  // The section's key as a path from the root key ("\..."), for InSection.
  std::string SectionPath(const std::string& Section) const;
  // A value's type and bytes; false when the section or the value is
  // missing or cannot be read.
  bool ReadStored(const std::string& Section, const std::string& Ident, DWORD& Type, std::vector<uint8_t>& Data);

  std::unique_ptr<TIniFile> FIniFile;
  std::string FKeyPath;
  bool FUseIni = false;
  std::string FIniFileName;
  bool FIniFileExisted = false;
};

// Where every setting of the program lives.
inline constexpr const char* SettingsKeyPath = "Software\\Brel Software\\Probewise XP";
// A store on HKEY_LOCAL_MACHINE\SettingsKeyPath in registry mode.
std::unique_ptr<TBrelRegIniFile> OpenSettingsStore();
