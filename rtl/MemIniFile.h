// INI files: the common interface, and an INI file held in memory that
// portable code can read (and the native build fuzz).
//
// TMemIniFile reads "[Section]" lines and "Name=Value" lines below them.
// Section and value names are matched without regard to case; names and
// values are trimmed; blank lines and lines starting with ";" are skipped;
// lines before the first section and lines of no form are ignored; the
// first of two equal names wins. Look-ups by name take constant time, so
// reading a file is linear in its size however many names it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/Object.h"

class TStrings;

PRBW_EXCEPTION(EIniFileException, Exception);

class TCustomIniFile : public TObject {
 public:
  explicit TCustomIniFile(std::string FileName) : FFileName(std::move(FileName)) {}
  PRBW_CLASS(TCustomIniFile)

  const std::string& FileName() const { return FFileName; }

  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const = 0;
  virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) = 0;
  // Decimal, or hexadecimal after "0x"; Default when missing or not a number.
  virtual int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const;
  virtual void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  // ReadInteger with 0 or 1 for Default, non-zero being true.
  virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  // Writes "1" or "0".
  virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  // The value names of Section.
  virtual void ReadSection(const std::string& Section, TStrings& Strings) const = 0;
  virtual void ReadSections(TStrings& Strings) const = 0;
  // "Name=Value" lines of Section.
  virtual void ReadSectionValues(const std::string& Section, TStrings& Strings) const = 0;
  virtual void EraseSection(const std::string& Section) = 0;
  virtual void DeleteKey(const std::string& Section, const std::string& Ident) = 0;
  // Writes pending changes to the file.
  virtual void UpdateFile() = 0;
  virtual bool SectionExists(const std::string& Section) const;
  virtual bool ValueExists(const std::string& Section, const std::string& Ident) const;

 private:
  std::string FFileName;
};

class TMemIniFile : public TCustomIniFile {
 public:
  // Loads FileName when it exists (an empty name: starts empty).
  explicit TMemIniFile(std::string FileName = {});
  ~TMemIniFile() override;
  PRBW_CLASS(TMemIniFile)

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, TStrings& Strings) const override;
  void ReadSections(TStrings& Strings) const override;
  void ReadSectionValues(const std::string& Section, TStrings& Strings) const override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // Saves to FileName (EFCreateError when it cannot be written); no-op
  // without a file name.
  void UpdateFile() override;
  bool SectionExists(const std::string& Section) const override;
  bool ValueExists(const std::string& Section, const std::string& Ident) const override;

  // Replaces the content by the INI text of these lines / of this text.
  void SetStrings(const TStrings& List);
  void SetText(std::string_view Text);
  // The content as INI lines.
  void GetStrings(TStrings& List) const;
  void Clear();

 private:
  // Names hashed and compared without regard to ASCII case.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view Name) const;
  };
  struct TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const;
  };
  // Name to position in the ordered list beside it.
  using TNameIndex = std::unordered_map<std::string, size_t, TNameHash, TNameEqual>;

  struct TEntry {
    std::string Name, Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
    TNameIndex Index;
    TEntry* Find(std::string_view Ident);
    const TEntry* Find(std::string_view Ident) const;
    void Add(std::string Ident, std::string Value);
  };
  TSection* FindSection(std::string_view Name);
  const TSection* FindSection(std::string_view Name) const;
  TSection& AddSection(std::string Name);

  std::vector<TSection> FSections;
  TNameIndex FIndex;
};
