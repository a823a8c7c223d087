// TVersionResource: the version strings and fixed-information texts of an
// executable file, read through the system's version functions. The texts
// and tables here are portable; reading the file needs Windows.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"

namespace Version {

// The language of the string table read; the values are language ids.
enum class TLanguage : uint16_t {
  lnArabic = 0x401, lnBulgarian, lnCatalan, lnTraditionalChinese, lnCzech, lnDanish, lnGerman, lnGreek,
  lnUSEnglish, lnCastilianSpanish, lnFinnish, lnFrench, lnHebrew, lnHungarian, lnIcelandic, lnItalian,
  lnJapanese, lnKorean, lnDutch, lnNorwegianBokmal, lnPolish, lnBrazilianPortuguese, lnRhaetoRomanic,
  lnRomanian, lnRussian, lnCroatoSerbian, lnSlovak, lnAlbanian, lnSwedish, lnThai, lnTurkish, lnUrdu,
  lnBahasa,
  lnSimplifiedChinese = 0x804, lnSwissGerman = 0x807, lnUKEnglish = 0x809, lnMexicanSpanish = 0x80A,
  lnBelgianFrench = 0x80C, lnSwissItalian = 0x810, lnBelgianDutch = 0x813, lnNorwegianNynorsk = 0x814,
  lnPortuguese = 0x816, lnSerboCroatian = 0x81A, lnCanadianFrench = 0xC0C, lnSwissFrench = 0x100C
};

// The code page of the string table read.
enum class TCharacterSet : uint16_t {
  csASCII = 0, csJapan = 932, csKorea = 949, csTaiwan = 950, csUnicode = 1200, csLatin2 = 1250,
  csCyrillic = 1251, csMultilingual = 1252, csGreek = 1253, csTurkish = 1254, csHebrew = 1255, csArabic = 1256
};

}  // namespace Version

class TVersionInfo : public TPersistent {
 public:
  PRBW_CLASS(TVersionInfo)
  void Assign(const TPersistent& Source) override;
  void Clear();

  std::string Comment, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTradeMarks,
      OriginalFileName, PrivateBuild, ProductName, ProductVersion, SpecialBuild, FileOS, FileType, FileSubType;
};

// The fixed-information texts.
std::string VersionFileOSText(uint32_t FileOS);
std::string VersionFileTypeText(uint32_t FileType);
// Empty for types other than drivers (3) and fonts (4).
std::string VersionFileSubTypeText(uint32_t FileType, uint32_t SubType);
// The four 16-bit parts, high word first, joined by ".".
std::string VersionNumberText(uint32_t MS, uint32_t LS);
// "\StringFileInfo\" + language + code page as 8 upper-case hex digits + "\".
std::string VersionStringTablePath(Version::TLanguage Language, Version::TCharacterSet CharacterSet);

// The fields of the fixed file information that the texts come from.
struct TFixedVersion {
  uint32_t FileVersionMS = 0, FileVersionLS = 0, ProductVersionMS = 0, ProductVersionLS = 0;
  uint32_t FileOS = 0, FileType = 0, FileSubtype = 0;
};
// Fills FileVersion, ProductVersion, FileOS, FileType and FileSubType.
void ApplyFixedVersion(const TFixedVersion& Fixed, TVersionInfo& Info);

// The string keys read, in order, and the field each fills.
struct TVersionKey {
  const char* Key;
  std::string TVersionInfo::*Field;
};
extern const TVersionKey VersionStringKeys[11];

class TVersionResource : public TComponent {
 public:
  PRBW_CLASS(TVersionResource)
  // FileName starts as the program's own file, and is read at once.
  explicit TVersionResource(TComponent* AOwner);
  ~TVersionResource() override;

  const std::string& FileName() const { return FFileName; }
  Version::TLanguage Language() const { return FLanguage; }
  Version::TCharacterSet CharacterSet() const { return FCharacterSet; }
  // Each stores the value, reads the file again and fires OnChange.
  void SetFileName(const std::string& Value);
  void SetLanguage(Version::TLanguage Value);
  void SetCharacterSet(Version::TCharacterSet Value);

  // All texts empty for a file without a version resource; the strings
  // empty when the file keeps them under another language or code page.
  const TVersionInfo& VersionInfo() const { return *FVersionInfo; }

  TNotifyEvent OnChange;

 private:
  void Read();
  void Changed();

  std::string FFileName;
  Version::TLanguage FLanguage = Version::TLanguage::lnUSEnglish;
  Version::TCharacterSet FCharacterSet = Version::TCharacterSet::csMultilingual;
  TVersionInfo* FVersionInfo;
};
