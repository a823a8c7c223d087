// The reports end to end, as a scheduled task runs them: prbw.exe with
// "/HTMLEXPORT=" and "/CUSTOMREPORT=" and "/AUTOCLOSE" writes the whole
// machine (or the stored custom report) and closes; a job that cannot be
// written closes with exit code 1 and leaves nothing half-written. The
// files stay in PRBW_REPORTS_OUT for the script that runs this test: it
// has xmllint parse the pages and documents of this machine and ssconvert
// read its workbook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"
#include "tests/support/ProgramRun.h"

namespace {

const char* const kCustomKey = "Software\\Brel Software\\Probewise XP\\CustomReport";

using TRun = TProgramRun;

TRun RunProgram(const std::string& Arguments, const std::string& Folder) {
  return RunProgramIn(PRBW_EXE, Arguments, Folder, 180000);
}

bool AnyFile(const std::string& Folder, const char* Pattern) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((Folder + Pattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

std::string ReadAll(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

void StoreCustomReport(const char* Output, bool AllTopics) {
  TRegistry r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  r.DeleteKey(kCustomKey);
  ASSERT_TRUE(r.OpenKey(kCustomKey, true));
  for (int cb : {7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31})
    r.WriteString("bCB" + std::to_string(cb), AllTopics || cb == 9 ? "1" : "0");
  r.WriteString("iOutput", Output);
  r.WriteString("sTitle", "Probewise XP end-to-end");
}

bool SpreadsheetServerRegistered() {
  CLSID id;
  return SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &id));
}

class ReportsEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitialize(nullptr); }
  static void TearDownTestSuite() { CoUninitialize(); }
  void SetUp() override {
    const char* out = std::getenv("PRBW_REPORTS_OUT");
    Folder = out && *out ? out : GetTempPath() + "prbw_reports_e2e";
    if (Folder.back() != '\\' && Folder.back() != '/') Folder += '\\';
    ForceDirectories(Folder);
  }
  void TearDown() override {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kCustomKey);
  }
  // Runs the program in Folder; it must close by itself with ExitCode.
  TRun Run(const std::string& Arguments, DWORD ExitCode) {
    TRun run = RunProgram(Arguments, Folder);
    EXPECT_TRUE(run.Finished) << Arguments << ": the program did not close itself";
    EXPECT_EQ(run.ExitCode, ExitCode) << Arguments;
    EXPECT_FALSE(AnyFile(Folder, "~prbw*")) << Arguments << ": a temporary file stayed behind";
    return run;
  }
  std::string Folder;
};

TEST_F(ReportsEndToEnd, HTMLExportOfTheWholeMachine) {
  Run("/HTMLEXPORT=machine.htm /AUTOCLOSE", 0);
  ASSERT_TRUE(FileExists(Folder + "machine.htm"));
  const std::string page = ReadAll(Folder + "machine.htm");
  for (const char* row : {"<tr><td>CPU</td>", "<tr><td>Operating System</td>", "<tr><td>User Startup</td>"})
    EXPECT_NE(page.find(row), std::string::npos) << row;
  EXPECT_NE(page.find("prbw.exe"), std::string::npos) << "the program saw itself running";
}

TEST_F(ReportsEndToEnd, CustomReportAsXML) {
  StoreCustomReport("3", false);
  Run("/CUSTOMREPORT=custom.xml /AUTOCLOSE", 0);
  ASSERT_TRUE(FileExists(Folder + "custom.xml"));
  const std::string xml = ReadAll(Folder + "custom.xml");
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>", 0), 0u);
  EXPECT_NE(xml.find("<CPU section=\"CPU\">"), std::string::npos);
  EXPECT_NE(xml.find("<CPUCache section=\"CPU Cache\">"), std::string::npos);
  EXPECT_EQ(xml.find("<Memory "), std::string::npos);

  // Every topic of this machine, for the readers.
  StoreCustomReport("3", true);
  Run("/AUTOCLOSE /CUSTOMREPORT=machine.xml", 0);
  ASSERT_TRUE(FileExists(Folder + "machine.xml"));
  const std::string whole = ReadAll(Folder + "machine.xml");
  // (An empty section is one element "<.../>": the prefix has no
  // uninstall entries.)
  for (const char* e : {"<GlobalAtoms section=\"Global Atoms\"", "<DComServers section=\"DCom Servers\"",
                        "<InstalledSoftware section=\"Installed Software\"", "<NTServices section=\"NT Services\""})
    EXPECT_NE(whole.find(e), std::string::npos) << e;
  // Each section's lines in its own element (xmllint checks, see the
  // script): the browser's line in the browser's, nothing but the title
  // outside every section.
  TStringList xpath;
  xpath.Add("count(//data[starts-with(., 'Internet Explorer is')][not(parent::InternetExplorer)])\t0");
  xpath.Add("count(//InternetExplorer/data[starts-with(., 'Internet Explorer is')])\t1");
  xpath.Add("count(/ProbewiseXPReport/data)\t1");
  xpath.SaveToFile(Folder + "machine.xpath");
}

TEST_F(ReportsEndToEnd, CustomReportAsWorkbook) {
  if (!SpreadsheetServerRegistered()) GTEST_SKIP() << "no \"Excel.Application\" registered";
  StoreCustomReport("2", true);
  Run("/CUSTOMREPORT=machine.xls /AUTOCLOSE", 0);
  EXPECT_TRUE(FileExists(Folder + "machine.xls"));
}

TEST_F(ReportsEndToEnd, AJobThatCannotBeWrittenFailsAndLeavesNothing) {
  StoreCustomReport("3", false);
  Run("/HTMLEXPORT=nodir\\r.htm /AUTOCLOSE", 1);
  Run("/AUTOCLOSE /CUSTOMREPORT=" + Folder + "no\\such\\folder\\r.xml", 1);
  EXPECT_FALSE(DirectoryExists(Folder + "nodir"));
  StoreCustomReport("7", false);
  TRun seven = Run("/CUSTOMREPORT=seven.xml /AUTOCLOSE", 1);
  EXPECT_FALSE(FileExists(Folder + "seven.xml"));
  EXPECT_NE(seven.ErrorOutput.find("output 7 is none of"), std::string::npos) << seven.ErrorOutput;
}

// A colon past the drive names a stream of another file, which nobody
// would find: refused as the characters Windows refuses are, by every
// output.
TEST_F(ReportsEndToEnd, ANameWithAColonIsRefusedByEveryOutput) {
  struct Case {
    const char* Output;  // the stored custom report's, or none
    std::string Arguments;
  } cases[] = {
      {nullptr, "/HTMLEXPORT=" + Folder + "colon:x.htm /AUTOCLOSE"},
      {"0", "/AUTOCLOSE /CUSTOMREPORT=" + Folder + "colon:x.txt"},
      {"1", "/CUSTOMREPORT=" + Folder + "colon:x.htm /AUTOCLOSE"},
      {"2", "/CUSTOMREPORT=" + Folder + "colon:x.xls /AUTOCLOSE"},
      {"3", "/CUSTOMREPORT=" + Folder + "colon:x.xml /AUTOCLOSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments);
    if (c.Output) StoreCustomReport(c.Output, false);
    const size_t before = FolderEntries(Folder);
    TRun run = Run(c.Arguments, 1);
    EXPECT_NE(run.ErrorOutput.find(":x."), std::string::npos) << run.ErrorOutput;
    EXPECT_NE(run.ErrorOutput.find("\". Invalid name"), std::string::npos) << run.ErrorOutput;
    EXPECT_EQ(FolderEntries(Folder), before) << "a file was written";
  }
}

TEST_F(ReportsEndToEnd, ACustomReportNeverSavedFailsAndKeepsTheEarlierFile) {
  TRegistry r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  r.DeleteKey(kCustomKey);
  const std::string earlier = "last night's custom report\r\n";
  {
    TFileStream f(Folder + "custom.txt", fmCreate);
    f.WriteBuffer(earlier.data(), earlier.size());
  }
  TRun run = Run("/CUSTOMREPORT=custom.txt /AUTOCLOSE", 1);
  EXPECT_EQ(ReadAll(Folder + "custom.txt"), earlier);
  EXPECT_NE(run.ErrorOutput.find("No custom report is saved"), std::string::npos) << run.ErrorOutput;
  EXPECT_NE(run.ErrorOutput.find("nothing written to \"custom.txt\""), std::string::npos) << run.ErrorOutput;
}

}  // namespace
