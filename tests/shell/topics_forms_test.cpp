// The detail dialog, the options form, the edit form, the help chooser with
// the context help, and the about box, under Wine. Modal forms are driven
// by a one-shot timer that acts while their loop runs.
#include <gtest/gtest.h>

#include <map>

#include "rtl/Registry.h"
#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "shell/AboutForm.h"
#include "framework/BrelRegIniFile.h"
#include "shell/ConfigForm.h"
#include "shell/DetailDialog.h"
#include "framework/EditForm.h"
#include "shell/Help.h"
#include "shell/HelpForms.h"
#include "shell/ShellText.h"
#include "rtl/Files.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

#include <htmlhelp.h>

namespace {

using AboutForm = TUIClassesTest;
using ContextHelpTest = TUIClassesTest;
using DetailDialog = TUIClassesTest;
using EditForm = TUIClassesTest;

template <class T>
struct TFree {
  void operator()(T* f) const { f->Free(); }
};
template <class T>
using TFormPtr = std::unique_ptr<T, TFree<T>>;

void PostClick(TWinControl* Control, int32_t X, int32_t Y) {
  PostMessageA(Control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
  PostMessageA(Control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
}

std::vector<bool> Checks(TCheckListBox* clb) {
  std::vector<bool> v;
  for (int i = 0; i < clb->Items().Count(); ++i) v.push_back(clb->Checked(i));
  return v;
}

TEST_F(DetailDialog, PagesAndColumns) {
  TFormPtr<TSysInvDetailDlg> dlg(new TSysInvDetailDlg(Application));
  EXPECT_EQ(dlg->Caption(), "Probewise");
  ASSERT_EQ(dlg->Notebook->PageCount(), 4);
  const char* pages[] = {"Memo", "CheckBox", "Listbox", "ListView"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg->Notebook->Pages(i)->Caption(), pages[i]);
  ASSERT_EQ(dlg->lv->Columns().Count(), 2);
  EXPECT_EQ(dlg->lv->Column(0)->Caption(), "Variable");
  EXPECT_EQ(dlg->lv->Column(0)->Width(), 150);
  EXPECT_EQ(dlg->lv->Column(1)->Caption(), "Value");
  EXPECT_EQ(dlg->lv->Column(1)->Width(), 500);
  EXPECT_TRUE(dlg->Memo->ReadOnly());
  EXPECT_EQ(dlg->Memo->Font().Name(), "Courier New");
  // OK closes with modal result 1.
  TWhileModal click([&] { PostMessageA(dlg->bOK->Handle(), BM_CLICK, 0, 0); });
  EXPECT_EQ(dlg->ShowModal(), 1);
}

TEST_F(DetailDialog, ClicksAndTheSpaceBarLeaveTheChecksAsShown) {
  TFormPtr<TSysInvDetailDlg> dlg(new TSysInvDetailDlg(Application));
  dlg->ShowChecks("Curve Capabilities", {{"Circles", true}, {"Pie Wedges", false}, {"Chords", true}});
  EXPECT_EQ(dlg->TitlePanel->Caption(), "Curve Capabilities");
  EXPECT_EQ(dlg->Notebook->PageIndex(), TSysInvDetailDlg::pgCheckBox);
  dlg->Show();
  Pump();
  const std::vector<bool> shown{true, false, true};
  ASSERT_EQ(Checks(dlg->clb), shown);
  TCheckListBox* clb = dlg->clb;
  for (int i = 0; i < 3; ++i) {
    TRectI r = clb->ItemRect(i);
    PostClick(clb, r.Left + 6, (r.Top + r.Bottom) / 2);
    Pump();
    EXPECT_EQ(Checks(clb), shown) << "click on box " << i;
  }
  // The keyboard toggles the focused item, wherever the mouse is.
  clb->SetItemIndex(1);
  PostMessageA(clb->Handle(), WM_CHAR, ' ', 0);
  Pump();
  EXPECT_EQ(Checks(clb), shown) << "space bar";
  // Below the last item.
  TRectI last = clb->ItemRect(2);
  PostClick(clb, last.Left + 6, last.Bottom + 20);
  Pump();
  EXPECT_EQ(Checks(clb), shown) << "below the last item";
  // The handler is attached again after each click.
  EXPECT_TRUE(static_cast<bool>(clb->OnClickCheck));
}

// The "Config" section of the program's key, saved and removed for a test
// and put back after it.
class ConfigFormTest : public TUIClassesTest {
 protected:
  static constexpr const char* ConfigKey = "Software\\Brel Software\\Probewise XP\\Config";
  void SetUp() override {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    if (r.OpenKeyReadOnly(ConfigKey)) {
      TStringList names;
      r.GetValueNames(names);
      for (int i = 0; i < names.Count(); ++i) FSaved[names[i]] = r.ReadString(names[i]);
      FHadKey = true;
      r.CloseKey();
    }
    r.DeleteKey(ConfigKey);
  }
  void TearDown() override {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(ConfigKey);
    if (FHadKey && r.OpenKey(ConfigKey, true))
      for (const auto& [name, value] : FSaved) r.WriteString(name, value);
  }
  std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> values;
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    if (r.OpenKeyReadOnly(ConfigKey)) {
      TStringList names;
      r.GetValueNames(names);
      for (int i = 0; i < names.Count(); ++i) values[names[i]] = r.ReadString(names[i]);
    }
    return values;
  }

 private:
  std::map<std::string, std::string> FSaved;
  bool FHadKey = false;
};

TEST_F(ConfigFormTest, ShowsTheDefaultsOfAnEmptySection) {
  TFormPtr<TConfigForm> form(new TConfigForm(Application));
  form->ProgramFolder = "D:\\Tools\\Probewise\\";
  TWhileModal look([&] { PostMessageA(form->BitBtn2->Handle(), BM_CLICK, 0, 0); });
  form->ShowModal();
  struct {
    const char* Name;
    TSpinEdit* Edit;
    int32_t Want;
  } spins[] = {{"Left", form->SpinEdit2, 50},    {"Top", form->SpinEdit1, 50},      {"Width", form->SpinEdit4, 540},
               {"Height", form->SpinEdit3, 380}, {"G1", form->SpinEdit5, 95},       {"G2", form->SpinEdit6, 95},
               {"G3", form->SpinEdit7, 95},      {"G4", form->SpinEdit8, 95}};
  for (const auto& s : spins) EXPECT_EQ(s.Edit->Value(), s.Want) << s.Name;
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
  EXPECT_EQ(form->RadioGroup2->Items()[2], "Pie Chart");
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  EXPECT_FALSE(form->CheckBox1->Checked());
  EXPECT_TRUE(form->CheckBox2->Checked());
  EXPECT_TRUE(form->CheckBox3->Checked());
  EXPECT_TRUE(form->CheckBox4->Checked());
  // The drive edits show the first character of the program folder.
  EXPECT_EQ(form->Edit4->Text(), "D");
  EXPECT_EQ(form->Edit5->Text(), "D");
  EXPECT_EQ(form->Edit1->Text(), "");
  // Cancel: not saved, nothing written.
  EXPECT_FALSE(form->Saved);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ConfigFormTest, TheCloseBoxCountsAsSavedButWritesNothing) {
  TFormPtr<TConfigForm> form(new TConfigForm(Application));
  TWhileModal close([&] { PostMessageA(form->Handle(), WM_CLOSE, 0, 0); });
  form->ShowModal();
  EXPECT_TRUE(form->Saved);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ConfigFormTest, SaveWritesEveryValue) {
  TFormPtr<TConfigForm> form(new TConfigForm(Application));
  form->ProgramFolder = "E:\\Probewise\\";
  TWhileModal edit([&] {
    form->Edit1->SetText("Lab PC 7");
    form->Edit2->SetText("C:\\reports\\prbw.htm");
    form->CheckBox1->SetChecked(true);
    form->Edit3->SetText("C:\\lang\\deutsch.ini");
    form->SpinEdit2->SetValue(10);
    form->SpinEdit1->SetValue(20);
    form->SpinEdit4->SetValue(640);
    form->SpinEdit3->SetValue(480);
    form->CheckBox2->SetChecked(false);
    form->SpinEdit5->SetValue(80);
    form->SpinEdit6->SetValue(100);
    form->CheckBox3->SetChecked(false);
    form->SpinEdit7->SetValue(0);
    form->Edit4->SetText("F");
    form->CheckBox4->SetChecked(true);
    form->SpinEdit8->SetValue(70);
    form->Edit5->SetText("");  // left blank: the program's drive
    form->RadioGroup1->SetItemIndex(1);
    form->RadioGroup2->SetItemIndex(3);
    PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  form->ShowModal();
  EXPECT_TRUE(form->Saved);
  std::map<std::string, std::string> want{
      {"sIdText", "Lab PC 7"},      {"sHTMLPath", "C:\\reports\\prbw.htm"},
      {"bUseLanguageFile", "1"},    {"sLanguageFile", "C:\\lang\\deutsch.ini"},
      {"iLeft", "10"},              {"iTop", "20"},
      {"iWidth", "640"},            {"iHeight", "480"},
      {"bShowMainMonitors", "0"},   {"iG1THold", "80"},
      {"iG2THold", "100"},          {"bShowG3", "0"},
      {"iG3THold", "0"},            {"sG3Drive", "F"},
      {"bShowG4", "1"},             {"iG4THold", "70"},
      {"sG4Drive", "E:\\Probewise"}, {"iG4Type", "1"},
      {"iMonitorType", "3"},
  };
  EXPECT_EQ(Stored(), want);
  form.reset();

  // Shown again, the dialog reads back what it wrote.
  TFormPtr<TConfigForm> again(new TConfigForm(Application));
  TWhileModal cancel([&] { PostMessageA(again->BitBtn2->Handle(), BM_CLICK, 0, 0); });
  again->ShowModal();
  EXPECT_EQ(again->Edit1->Text(), "Lab PC 7");
  EXPECT_EQ(again->SpinEdit4->Value(), 640);
  EXPECT_EQ(again->Edit5->Text(), "E");
  EXPECT_EQ(again->RadioGroup2->ItemIndex(), 3);
}

// Hand-edited values the gauges cannot use show as their defaults or
// clamped, so Save writes nothing the monitor cannot use.
TEST_F(ConfigFormTest, OutOfRangeMonitorValuesShowSane) {
  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(ConfigKey, true));
    r.WriteString("iG1THold", "70000");
    r.WriteString("iG2THold", "-3");
    r.WriteString("iMonitorType", "9");
    r.WriteString("iG4Type", "-1");
    r.WriteString("sG3Drive", "");
    r.WriteString("sG4Drive", "7");
  }
  TFormPtr<TConfigForm> form(new TConfigForm(Application));
  form->ProgramFolder = "D:\\Tools\\";
  TWhileModal save([&] { PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0); });
  form->ShowModal();
  EXPECT_EQ(form->SpinEdit5->Value(), 100);
  EXPECT_EQ(form->SpinEdit6->Value(), 0);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(form->Edit4->Text(), "D");
  EXPECT_EQ(form->Edit5->Text(), "D");
  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["iG1THold"], "100");
  EXPECT_EQ(stored["iG2THold"], "0");
  EXPECT_EQ(stored["iMonitorType"], "2");
  EXPECT_EQ(stored["iG4Type"], "0");
  EXPECT_EQ(stored["sG3Drive"], "D");
}

TEST_F(EditForm, DaysLineOnlyWithDays) {
  struct {
    const char* Name;
    uint16_t Days;
    const char* Typed;
    bool Ok;
    bool DaysShown;
    const char* WantValue;
    uint16_t WantDays;
  } cases[] = {
      // Hidden, the spin edit still gives its design value.
      {"extension", 0, "tmp", true, false, "tmp", 30},
      {"folder with days", 30, "C:\\Temp", true, true, "C:\\Temp", 45},
      {"cancelled", 30, "C:\\Temp", false, true, "", 30},
  };
  for (const auto& c : cases) {
    TFormPtr<TEditForm> form(new TEditForm(Application));
    form->Prompt = "Enter a value:";
    form->Value = "suggested";
    form->Days = c.Days;
    std::string shownValue;
    int32_t shownDays = -1;
    TWhileModal answer([&] {
      shownValue = form->Edit1->Text();
      shownDays = form->SpinEdit1->Value();
      form->Edit1->SetText(c.Typed);
      if (c.Days) form->SpinEdit1->SetValue(45);
      PostMessageA((c.Ok ? form->BitBtn2 : form->BitBtn1)->Handle(), BM_CLICK, 0, 0);
    });
    form->ShowModal();
    EXPECT_EQ(form->Label1->Caption(), "Enter a value:") << c.Name;
    EXPECT_EQ(shownValue, "suggested") << c.Name;
    if (c.Days) {
      EXPECT_EQ(shownDays, c.Days) << c.Name;
    }
    EXPECT_EQ(form->SpinEdit1->Visible(), c.DaysShown) << c.Name;
    EXPECT_EQ(form->Label2->Visible(), c.DaysShown) << c.Name;
    EXPECT_EQ(form->Value, c.WantValue) << c.Name;
    EXPECT_EQ(form->Days, c.WantDays) << c.Name;
  }
}

TEST_F(ContextHelpTest, EachChoiceLeadsToItsHelp) {
  struct {
    const char* Name;
    int Button;  // 1 Exit, 2 help system, 3 web, 4 Microsoft
    const char* Typed;  // nullptr: keep the title
    int WantChoice;
    int WantContext;
    std::string WantURL;
  } cases[] = {
      {"exit", 1, nullptr, THelpForm::hcExit, 0, ""},
      {"help system", 2, nullptr, THelpForm::hcHelpSystem, 170, ""},
      {"web", 3, nullptr, THelpForm::hcWebSearch, 0, WebSearchURL("Process Information")},
      {"web, keywords edited", 3, "kill & restart", THelpForm::hcWebSearch, 0,
       std::string(WebSearchHost) + "/search?q=kill+%26+restart&btnG=Google+Search"},
      {"microsoft", 4, nullptr, THelpForm::hcMicrosoftSearch, 0, MicrosoftSearchURL("Process Information")},
  };
  for (const auto& c : cases) {
    int context = 0;
    std::string url;
    int browsed = 0;
    TContextHelpTargets targets;
    targets.ShowContext = [&](int Id) {
      context = Id;
      return true;
    };
    targets.Browse = [&](const std::string& U) {
      url = U;
      ++browsed;
    };
    std::string shownKeywords;
    TWhileModal choose([&] {
      THelpForm* form = ShowingForm<THelpForm>();
      ASSERT_NE(form, nullptr) << c.Name;
      EXPECT_EQ(form->Caption(), "Probewise XP Help Director") << c.Name;
      EXPECT_EQ(form->ViewId, 13) << c.Name;
      shownKeywords = form->Edit1->Text();
      if (c.Typed) form->Edit1->SetText(c.Typed);
      TSpeedButton* buttons[] = {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3, form->SpeedButton4};
      buttons[c.Button - 1]->Click();
    });
    int choice = ContextHelp(Application, 13, "Process Information", targets);
    EXPECT_EQ(shownKeywords, "Process Information") << c.Name;
    EXPECT_EQ(choice, c.WantChoice) << c.Name;
    EXPECT_EQ(context, c.WantContext) << c.Name;
    EXPECT_EQ(url, c.WantURL) << c.Name;
    EXPECT_EQ(browsed, c.WantURL.empty() ? 0 : 1) << c.Name;
  }
  EXPECT_EQ(ShowingForm<THelpForm>(), nullptr);
}

// Help > Index and the help system's topics name a help file they cannot
// show: missing, a folder, or not a help file at all.
TEST(HelpFile, ProblemsNameTheFile) {
  const std::string dir = GetTempPath() + "prbw_help_test\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "folder.chm").c_str(), nullptr);
  auto write = [&](const std::string& Name, const std::string& Bytes) {
    HANDLE h = CreateFileA((dir + Name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << Name;
    DWORD done = 0;
    WriteFile(h, Bytes.data(), static_cast<DWORD>(Bytes.size()), &done, nullptr);
    CloseHandle(h);
  };
  write("text.chm", "<html><body>not compiled</body></html>");
  write("empty.chm", "");
  write("cut.chm", std::string("ITSF\x03\0\0\0\x60\0\0\0", 12));
  struct {
    std::string File;
    const char* Reason;
  } cases[] = {
      {dir + "missing.chm", "the file does not exist"},
      {dir + "no such folder\\prbw.chm", "the file does not exist"},
      {dir + "folder.chm", "it is a folder"},
      {dir + "text.chm", "it is not an HTML Help file"},
      {dir + "empty.chm", "it is not an HTML Help file"},
      {dir + "cut.chm", "it is not an HTML Help file"},
  };
  const std::string saved = Application->HelpFile();
  for (const auto& c : cases) {
    Application->SetHelpFile(c.File);
    TBoxRecorder boxes;
    EXPECT_FALSE(ShowHelpContents()) << c.File;
    EXPECT_FALSE(ShowHelpContext(170)) << c.File;
    const std::string want = "Unable to open the help file " + c.File + ": " + c.Reason + ".";
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{want, want})) << c.File;
  }

  // The help file the build compiles opens without a word.
  const std::string built = ExpandFileName(ExtractFilePath(Application->ExeName()) + "..\\..\\prbw.chm");
  {
    ASSERT_TRUE(FileExists(built)) << built;
    Application->SetHelpFile(built);
    TBoxRecorder boxes;
    EXPECT_TRUE(ShowHelpContents()) << built;
    EXPECT_TRUE(boxes.Boxes.empty()) << (boxes.Boxes.empty() ? "" : boxes.Boxes[0].Text);
    using THtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    if (HMODULE hh = GetModuleHandleA("hhctrl.ocx"))
      if (auto close = reinterpret_cast<THtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(hh, "HtmlHelpA"))))
        close(nullptr, nullptr, HH_CLOSE_ALL, 0);
    Pump();
  }
  Application->SetHelpFile(saved);
  for (const char* name : {"text.chm", "empty.chm", "cut.chm"}) DeleteFileA((dir + name).c_str());
  RemoveDirectoryA((dir + "folder.chm").c_str());
  RemoveDirectoryA(dir.c_str());
}

TEST_F(AboutForm, ProductAndVersion) {
  TFormPtr<TAboutForm> form(new TAboutForm(Application));
  TWhileModal ok([&] { PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0); });
  form->ShowModal();
  EXPECT_EQ(form->Caption(), "About this Product");
  EXPECT_EQ(form->ProductName->Caption(), "Probewise XP");
  EXPECT_EQ(form->Version->Caption(), "2.60 08/22/02");
  EXPECT_EQ(form->Copyright->Caption(), AboutNoticeText);
}

}  // namespace
