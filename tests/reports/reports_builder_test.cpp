// The report builder and the report views against an engine that has not
// gathered (its sections are fixed), through the test view host: the
// custom report's fixed order, the file dialog of each output and its
// cancel, the busy frame on every path (also when an output fails), the
// HTML page opened in the web view, the text view, the Custom Report view
// with its settings, the report-only sections in their places, and the
// command-line jobs.
#include <gtest/gtest.h>

#include <functional>

#include "MailtoRecorder.h"
#include "reports/CustomReportView.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportViews.h"
#include "reports/TopicOutput.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"

namespace {

const char* const kCustomKey = "Software\\Brel Software\\Probewise XP\\CustomReport";

// What the save dialog was asked, and the answer it gives ("" cancels).
struct TDialogAnswer {
  std::string Answer;
  std::vector<std::string> Filters, FileNames, Exts;
  std::vector<TOpenOptions> Options;
  TFileDialogSink Old;
  TDialogAnswer() {
    Old = SetFileDialogSink([this](TOpenDialog& D, bool Save) {
      EXPECT_TRUE(Save);
      Filters.push_back(D.Filter);
      FileNames.push_back(D.FileName);
      Exts.push_back(D.DefaultExt);
      Options.push_back(D.Options);
      if (Answer.empty()) return false;
      D.FileName = Answer;
      return true;
    });
  }
  ~TDialogAnswer() { SetFileDialogSink(Old); }
};

std::string ReadAll(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

std::vector<std::string> Lines(const TStrings& List) {
  std::vector<std::string> v;
  for (int i = 0; i < List.Count(); ++i) v.push_back(List[i]);
  return v;
}

class ReportBuilderTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 700, 560);
    auto* data = new TPanel(Form);
    data->SetName("DataPanel");
    data->SetParent(Form);
    data->SetAlign(TAlign::alClient);
    for (const char* name : {"GeneralPanel", "WebPanel"}) {
      auto* p = new TPanel(Form);
      p->SetName(name);
      p->SetParent(data);
      p->SetAlign(TAlign::alClient);
    }
    Engine = std::make_unique<TBrelSystemInfo>(nullptr);
    Host.Form = Form;
    Host.EngineObject = Engine.get();
    Host.ReportObject = &Report;
    Host.Shown = ViewNumber(TViewId::CustomReport);
    Views = std::make_unique<TViewRegistry>();
    RegisterReportViews(*Views);
    Views->Install(Host);
    Folder = GetTempPath() + "prbw_builder_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(Folder);
    DeleteCustomSettings();
    Boxes = std::make_unique<TBoxRecorder>();
  }

  void TearDown() override {
    Boxes.reset();
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    ProgressForm->Free();
    DeleteCustomSettings();
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((Folder + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do DeleteFileA((Folder + fd.cFileName).c_str());
      while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(Folder.c_str());
  }

  static void DeleteCustomSettings() {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kCustomKey);
  }
  static void StoreCustomSettings(std::initializer_list<std::pair<const char*, const char*>> Values) {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kCustomKey, true));
    for (const auto& v : Values) r.WriteString(v.first, v.second);
  }
  static std::string StoredValue(const char* Name) {
    TRegistry r(KEY_READ);
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!r.OpenKeyReadOnly(kCustomKey) || !r.ValueExists(Name)) return "<absent>";
    return r.ReadString(Name);
  }

  void Call(const char* Handler) {
    const std::any* found = Form->Handlers().Find(Handler);
    ASSERT_NE(found, nullptr) << Handler;
    (*std::any_cast<TNotifyEvent>(found))(nullptr);
  }
  template <class T>
  T* Ctl(const std::string& Name) {
    auto* c = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }

  // The engine's own sections of the given topics, in the engine's order.
  std::vector<std::string> EngineSections(std::initializer_list<TReportTopic> Topics) {
    TStringList l;
    for (TReportTopic t : Topics) {
      switch (t) {
        case TReportTopic::CPU: Engine->CPU.WriteReport(l); break;
        case TReportTopic::Memory: Engine->Memory.WriteReport(l); break;
        case TReportTopic::Startup: Engine->Startup.WriteReport(l); break;
        default: ADD_FAILURE() << "no engine section in this helper";
      }
    }
    return Lines(l);
  }

  TForm* Form = nullptr;
  std::unique_ptr<TBrelSystemInfo> Engine;
  TTestViewHost Host;
  TStringList Report;
  std::unique_ptr<TViewRegistry> Views;
  std::string Folder;
  std::unique_ptr<TBoxRecorder> Boxes;
};

TEST_F(ReportBuilderTest, CustomReportTitleAndTopicsInTheirFixedOrder) {
  TCustomReportChoice c;
  TStringList r;
  BuildCustomReport(Host, c, r);
  EXPECT_EQ(r.Count(), 0) << "nothing ticked and no title: an empty report";

  c.Title = "Lab PC";
  BuildCustomReport(Host, c, r);
  EXPECT_EQ(Lines(r), (std::vector<std::string>{"Lab PC", ""}));

  // Ticked in any order, added in the report's order.
  r.Clear();
  c.SetTicked(TReportTopic::Startup, true);
  c.SetTicked(TReportTopic::CPU, true);
  c.SetTicked(TReportTopic::Memory, true);
  std::vector<std::string> want = {"Lab PC", ""};
  for (const std::string& l : EngineSections({TReportTopic::CPU, TReportTopic::Memory, TReportTopic::Startup}))
    want.push_back(l);
  BuildCustomReport(Host, c, r);
  EXPECT_EQ(Lines(r), want);

  // Every engine topic ticked is the engine's whole report.
  TCustomReportChoice all;
  for (int i = 0; i < static_cast<int>(TReportTopic::GlobalAtoms); ++i) all.SetTicked(static_cast<TReportTopic>(i), true);
  r.Clear();
  BuildCustomReport(Host, all, r);
  TStringList engine;
  Engine->WriteReport(engine);
  EXPECT_EQ(Lines(r), Lines(engine));
}

TEST_F(ReportBuilderTest, ReportOnlySectionsInTheirPlaces) {
  // Index of each title in Report, which must follow one another from From.
  auto expectInOrder = [](const TStringList& Report, int From, std::vector<std::string> Titles) {
    int at = From - 1;
    for (const std::string& t : Titles) {
      const int i = Report.IndexOf(t);
      EXPECT_GT(i, at) << t << " missing or out of order";
      at = i;
    }
  };

  // All topics: the engine's report, then five of the sections; DCOM
  // servers and hardware ports are not part of it.
  TStringList engine, all;
  Engine->WriteReport(engine);
  WriteAllTopics(Host, all);
  const std::string ie = "[Internet Explorer]";
  ASSERT_GT(all.Count(), engine.Count());
  for (int i = 0; i < engine.Count(); ++i) ASSERT_EQ(all[i], engine[i]) << "line " << i;
  expectInOrder(all, engine.Count(),
                {"[Global Atoms]", "[CMOS Values]", "[Installed Software]", ie, "[NT Services]"});
  EXPECT_EQ(all.IndexOf("[DCom Servers]"), -1);
  EXPECT_EQ(all.IndexOf("[Hardware Ports]"), -1);

  // Custom: every one of the seven, ticked, in the custom report's order.
  TCustomReportChoice c;
  for (TReportTopic t : {TReportTopic::NTServices, TReportTopic::HardwarePorts, TReportTopic::InternetExplorer,
                         TReportTopic::InstalledSoftware, TReportTopic::CMOS, TReportTopic::DComServers,
                         TReportTopic::GlobalAtoms})
    c.SetTicked(t, true);
  TStringList custom;
  BuildCustomReport(Host, c, custom);
  expectInOrder(custom, 0,
                {"[Global Atoms]", "[DCom Servers]", "[CMOS Values]", "[Installed Software]", ie, "[Hardware Ports]",
                 "[NT Services]"});
  EXPECT_EQ(custom.IndexOf("[CPU]"), -1);
  EXPECT_FALSE(Host.Busy) << "the sections frame nothing when the builder calls them";

  // The browser's line, installed or not, lies under its own title in both.
  for (const TStringList* r : {&all, &custom}) {
    int title = -1, line = -1;
    for (int i = 0; i < r->Count(); ++i) {
      if (!(*r)[i].empty() && (*r)[i][0] == '[') title = i;
      if ((*r)[i].rfind("Internet Explorer is ", 0) == 0) {
        line = i;
        break;
      }
    }
    ASSERT_GE(line, 0);
    ASSERT_GE(title, 0);
    EXPECT_EQ((*r)[title], "[Internet Explorer]") << (r == &all ? "all topics" : "custom");
  }
}

TEST_F(ReportBuilderTest, EveryTopicStartsUnderATitleOfItsOwn) {
  // A topic whose first lines came before any title would be filed under
  // the topic before it, in the text and in the XML document.
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    TCustomReportChoice c;
    c.SetTicked(row.Topic, true);
    TStringList r;
    BuildCustomReport(Host, c, r);
    for (int j = 0; j < r.Count(); ++j) {
      if (r[j].empty()) continue;
      EXPECT_TRUE(r[j].front() == '[' && r[j].back() == ']') << row.Caption << " starts with \"" << r[j] << "\"";
      break;
    }
  }
}

TEST_F(ReportBuilderTest, EachFileOutputAsksWithItsOwnExtensionAndACancelChangesNothing) {
  TDialogAnswer dialog;  // cancels
  Report.Add("[Earlier]");
  for (int output : {1, 2, 3}) BuildReport(Host, 0, output);
  EXPECT_EQ(dialog.Filters, (std::vector<std::string>{"HTML files (*.htm)|*.HTM", "EXCEL files (*.xls)|*.XLS",
                                                      "XML files (*.xml)|*.XML"}));
  EXPECT_EQ(dialog.FileNames, (std::vector<std::string>{"prbw.htm", "prbw.xls", "prbw.xml"}));
  EXPECT_EQ(dialog.Exts, (std::vector<std::string>{"htm", "xls", "xml"}));
  for (TOpenOptions o : dialog.Options) EXPECT_EQ(o, ofOverwritePrompt | ofHideReadOnly | ofEnableSizing);
  EXPECT_EQ(Host.BusySets, 0) << "a cancelled dialog never sets the busy flag";
  EXPECT_TRUE(Host.BuiltViews.empty());
  EXPECT_TRUE(Host.Browsed.empty());
  EXPECT_EQ(Report.Count(), 0) << "the report list is emptied first";

  // The text output asks for nothing; an unknown output asks and writes nothing.
  BuildReport(Host, 0, 0);
  BuildReport(Host, 0, 9);
  EXPECT_EQ(dialog.Filters.size(), 3u);
}

TEST_F(ReportBuilderTest, HTMLIsWrittenAndShownInTheWebViewOrTheSystemsBrowser) {
  TDialogAnswer dialog;
  const std::string written = "Report written to " + Folder + "all.htm";
  struct Case {
    const char* Name;
    bool OwnBrowser, BrowserOpens;
    std::vector<int> Built;
    std::string Status;
  } cases[] = {
      {"the program's own web view", true, false, {33}, written},
      // Without one that shows pages the view on screen stays: no empty
      // panel under its title, also where the web view is in the program
      // but the platform lays out no page in it.
      {"the system's browser", false, true, {}, written},
      {"no browser at all", false, false, {}, "Report written, but no program is registered to open it: " + Folder + "all.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Host.ReadyViews = {ViewNumber(TViewId::Web)};
    Host.OwnBrowser = c.OwnBrowser;
    Host.BrowserOpens = c.BrowserOpens;
    Host.Browsed.clear();
    Host.BuiltViews.clear();
    Host.Titles.clear();
    Host.ProgressTexts.clear();
    Host.Status.clear();
    DeleteFileA((Folder + "all.htm").c_str());
    dialog.Answer = Folder + "all.htm";
    BuildReport(Host, 0, 1);
    ASSERT_TRUE(FileExists(dialog.Answer));
    EXPECT_NE(ReadAll(dialog.Answer).find("<tr><td>CPU</td>"), std::string::npos);
    EXPECT_EQ(Host.Browsed, std::vector<std::string>{dialog.Answer});
    EXPECT_EQ(Host.BuiltViews, c.Built);
    EXPECT_EQ(Host.Status[3], c.Status);
    EXPECT_EQ(Host.Titles, std::vector<std::string>{"Building Report"});
    EXPECT_EQ(Host.ProgressTexts, std::vector<std::string>{"generating report topics.."});
    EXPECT_FALSE(Host.Busy);
    EXPECT_FALSE(ProgressForm->Visible());
  }
}

TEST_F(ReportBuilderTest, FileOutputsSayWhereTheyWroteAndAnEmptyReportWritesNothingAndSaysSo) {
  TDialogAnswer dialog;
  const bool spreadsheet = [] {
    CoInitialize(nullptr);
    CLSID id;
    const bool registered = SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &id));
    CoUninitialize();
    return registered;
  }();
  TCustomReportChoice cpu;
  cpu.SetTicked(TReportTopic::CPU, true);
  for (int output : {1, 2, 3}) {
    SCOPED_TRACE(output);
    if (output == 2 && !spreadsheet) continue;
    const std::string file = Folder + "custom." + ReportFileDialog(output)->DefaultExt;
    dialog.Answer = file;
    Host.Status.clear();
    BuildReport(Host, 1, output, cpu);
    ASSERT_TRUE(FileExists(file));
    EXPECT_EQ(Host.Status[3], "Report written to " + file);

    // Nothing ticked and no title: refused, the earlier file kept.
    Host.Status.clear();
    Host.Browsed.clear();
    const std::string before = ReadAll(file);
    try {
      BuildReport(Host, 1, output, TCustomReportChoice{});
      ADD_FAILURE() << "an empty report passed for written";
    } catch (const ECustomReportError& E) {
      EXPECT_NE(std::string(E.what()).find("Nothing was written to \"" + file + "\""), std::string::npos) << E.what();
    }
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(Host.Status[3].empty()) << Host.Status[3];
    EXPECT_TRUE(Host.Browsed.empty());
    EXPECT_FALSE(Host.Busy);
    EXPECT_FALSE(ProgressForm->Visible());
  }
}

TEST_F(ReportBuilderTest, AFailingOutputLeavesNeitherBusyNorProgressBehind) {
  TDialogAnswer dialog;
  dialog.Answer = Folder + "no\\such\\folder\\r.out";
  for (int output : {1, 3}) {
    SCOPED_TRACE(output);
    EXPECT_THROW(BuildReport(Host, 0, output), Exception);
    EXPECT_FALSE(Host.Busy);
    EXPECT_FALSE(ProgressForm->Visible());
    EXPECT_TRUE(Host.BuiltViews.empty());
  }
  // The next request is not blocked.
  dialog.Answer = Folder + "after.xml";
  BuildReport(Host, 0, 3);
  EXPECT_TRUE(FileExists(dialog.Answer));
}

TEST_F(ReportBuilderTest, TextReportFillsTheViewsRichEdit) {
  TView* view = Views->Find(TViewId::TextReport);
  ASSERT_TRUE(view && view->Ready());
  view->Build(Host);
  auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  ASSERT_NE(edit, nullptr);
  view->Fill(Host);
  TStringList shown;
  shown.SetText(edit->Text());
  EXPECT_EQ(Lines(shown), Lines(Report));
  EXPECT_NE(Report.IndexOf("[CPU]"), -1);
  EXPECT_FALSE(Host.Busy);
}

TEST_F(ReportBuilderTest, TheTextReportMailedIsCutToWhatTheShellTakes) {
  // Through the real shell to the recorder as the mail client: a whole
  // report in one URL made the shell overflow and the program die.
  TMailtoRecorder client;
  ASSERT_TRUE(client.Registered);
  TView* view = Views->Find(TViewId::TextReport);
  ASSERT_TRUE(view && view->Ready());
  view->Build(Host);
  auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  ASSERT_NE(edit, nullptr);
  view->Fill(Host);
  TStringList shown;
  shown.SetText(edit->Text());
  // Far past the 990 characters that killed the shell.
  ASSERT_GT(shown.Text().size(), 4000u);

  TTopicSource source;
  source.ViewId = ViewNumber(TViewId::TextReport);
  source.ReportList = &Report;
  source.RichEdit = edit;
  EmailTopic(source);
  const std::vector<std::string> urls = client.Received(1);
  ASSERT_EQ(urls.size(), 1u) << "the mail client was not started";
  const std::string& url = urls[0];
  EXPECT_LE(url.size(), MailtoMaxLength);
  // The report's first lines, as many as fit whole, then the cut line.
  const std::string head = "mailto:?Subject=Probewise%20XP%20System%20Data&body=";
  const std::string cut = PercentEncode(MailtoCutLine) + "%0D%0A";
  ASSERT_EQ(url.rfind(head, 0), 0u) << url;
  ASSERT_GE(url.size(), head.size() + cut.size());
  EXPECT_EQ(url.substr(url.size() - cut.size()), cut);
  std::string first;
  int kept = 0;
  for (; kept < shown.Count(); ++kept) {
    const std::string next = first + PercentEncode(shown[kept]) + "%0D%0A";
    if (head.size() + next.size() + cut.size() > MailtoMaxLength) break;
    first = next;
  }
  EXPECT_GT(kept, 5);
  EXPECT_EQ(url.substr(head.size(), url.size() - head.size() - cut.size()), first);
  EXPECT_TRUE(Boxes->Boxes.empty());
}

TEST_F(ReportBuilderTest, CustomReportViewLoadsSavesAndBuilds) {
  TView* view = Views->Find(TViewId::CustomReport);
  ASSERT_TRUE(view && view->Ready());
  auto* custom = dynamic_cast<TCustomReportView*>(view);
  ASSERT_NE(custom, nullptr);
  auto* title = Ctl<TEdit>("Edit2");
  auto* output = Ctl<TRadioGroup>("RadioGroup1");
  ASSERT_TRUE(title && output);
  EXPECT_EQ(output->Items().Count(), 4);
  EXPECT_EQ(Ctl<TCheckBox>("CheckBox29")->Caption(), "Internet Explorer Settings");

  // Nothing stored: the defaults.
  title->SetText("stale");
  Ctl<TCheckBox>("CheckBox7")->SetChecked(true);
  view->Fill(Host);
  EXPECT_EQ(title->Text(), "");
  EXPECT_FALSE(Ctl<TCheckBox>("CheckBox7")->Checked());
  EXPECT_EQ(output->ItemIndex(), 0);

  // "Save as Default" stores what the controls show.
  title->SetText("Bench <1>");
  Ctl<TCheckBox>("CheckBox9")->SetChecked(true);
  Ctl<TCheckBox>("CheckBox28")->SetChecked(true);
  output->SetItemIndex(3);
  Call("SaveCustomReport");
  EXPECT_EQ(StoredValue("sTitle"), "Bench <1>");
  EXPECT_EQ(StoredValue("bCB9"), "1");
  EXPECT_EQ(StoredValue("bCB28"), "1");
  EXPECT_EQ(StoredValue("bCB7"), "0");
  EXPECT_EQ(StoredValue("iOutput"), "3");

  // Opening the view again drops unsaved changes.
  Ctl<TCheckBox>("CheckBox9")->SetChecked(false);
  view->Fill(Host);
  EXPECT_TRUE(Ctl<TCheckBox>("CheckBox9")->Checked());
  EXPECT_EQ(custom->Choice().Title, "Bench <1>");

  // "Build Report" writes the ticked topics to the chosen output.
  TDialogAnswer dialog;
  dialog.Answer = Folder + "custom.xml";
  Call("BuildReportBtnClick");
  ASSERT_TRUE(FileExists(dialog.Answer));
  const std::string xml = ReadAll(dialog.Answer);
  EXPECT_NE(xml.find("<data item=\"\">Bench &lt;1&gt;</data>"), std::string::npos) << xml.substr(0, 300);
  EXPECT_NE(xml.find("<CPU section=\"CPU\">"), std::string::npos);
  EXPECT_EQ(xml.find("<Memory "), std::string::npos);

  // While a job runs the button is refused; with no output chosen it does nothing.
  dialog.Exts.clear();
  Host.Busy = true;
  Call("BuildReportBtnClick");
  Host.Busy = false;
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  StoreCustomSettings({{"iOutput", "7"}});
  view->Fill(Host);
  EXPECT_EQ(output->ItemIndex(), -1);
  Call("BuildReportBtnClick");
  EXPECT_TRUE(dialog.Exts.empty()) << "no dialog was asked for";
}

TEST_F(ReportBuilderTest, CommandLineJobs) {
  // Relative names are relative to the current folder.
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(Folder.c_str());
  struct TRestore {
    const char* Folder;
    ~TRestore() { SetCurrentDirectoryA(Folder); }
  } restore{previous};

  TextReportJob(Host, "all.txt");
  TStringList engine;
  Engine->WriteReport(engine);
  EXPECT_EQ(Lines(Report), Lines(engine)) << "the engine's sections";
  TStringList saved;
  saved.LoadFromFile(Folder + "all.txt");
  EXPECT_EQ(Lines(saved), Lines(engine));
  EXPECT_EQ(Host.Titles.back(), "Probewise XP Text Report");

  HTMLExportJob(Host, "all.htm");
  EXPECT_TRUE(FileExists(Folder + "all.htm"));
  // The job gathered the moving figures again: the engine's report as it is now.
  engine.Clear();
  Engine->WriteReport(engine);
  EXPECT_EQ(Lines(Report), Lines(engine)) << "the engine's sections, as the text report job";
  EXPECT_EQ(Host.Titles.back(), "Probewise XP HTML Export");
  EXPECT_FALSE(Host.Busy);
  EXPECT_TRUE(Host.Browsed.empty()) << "an unattended job opens nothing";

  StoreCustomSettings({{"bCB9", "1"}, {"iOutput", "3"}, {"sTitle", "Night run"}});
  CustomReportJob(Host, "custom.xml");
  EXPECT_EQ(Host.Titles.back(), "Probewise XP Custom Report");
  ASSERT_TRUE(FileExists(Folder + "custom.xml"));
  EXPECT_NE(ReadAll(Folder + "custom.xml").find("<CPU section=\"CPU\">"), std::string::npos);

  StoreCustomSettings({{"iOutput", "0"}});
  CustomReportJob(Host, "custom.txt");
  TStringList text;
  text.LoadFromFile(Folder + "custom.txt");
  EXPECT_EQ(text[0], "Night run");
  EXPECT_NE(text.IndexOf("[CPU]"), -1);

  // What cannot be written as stored says so and writes nothing; an earlier
  // file of that name stays as it was.
  const std::string earlier = "the earlier report\r\n";
  {
    TFileStream f(Folder + "earlier.txt", fmCreate);
    f.WriteBuffer(earlier.data(), earlier.size());
  }
  struct Case {
    const char* Name;
    std::initializer_list<std::pair<const char*, const char*>> Stored;  // none: no section at all
    std::string File, Said;
  } cases[] = {
      {"no custom report saved", {}, "earlier.txt", "No custom report is saved"},
      {"nothing ticked and no title, as text", {{"iOutput", "0"}, {"bCB9", "0"}}, "earlier.txt", "has no topic and no title"},
      {"nothing ticked and no title, as a page", {{"iOutput", "1"}}, "nothing.htm", "has no topic and no title"},
      {"an output none of the four", {{"iOutput", "7"}, {"bCB9", "1"}}, "seven.out", "output 7 is none of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DeleteCustomSettings();
    if (c.Stored.size()) StoreCustomSettings(c.Stored);
    try {
      CustomReportJob(Host, c.File);
      ADD_FAILURE() << "no error";
    } catch (const ECustomReportError& E) {
      const std::string what = E.what();
      EXPECT_NE(what.find(c.Said), std::string::npos) << what;
      EXPECT_NE(what.find("nothing written to \"" + c.File + "\""), std::string::npos) << what;
    }
    if (c.File == "earlier.txt") {
      EXPECT_EQ(ReadAll(Folder + c.File), earlier);
    } else {
      EXPECT_FALSE(FileExists(Folder + c.File));
    }
    EXPECT_FALSE(Host.Busy);
    EXPECT_FALSE(ProgressForm->Visible());
  }
  EXPECT_THROW(HTMLExportJob(Host, "no\\such\\folder\\x.htm"), EFCreateError);
  EXPECT_FALSE(Host.Busy);
}

TEST_F(ReportBuilderTest, EveryReportTellsTheFiguresOfItsTimeNotThoseOfTheStart) {
  // Figures of long ago: an up time of one second, 1234 bytes of memory, no
  // process running.
  auto makeStale = [this] {
    Engine->Machine.SystemUpTime = 1;
    Engine->Memory.PhysicalTotal = 1234;
    Engine->Processes.Clear();
  };
  makeStale();
  TStringList stale;
  for (TReportTopic t : {TReportTopic::Machine, TReportTopic::Memory, TReportTopic::Processes}) {
    TCustomReportChoice one;
    one.SetTicked(t, true);
    BuildCustomReport(Host, one, stale);
  }
  // The line of Key in its section (CPU has a count of its own).
  auto line = [](const std::vector<std::string>& Report, const std::string& Key) {
    const std::string section = Key == "Count=" ? "[Processes]" : Key == "PhysMemTotal=" ? "[Memory]" : "[Machine]";
    bool in = false;
    for (const std::string& l : Report) {
      if (!l.empty() && l[0] == '[') in = l == section;
      else if (in && l.rfind(Key, 0) == 0) return l;
    }
    return std::string("<no " + Key + ">");
  };
  const std::vector<std::string> staleLines = Lines(stale);
  for (const char* key : {"System Up Time=", "PhysMemTotal=", "Count="})
    ASSERT_NE(line(staleLines, key), "<no " + std::string(key) + ">") << key;

  TDialogAnswer dialog;
  TCustomReportChoice volatileTopics;
  for (TReportTopic t : {TReportTopic::Machine, TReportTopic::Memory, TReportTopic::Processes})
    volatileTopics.SetTicked(t, true);
  auto fileLines = [this](const std::string& Name) {
    TStringList l;
    l.LoadFromFile(Folder + Name);
    return Lines(l);
  };
  struct Case {
    const char* Name;
    std::function<std::vector<std::string>()> Write;  // the lines the report was written from
  } cases[] = {
      {"text report view", [&] { BuildReport(Host, 0, 0); return Lines(Report); }},
      {"HTML", [&] { dialog.Answer = Folder + "r.htm"; BuildReport(Host, 0, 1); return Lines(Report); }},
      {"XML", [&] { dialog.Answer = Folder + "r.xml"; BuildReport(Host, 0, 3); return Lines(Report); }},
      {"custom report", [&] { BuildReport(Host, 1, 0, volatileTopics); return Lines(Report); }},
      {"/TEXTREPORT=", [&] { TextReportJob(Host, Folder + "r.txt"); return fileLines("r.txt"); }},
      {"/HTMLEXPORT=", [&] { HTMLExportJob(Host, Folder + "r.htm"); return Lines(Report); }},
      {"/CUSTOMREPORT=", [&] {
         StoreCustomSettings({{"bCB7", "1"}, {"bCB10", "1"}, {"bCB22", "1"}, {"iOutput", "0"}});
         CustomReportJob(Host, Folder + "c.txt");
         return fileLines("c.txt");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    makeStale();
    const std::vector<std::string> written = c.Write();
    for (const char* key : {"System Up Time=", "PhysMemTotal=", "Count="}) {
      EXPECT_NE(line(written, key), "<no " + std::string(key) + ">") << key;
      EXPECT_NE(line(written, key), line(staleLines, key));
    }
    // This test is among the processes now running.
    bool self = false;
    for (const std::string& l : written) self = self || l.find("reports_builder_test") != std::string::npos;
    EXPECT_TRUE(self);
  }
}

}  // namespace
