// TVersionResource on DLLs of ours built with windres: the fixed
// information always, the strings only from the chosen string table.
#include <gtest/gtest.h>

#include "filetools/VersionResource.h"
#include "rtl/Files.h"

namespace {

using Version::TCharacterSet;
using Version::TLanguage;

std::string Fixture(const char* Name) { return ExtractFilePath(ParamStr(0)) + Name; }

TEST(VersionResource, DriverWithStringsUnderTheDefaultTable) {
  TVersionResource V(nullptr);
  int Changes = 0;
  V.OnChange = [&](TObject*) { ++Changes; };
  V.SetFileName(Fixture("version_e4.dll"));
  EXPECT_EQ(Changes, 1);
  const TVersionInfo& I = V.VersionInfo();
  // The fixed version wins over the FileVersion string; the ProductVersion
  // string replaces the fixed one.
  EXPECT_EQ(I.FileVersion, "5.1.2600.0");
  EXPECT_EQ(I.ProductVersion, "Product 7");
  EXPECT_EQ(I.FileOS, "Windows NT with 32 bit Windows");
  EXPECT_EQ(I.FileType, "Device Driver");
  EXPECT_EQ(I.FileSubType, "Unknown");
  EXPECT_EQ(I.Comment, "A comment");
  EXPECT_EQ(I.CompanyName, "Fixture Company");
  EXPECT_EQ(I.FileDescription, "Fixture driver");
  EXPECT_EQ(I.InternalName, "fixture");
  EXPECT_EQ(I.LegalCopyright, "(c) nobody");
  EXPECT_EQ(I.LegalTradeMarks, "none");
  EXPECT_EQ(I.OriginalFileName, "version_e4.dll");
  EXPECT_EQ(I.PrivateBuild, "private");
  EXPECT_EQ(I.ProductName, "Fixture Product");
  EXPECT_EQ(I.SpecialBuild, "special");

  // Another language: the strings go, the fixed texts stay.
  V.SetLanguage(TLanguage::lnGerman);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(V.VersionInfo().CompanyName, "");
  EXPECT_EQ(V.VersionInfo().ProductVersion, "1.2.3.4");
  EXPECT_EQ(V.VersionInfo().FileVersion, "5.1.2600.0");
}

TEST(VersionResource, StringsUnderCodePage1200OnlyWhenAskedFor) {
  TVersionResource V(nullptr);
  V.SetFileName(Fixture("version_b0.dll"));
  EXPECT_EQ(V.VersionInfo().CompanyName, "");
  EXPECT_EQ(V.VersionInfo().FileVersion, "8.0.0.0");
  EXPECT_EQ(V.VersionInfo().FileType, "Application");
  EXPECT_EQ(V.VersionInfo().FileSubType, "");
  EXPECT_EQ(V.VersionInfo().FileOS, "32 bit Windows");
  V.SetCharacterSet(TCharacterSet::csUnicode);
  EXPECT_EQ(V.VersionInfo().CompanyName, "Unicode Company");
  EXPECT_EQ(V.VersionInfo().ProductVersion, "8.0 text");
}

TEST(VersionResource, FilesWithoutVersionGiveEmptyTexts) {
  for (const std::string& F : {Fixture("version_none.dll"), Fixture("no such file.dll")}) {
    TVersionResource V(nullptr);
    V.SetFileName(Fixture("version_e4.dll"));
    V.SetFileName(F);
    EXPECT_EQ(V.VersionInfo().FileOS, "") << F;
    EXPECT_EQ(V.VersionInfo().FileVersion, "") << F;
    EXPECT_EQ(V.VersionInfo().CompanyName, "") << F;
  }
}

TEST(VersionResource, TablesOfTheFixedTexts) {
  EXPECT_EQ(VersionStringTablePath(TLanguage::lnUSEnglish, TCharacterSet::csMultilingual),
            "\\StringFileInfo\\040904E4\\");
  EXPECT_EQ(VersionStringTablePath(TLanguage::lnSwissFrench, TCharacterSet::csASCII), "\\StringFileInfo\\100C0000\\");
  EXPECT_EQ(static_cast<int>(TLanguage::lnBahasa), 0x421);
  EXPECT_EQ(VersionFileSubTypeText(4, 3), "TrueType");
  EXPECT_EQ(VersionFileSubTypeText(3, 10), "Communications");
  EXPECT_EQ(VersionFileOSText(0x40000), "Windows NT");
  EXPECT_EQ(VersionFileTypeText(6), "Unknown");
}

}  // namespace
