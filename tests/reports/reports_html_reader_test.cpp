// The HTML page as a reader sees it: every case of the report table and a
// page of awkward machine texts are written to files and parsed by
// libxml2's HTML parser (xmllint --html), which must report nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "ReportCases.h"
#include "reports/ReportFormats.h"
#include "rtl/Errors.h"
#include "rtl/StringList.h"

namespace {

namespace fs = std::filesystem;

// What xmllint prints about the page (nothing for a clean one), or a note
// when it could not be run.
std::string XmllintHtml(const std::string& Path) {
  const std::string command = "/usr/bin/xmllint --html --noout '" + Path + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return "cannot run " + command;
  std::string out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  const int status = pclose(p);
  if (status != 0 && out.empty()) out = "xmllint failed with status " + std::to_string(status);
  return out;
}

std::string ReadAll(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class HTMLReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists("/usr/bin/xmllint")) << "xmllint is missing: package libxml2-utils (tools/setup.sh)";
    Folder = fs::temp_directory_path() / ("prbw_html_" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

TEST_F(HTMLReader, EveryCaseParsesCleanly) {
  THTMLPageInfo info;
  info.DateTimeText = "12-31-25 23:59:59";
  info.IdText = "Bench <1> & \"lab\"";
  for (const TReportCase& c : ReportCases()) {
    SCOPED_TRACE(c.Name);
    TStringList report;
    for (const std::string& l : c.Lines) report.Add(l);
    const std::string path = (Folder / (std::string(c.Name) + ".htm")).string();
    WriteHTMLPage(report, path, info);
    if (c.Lines.empty()) {
      EXPECT_FALSE(fs::exists(path)) << "an empty report writes no file";
      continue;
    }
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(XmllintHtml(path), "");
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find('\x01'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "</html>\r\n") << "lines end with CR LF";
  }
}

TEST_F(HTMLReader, MachineTextsInTheirCodePage) {
  // Texts as the machine gives them: ANSI bytes above 0x7F, markup, every
  // control byte; the page declares its charset, so they read as written.
  TStringList report;
  report.Add("[Installed Software]");
  report.Add("Caf\xE9 Studio\xAE \x99 2.0 = \"C:\\Program Files\\Caf\xE9\\uninst.exe\" /S <silent>");
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  report.Add("controls=" + controls);
  report.Add("[Window <title> & \"more\"]");
  report.Add("Caption=</td></tr></table><script>alert(1)</script>");
  THTMLPageInfo info;
  info.DateTimeText = "01-01-26 00:00:00";
  const std::string path = (Folder / "machine.htm").string();
  WriteHTMLPage(report, path, info);
  EXPECT_EQ(XmllintHtml(path), "");
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.find("<script>"), std::string::npos);
  EXPECT_NE(text.find("Caf\xE9 Studio\xAE \x99 2.0 "), std::string::npos) << "ANSI bytes are kept as they are";
}

TEST_F(HTMLReader, AnUnwritableFileRaisesAndLeavesNothing) {
  TStringList report;
  report.Add("[CPU]");
  const fs::path missing = Folder / "no" / "such" / "folder" / "r.htm";
  EXPECT_THROW(WriteHTMLPage(report, missing.string(), {}), EFCreateError);
  EXPECT_FALSE(fs::exists(Folder / "no"));
}

}  // namespace
