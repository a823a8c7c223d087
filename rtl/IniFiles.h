// TIniFile over the private-profile calls (Windows only). A file name
// without a folder means a file in the Windows folder, as the system reads
// WIN.INI. Writes that the system refuses raise EIniFileException
// "Unable to write to %s".
#pragma once

#include "rtl/MemIniFile.h"
#include "rtl/win32.h"

class TIniFile : public TCustomIniFile {
 public:
  explicit TIniFile(std::string FileName) : TCustomIniFile(std::move(FileName)) {}
  ~TIniFile() override;
  PRBW_CLASS(TIniFile)

  // Values longer than 2047 characters are cut, as the system call returns them.
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, TStrings& Strings) const override;
  void ReadSections(TStrings& Strings) const override;
  void ReadSectionValues(const std::string& Section, TStrings& Strings) const override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // Flushes the system's cached copy of the file.
  void UpdateFile() override;
};
