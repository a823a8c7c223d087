// The main window's commands on the topic on screen: save, copy, print and
// mail, with a list view, a rich edit and an engine section as sources.
// Mail goes to a recorder of ours registered as the prefix's "mailto"
// handler, through the shell as a real client would be started.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "MailtoRecorder.h"
#include "services/print/PrintSetup.h"
#include "reports/TopicOutput.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Timer.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "tests/support/UITestSupport.h"

namespace {

std::string ReadFile(const std::string& Name) {
  std::ifstream f(Name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Here() { return ExtractFilePath(Application->ExeName()); }

class TopicTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Form.reset(new TForm(nullptr));
    Form->SetBounds(0, 0, 400, 300);
    List = new TListView(Form.get());
    List->SetParent(Form.get());
    List->SetViewStyle(TViewStyle::vsReport);
    Rich = new TRichEdit(Form.get());
    Rich->SetParent(Form.get());
    FOldFile = SetFileDialogSink([this](TOpenDialog& D, bool Save) {
      ++FileDialogs;
      // A save dialog asks before it replaces a file.
      EXPECT_TRUE(Save && (D.Options & ofOverwritePrompt)) << D.Options;
      D.FileName = SaveAs;
      return !SaveAs.empty();
    });
    Source.ReportList = &Report;
    Source.List = List;
    Source.RichEdit = Rich;
    Source.Title = "Topic";
  }
  void TearDown() override {
    SetFileDialogSink(FOldFile);
    Form->Free();
    Form.release();
  }
  void Columns(int N) {
    for (int i = 0; i < N; ++i) List->Columns().Add();
  }
  void Row(const std::string& Caption, std::vector<std::string> SubItems) {
    TListItem* item = List->Items().Add();
    item->SetCaption(Caption);
    for (const auto& s : SubItems) item->SubItems().Add(s);
  }

  std::unique_ptr<TForm> Form;
  TListView* List = nullptr;
  TRichEdit* Rich = nullptr;
  TStringList Report;
  TTopicSource Source;
  TBoxRecorder Recorder;
  std::vector<std::string> Boxes() const { return Recorder.Texts(); }
  std::string SaveAs;
  int FileDialogs = 0;

 private:
  TFileDialogSink FOldFile;
};

}  // namespace

TEST_F(TopicTest, SaveCurrentTopicBySource) {
  Columns(3);
  Row("Drive", {"C:", "NTFS"});
  Row("Short", {"only"});  // fewer sub-items than columns
  Rich->Lines().Add("rich one");
  Rich->Lines().Add("rich two");
  struct {
    const char* Name;
    int View;
    bool EmptyList;
    const char* Expected;  // nullptr: no file
    const char* Refusal;
  } cases[] = {
      {"list view", 15, false, "Drive : C: = NTFS\r\nShort : only = \r\n", nullptr},
      {"empty list", 15, true, "", nullptr},
      {"rich edit", 23, false, "rich one\r\nrich two\r\n", nullptr},
      {"windows list", 16, false, nullptr, "This topic can not be saved as text.."},
  };
  for (const auto& c : cases) {
    Recorder.Boxes.clear();
    if (c.EmptyList) List->Items().Clear();
    SaveAs = Here() + "topic.txt";
    DeleteFile(SaveAs);
    Source.ViewId = c.View;
    const std::string written = SaveCurrentTopic(Source);
    // The caller names the file written on the status line.
    EXPECT_EQ(written, c.Expected ? SaveAs : "") << c.Name;
    if (c.Expected) {
      ASSERT_TRUE(FileExists(SaveAs)) << c.Name;
      EXPECT_EQ(ReadFile(SaveAs), c.Expected) << c.Name;
      EXPECT_TRUE(Boxes().empty()) << c.Name;
    } else {
      EXPECT_FALSE(FileExists(SaveAs)) << c.Name;
      ASSERT_EQ(Boxes().size(), 1u) << c.Name;
      EXPECT_EQ(Boxes()[0], c.Refusal) << c.Name;
    }
  }
  // Cancelling the dialog writes nothing.
  SaveAs.clear();
  Source.ViewId = 23;
  EXPECT_EQ(SaveCurrentTopic(Source), "");
  EXPECT_FALSE(FileExists(Here() + "topic.txt") && ReadFile(Here() + "topic.txt") != "rich one\r\nrich two\r\n");
  // A read-only file is refused by name and keeps what it held.
  SaveAs = Here() + "readonly.txt";
  {
    std::ofstream(SaveAs, std::ios::binary) << "earlier";
  }
  SetFileAttributesA(SaveAs.c_str(), FILE_ATTRIBUTE_READONLY);
  try {
    SaveCurrentTopic(Source);
    ADD_FAILURE() << "saved over a read-only file";
  } catch (const EFCreateError& E) {
    EXPECT_NE(std::string(E.what()).find("readonly.txt"), std::string::npos) << E.what();
  }
  SetFileAttributesA(SaveAs.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile(SaveAs), "earlier");
  DeleteFile(SaveAs);
}

TEST_F(TopicTest, EngineSectionsReplaceTheReportList) {
  TBrelSystemInfo engine(nullptr);
  engine.Printers.GetInfo();
  Source.Engine = &engine;
  Source.ViewId = 9;
  TStringList expected;
  engine.Printers.WriteReport(expected);
  ASSERT_GT(expected.Count(), 0);
  // A full report built earlier does not leak into the topic.
  Report.Add("[Earlier]");
  Report.Add("junk=1");
  CopyTopicToClipboard(Source);
  EXPECT_EQ(Report.Text(), expected.Text());
  EXPECT_EQ(Clipboard().AsText(), expected.Text());
  SaveAs = Here() + "printers.txt";
  SaveCurrentTopic(Source);
  EXPECT_EQ(ReadFile(SaveAs), expected.Text());
  // The PDF queue of the test run is one of this machine's printers.
  if (const char* queue = std::getenv("PRBW_PRINTER")) {
    EXPECT_NE(expected.Text().find(queue), std::string::npos);
  }
}

TEST_F(TopicTest, EngineTopicsAreWrittenWithTheFiguresOfTheirTime) {
  // Figures of long ago, as if gathered at a start long past: an up time
  // of one second, 1234 bytes of memory, no process running.
  TBrelSystemInfo engine(nullptr);
  auto makeStale = [&engine] {
    engine.Machine.SystemUpTime = 1;
    engine.Memory.PhysicalTotal = 1234;
    engine.Processes.Clear();
  };
  struct TTopic {
    int View;
    const char* Section;
    const char* Key;
  } topics[] = {{0, "[Machine]", "System Up Time="}, {3, "[Memory]", "PhysMemTotal="}, {13, "[Processes]", "Count="}};
  // The line of Key in its section (all topics: the CPU has a count too).
  auto value = [](const std::string& Text, const TTopic& T) {
    const size_t section = Text.find(std::string(T.Section) + "\r\n");
    const size_t at = section == std::string::npos ? section : Text.find(std::string("\n") + T.Key, section);
    return at == std::string::npos ? std::string("<none>") : Text.substr(at + 1, Text.find('\r', at + 1) - at - 1);
  };
  Source.Engine = &engine;
  SaveAs = Here() + "engine.txt";
  struct Case {
    const char* Name;
    std::function<std::string()> Write;  // the text written
  } cases[] = {
      {"save", [&] { SaveCurrentTopic(Source); return ReadFile(SaveAs); }},
      {"save all topics", [&] { SaveAllTopics(engine, Report); return ReadFile(SaveAs); }},
      {"copy", [&] { CopyTopicToClipboard(Source); return Clipboard().AsText(); }},
      {"mail", [&] {
         std::string url;
         SetUrlOpener([&url](const std::string& Url) {
           url = Url;
           return true;
         });
         EmailTopic(Source);
         SetUrlOpener(nullptr);
         return Report.Text();
       }},
      {"print", [&] {
         // The print setup form, cancelled once it shows.
         TTimer cancel(nullptr);
         cancel.SetInterval(30);
         cancel.SetOnTimer([&cancel](TObject*) {
           cancel.SetEnabled(false);
           for (int i = 0; i < Screen->FormCount(); ++i)
             if (auto* setup = dynamic_cast<TPrintSetup*>(Screen->Forms(i))) setup->SetModalResult(mrCancel);
         });
         PrintTopic(Source);
         return Report.Text();
       }},
  };
  for (const TTopic& t : topics) {
    Source.ViewId = t.View;
    makeStale();
    Report.Clear();
    WriteEngineSection(engine, t.View, Report);
    const std::string stale = value(Report.Text(), t);
    ASSERT_NE(stale, "<none>") << t.Key;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " of view " + std::to_string(t.View));
      makeStale();
      const std::string now = value(c.Write(), t);
      EXPECT_NE(now, "<none>");
      EXPECT_NE(now, stale);
    }
  }
  EXPECT_TRUE(Boxes().empty());
  DeleteFile(SaveAs);
}

TEST_F(TopicTest, CopyTakesTheListOrOnlyTheRichEditSelection) {
  Columns(2);
  Row("CPU", {"Intel"});
  Row("Speed", {"2 GHz"});
  Source.ViewId = 20;
  CopyTopicToClipboard(Source);
  EXPECT_EQ(Clipboard().AsText(), "CPU : Intel\r\nSpeed : 2 GHz\r\n");
  Rich->SetText("first line\r\nsecond line");
  Form->Show();
  Rich->SetSelStart(6);
  Rich->SetSelLength(4);
  Source.ViewId = 26;
  CopyTopicToClipboard(Source);
  EXPECT_EQ(Clipboard().AsText(), "line");
  Source.ViewId = 16;
  CopyTopicToClipboard(Source);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Unable to save this data to the clipboard");
}

TEST_F(TopicTest, PrintRefusesViewsWithoutAPrintObject) {
  Source.ViewId = 16;
  PrintTopic(Source);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "This information does not have a print object");
  Source.ViewId = 49;  // saved and copied, but not printed or mailed
  EmailTopic(Source);
  EXPECT_EQ(Boxes().back(), "This information does not have a mail object");
}

class MailTest : public TopicTest {
 protected:
  void SetUp() override {
    TopicTest::SetUp();
    Client = std::make_unique<TMailtoRecorder>();
    ASSERT_TRUE(Client->Registered);
  }
  void TearDown() override {
    Client.reset();
    SetUrlOpener(nullptr);
    TopicTest::TearDown();
  }
  std::vector<std::string> Received(size_t Count) { return Client->Received(Count); }
  std::unique_ptr<TMailtoRecorder> Client;
};

TEST_F(MailTest, TheClientGetsTheEncodedUrl) {
  Columns(2);
  Row("Name", {"a&b c"});
  Row("Path", {"C:\\x=1"});
  Source.ViewId = 15;
  EmailTopic(Source);
  const auto urls = Received(1);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0],
            "mailto:?Subject=Probewise%20XP%20System%20Data&body=Name%20%3A%20a%26b%20c%0D%0APath%20%3A%20C%3A%5Cx%3D1%0D%0A");
  EXPECT_TRUE(Boxes().empty());
  // An empty list still opens a message, with an empty body.
  List->Items().Clear();
  EmailTopic(Source);
  const auto more = Received(2);
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[1], "mailto:?Subject=Probewise%20XP%20System%20Data&body=");
}

TEST_F(MailTest, AClientThatRefusesTheLinesGetsThemAsAnAttachment) {
  std::vector<std::string> opened;
  int refuse = 1;
  SetUrlOpener([&](const std::string& Url) {
    opened.push_back(Url);
    return static_cast<int>(opened.size()) > refuse;
  });
  TStringList lines;
  lines.Add("line one");
  lines.Add("line two");
  const std::string report = Here() + "report.txt";
  DeleteFile(report);
  MailReport("", "S", "", "", "", &lines, nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "mailto:?Subject=S&body=line%20one%0D%0Aline%20two%0D%0A");
  EXPECT_EQ(opened[1], "mailto:?Subject=S&attach=" + PercentEncode("\"" + report + "\""));
  EXPECT_EQ(ReadFile(report), "line one\r\nline two\r\n");
  EXPECT_TRUE(Boxes().empty());
  // Without lines the attachment is an empty report, not a file error.
  opened.clear();
  MailReport(SupportMailAddress, "User Query", "", "", "", nullptr, nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(ReadFile(report), "");
  // A body past the limit: the URL the client gets is cut to it, and the
  // attachment (after a client that refused it) holds every line.
  opened.clear();
  TStringList many;
  for (int i = 0; i < 300; ++i) many.Add("line " + std::to_string(i) + " of a long topic");
  MailReport("", "S", "", "", "", &many, nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_LE(opened[0].size(), MailtoMaxLength);
  EXPECT_NE(opened[0].find(PercentEncode(MailtoCutLine)), std::string::npos);
  EXPECT_EQ(opened[1], "mailto:?Subject=S&attach=" + PercentEncode("\"" + report + "\""));
  EXPECT_EQ(ReadFile(report), many.Text());
  EXPECT_TRUE(Boxes().empty());
  // When neither works the user is told.
  opened.clear();
  refuse = 2;
  MailReport("", "S", "", "", "", &lines, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Unable to invoke your default EMail client..");
}
