#include "filetools/VersionResource.h"

#include <cstdio>

#include "rtl/Strings.h"

void TVersionInfo::Assign(const TPersistent& Source) {
  if (auto* S = dynamic_cast<const TVersionInfo*>(&Source)) {
    Comment = S->Comment;
    CompanyName = S->CompanyName;
    FileDescription = S->FileDescription;
    FileVersion = S->FileVersion;
    InternalName = S->InternalName;
    LegalCopyright = S->LegalCopyright;
    LegalTradeMarks = S->LegalTradeMarks;
    OriginalFileName = S->OriginalFileName;
    PrivateBuild = S->PrivateBuild;
    ProductName = S->ProductName;
    ProductVersion = S->ProductVersion;
    SpecialBuild = S->SpecialBuild;
    FileOS = S->FileOS;
    FileType = S->FileType;
    FileSubType = S->FileSubType;
    return;
  }
  TPersistent::Assign(Source);
}

void TVersionInfo::Clear() {
  TVersionInfo Empty;
  Assign(Empty);
}

std::string VersionFileOSText(uint32_t FileOS) {
  switch (FileOS) {
    case 1: return "Windows 3.0 or later";
    case 2: return "16 bit OS/2 Presentation Manager";
    case 3: return "32 bit OS/2 Presentation Manager";
    case 4: return "32 bit Windows";
    case 0x10000: return "MS-Dos";
    case 0x10001: return "Windows 3.0 or later with MS-Dos";
    case 0x10004: return "32 bit Windows with MS-Dos";
    case 0x20000: return "16 bit OS/2";
    case 0x20002: return "16 bit OS/2 with Presentation Manager";
    case 0x30000: return "32 bit OS/2";
    case 0x30003: return "32 bit OS/2 with Presentation Manager";
    case 0x40000: return "Windows NT";
    case 0x40004: return "Windows NT with 32 bit Windows";
    default: return "Unknown";
  }
}

std::string VersionFileTypeText(uint32_t FileType) {
  switch (FileType) {
    case 1: return "Application";
    case 2: return "Dynamic-Link Library";
    case 3: return "Device Driver";
    case 4: return "Font";
    case 5: return "Virtual Device Driver";
    case 7: return "Static-Link Library";
    default: return "Unknown";
  }
}

std::string VersionFileSubTypeText(uint32_t FileType, uint32_t SubType) {
  static const char* const Drivers[] = {"Printer", "Keyboard", "Language", "Display", "Mouse",
                                        "Network", "System",   "Installable", "Sound", "Communications"};
  static const char* const Fonts[] = {"Raster", "Vector", "TrueType"};
  if (FileType == 3) return SubType >= 1 && SubType <= 10 ? Drivers[SubType - 1] : "Unknown";
  if (FileType == 4) return SubType >= 1 && SubType <= 3 ? Fonts[SubType - 1] : "Unknown";
  return {};
}

std::string VersionNumberText(uint32_t MS, uint32_t LS) {
  return IntToStr(MS >> 16) + "." + IntToStr(MS & 0xFFFF) + "." + IntToStr(LS >> 16) + "." + IntToStr(LS & 0xFFFF);
}

std::string VersionStringTablePath(Version::TLanguage Language, Version::TCharacterSet CharacterSet) {
  char Buf[40];
  std::snprintf(Buf, sizeof Buf, "\\StringFileInfo\\%04X%04X\\", static_cast<unsigned>(Language),
                static_cast<unsigned>(CharacterSet));
  return Buf;
}

void ApplyFixedVersion(const TFixedVersion& Fixed, TVersionInfo& Info) {
  Info.FileVersion = VersionNumberText(Fixed.FileVersionMS, Fixed.FileVersionLS);
  Info.ProductVersion = VersionNumberText(Fixed.ProductVersionMS, Fixed.ProductVersionLS);
  Info.FileOS = VersionFileOSText(Fixed.FileOS);
  Info.FileType = VersionFileTypeText(Fixed.FileType);
  Info.FileSubType = VersionFileSubTypeText(Fixed.FileType, Fixed.FileSubtype);
}

const TVersionKey VersionStringKeys[11] = {
    {"Comments", &TVersionInfo::Comment},
    {"CompanyName", &TVersionInfo::CompanyName},
    {"FileDescription", &TVersionInfo::FileDescription},
    {"InternalName", &TVersionInfo::InternalName},
    {"LegalCopyright", &TVersionInfo::LegalCopyright},
    {"LegalTradeMarks", &TVersionInfo::LegalTradeMarks},
    {"OriginalFileName", &TVersionInfo::OriginalFileName},
    {"PrivateBuild", &TVersionInfo::PrivateBuild},
    {"ProductName", &TVersionInfo::ProductName},
    {"ProductVersion", &TVersionInfo::ProductVersion},
    {"SpecialBuild", &TVersionInfo::SpecialBuild},
};
