// The registry viewer, the associations dialog and the maintenance views on
// a plain form named like the main form, through the test view host:
// the hives and lazy expansion of the tree, the value rows, export and
// import through the buttons, the file monitor's rows for a scripted
// sequence and their bound, and the associations of fixture keys under
// HKCU\Software\Classes (HKEY_CLASSES_ROOT redirected there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "maintenance/FileMonitorView.h"
#include "maintenance/MaintenanceViews.h"
#include "maintenance/RegistryBrowserView.h"
#include "maintenance/RegExt.h"
#include "maintenance/RegFile.h"
#include "maintenance/RegKeyViewer.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/sortlist/SortListView.h"

namespace {

// What the associations dialog showed, read while it was "modal".
struct TShownAssociations {
  int Extensions = 0;
  bool Found = false;
  std::string Type, Name, FirstAppVerb, Command;
};

std::string Unique() {
  return IntToStr(GetCurrentProcessId()) + "-" + IntToStr(std::random_device{}() % 100000);
}

void SetValue(const std::string& Path, const std::string& Name, DWORD Type, const std::vector<uint8_t>& Data) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
            ERROR_SUCCESS)
      << Path;
  RegSetValueExA(k, Name.c_str(), 0, Type, Data.data(), static_cast<DWORD>(Data.size()));
  RegCloseKey(k);
}

std::string Replace(std::string Text, const std::string& From, const std::string& To) {
  for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
    Text.replace(at, From.size(), To);
  return Text;
}

std::vector<uint8_t> Text(const std::string& S) { return std::vector<uint8_t>(S.c_str(), S.c_str() + S.size() + 1); }

class MaintenanceViewsTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 800, 600);
    auto panel = [&](const char* Name, TAlign Align) {
      auto* p = new TPanel(Form);
      p->SetName(Name);
      p->SetAlign(Align);
      p->SetParent(Form);
      return p;
    };
    auto* lower = panel("GeneralLowerPanel", TAlign::alBottom);
    lower->Hide();
    auto button = [&](const char* Name) {
      auto* b = new TButton(Form);
      b->SetName(Name);
      b->SetParent(lower);
      return b;
    };
    button("GeneralActionBtn");
    button("GeneralBtn2");
    auto* status = new TStatusBar(Form);
    status->SetName("StatusBar1");
    for (int i = 0; i < 4; ++i) status->Panels().Add();
    status->SetParent(Form);
    panel("GeneralLeftPanel", TAlign::alLeft)->Hide();
    panel("GeneralPanel", TAlign::alClient);
    Form->Show();
    Host.Form = Form;
    Host.OnModalDialog = [this](TForm& Dialog) { return ShowAssociations(Dialog); };
    Views = std::make_unique<TViewRegistry>();
    RegisterMaintenanceViews(*Views);
    Views->Install(Host);
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    Pump();
  }
  TView* View(TViewId Id) { return Views->Find(Id); }
  void Click(const char* Handler) {
    const std::any* found = Form->Handlers().Find(Handler);
    ASSERT_NE(found, nullptr) << Handler;
    (*std::any_cast<TNotifyEvent>(found))(nullptr);
  }
  TStatusPanel* StatusPanel() { return dynamic_cast<TStatusBar*>(Form->FindComponent("StatusBar1"))->Panel(3); }
  // The associations dialog, "modal": what it showed is kept in Dialogs.
  int ShowAssociations(TForm& Dialog) {
    auto& form = dynamic_cast<TRegForm&>(Dialog);
    form.Show();  // fires FormShow, which fills the lists
    Pump();
    TShownAssociations shown;
    shown.Extensions = form.lstExtensions->Items().Count();
    const int i = form.lstExtensions->Items().IndexOf("prbwview");
    if (i >= 0) {
      shown.Found = true;
      form.lstExtensions->SetItemIndex(i);
      form.lstExtensionsClick(form.lstExtensions);
      shown.Type = form.edtExtName->Text();
      shown.Name = form.edtExplorerName->Text();
      shown.FirstAppVerb = form.lstAppActions->Items().Count() ? form.lstAppActions->Items()[0] : "";
      shown.Command = form.edtCmdLine->Text();
    }
    Dialogs.push_back(shown);
    form.Hide();
    return mrOk;
  }

  TForm* Form = nullptr;
  TTestViewHost Host;
  std::vector<TShownAssociations> Dialogs;
  std::unique_ptr<TViewRegistry> Views;
};

// ---- Registry browser ----

class RegistryBrowserTest : public MaintenanceViewsTest {
 protected:
  void SetUp() override {
    MaintenanceViewsTest::SetUp();
    Name = "prbw-browser-" + Unique();
    Key = "Software\\" + Name;
    SetValue(Key, "", REG_SZ, Text("the default"));
    SetValue(Key, "dw", REG_DWORD, {255, 255, 255, 255});
    SetValue(Key, "Exp", REG_EXPAND_SZ, Text("%TEMP%\\x"));
    SetValue(Key, "multi", REG_MULTI_SZ, {'a', 0, 0});
    SetValue(Key, "big", REG_BINARY, std::vector<uint8_t>(300, 0xAB));
    SetValue(Key, "after big", REG_SZ, Text("still listed"));
    SetValue(Key + "\\b", "", REG_SZ, Text("x"));
    SetValue(Key + "\\A", "", REG_SZ, Text("x"));
    SetValue(Key + "\\c\\deeper", "", REG_SZ, Text("x"));
    ASSERT_TRUE(View(TViewId::RegistryBrowser)->Ready());
    View(TViewId::RegistryBrowser)->Build(Host);
    Viewer = Views->FindAs<TRegistryBrowserView>(TViewId::RegistryBrowser)->Viewer();
    ASSERT_NE(Viewer, nullptr);
    Viewer->OnChangeKey = [this](TObject*, HKEY Root, const std::string& Path) { Changes.push_back({Root, Path}); };
  }
  void TearDown() override {
    TRegistry r;
    r.DeleteKey(Key);
    MaintenanceViewsTest::TearDown();
  }
  static TTreeNode* Child(TTreeNode* Parent, const std::string& Text) {
    for (int i = 0; i < Parent->Count(); ++i)
      if (Parent->Item(i)->Text() == Text) return Parent->Item(i);
    return nullptr;
  }
  static std::vector<std::string> Children(TTreeNode* Node) {
    std::vector<std::string> names;
    for (int i = 0; i < Node->Count(); ++i) names.push_back(Node->Item(i)->Text());
    return names;
  }
  TTreeNode* Hive(const std::string& Text) {
    TTreeNodes& items = Viewer->Tree()->Items();
    for (int i = 0; i < items.RootCount(); ++i)
      if (items.Root(i)->Text() == Text) return items.Root(i);
    return nullptr;
  }
  // Expands HKEY_CURRENT_USER, Software and the test's key, as a user would.
  TTreeNode* OpenTestKey() {
    TTreeNode* hkcu = Hive("HKEY_CURRENT_USER");
    hkcu->Expand(false);
    TTreeNode* software = Child(hkcu, "Software");
    if (!software) return nullptr;
    software->Expand(false);
    TTreeNode* key = Child(software, Name);
    if (key) key->Expand(false);
    return key;
  }
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    TListView* list = Viewer->List();
    for (int i = 0; i < list->Items().Count(); ++i) {
      TListItem* item = list->Items()[i];
      std::vector<std::string> row{item->Caption()};
      for (int j = 0; j < item->SubItems().Count(); ++j) row.push_back(item->SubItems()[j]);
      rows.push_back(row);
    }
    return rows;
  }
  std::string Name, Key;
  TRegKeyViewer* Viewer = nullptr;
  std::vector<std::pair<HKEY, std::string>> Changes;
};

TEST_F(RegistryBrowserTest, HivesInReverseOrderOnTheDataPanel) {
  TTreeNodes& items = Viewer->Tree()->Items();
  std::vector<std::string> hives;
  for (int i = 0; i < items.RootCount(); ++i) hives.push_back(items.Root(i)->Text());
  EXPECT_EQ(hives, (std::vector<std::string>{"HKEY_DYN_DATA", "HKEY_CURRENT_CONFIG", "HKEY_PERFORMANCE_DATA",
                                             "HKEY_USERS", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER",
                                             "HKEY_CLASSES_ROOT"}));
  // Nothing below a hive is read until it is expanded.
  EXPECT_EQ(Hive("HKEY_CURRENT_USER")->Count(), 0);
  EXPECT_TRUE(Hive("HKEY_CURRENT_USER")->HasChildren());
  auto* panel = dynamic_cast<TWinControl*>(Form->FindComponent("GeneralPanel"));
  EXPECT_EQ(Viewer->Tree()->Parent(), panel);
  EXPECT_EQ(Viewer->List()->Parent(), panel);
  EXPECT_EQ(Viewer->ButtonPanel()->Parent(), panel);
  EXPECT_EQ(Viewer->Tree()->Width(), 201);
  EXPECT_FALSE(dynamic_cast<TControl*>(Form->FindComponent("GeneralLowerPanel"))->Visible());
  EXPECT_EQ(Viewer->List()->Column(0)->Caption(), "Name");
  EXPECT_EQ(Viewer->List()->Column(2)->Caption(), "Data");
}

TEST_F(RegistryBrowserTest, LazyExpansionSortedAndReadAgainAfterCollapse) {
  TTreeNode* key = OpenTestKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(Children(key), (std::vector<std::string>{"A", "b", "c"})) << "sorted without regard to case";
  EXPECT_FALSE(Child(key, "A")->HasChildren());
  EXPECT_TRUE(Child(key, "c")->HasChildren());
  EXPECT_EQ(Child(key, "c")->Count(), 0) << "read only when expanded";

  SetValue(Key + "\\B2", "", REG_SZ, Text("x"));
  key->Collapse(false);
  EXPECT_EQ(key->Count(), 0);
  EXPECT_TRUE(key->HasChildren());
  key->Expand(false);
  EXPECT_EQ(Children(key), (std::vector<std::string>{"A", "b", "B2", "c"}));
}

// As the user does it: a click on a key's box, then the Left and Right
// keys on the chosen key. Collapsing and expanding again shows the subkeys
// made in between, and the box and the items follow each step.
TEST_F(RegistryBrowserTest, UsersCollapseAndExpandReadTheKeyAgain) {
  TTreeNode* key = OpenTestKey();
  ASSERT_NE(key, nullptr);
  HWND tree = Viewer->Tree()->Handle();
  auto expanded = [&] {
    return (SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(key->ItemId()), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
  };
  auto items = [&] { return static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0)); };
  // The items the control shows below the key.
  auto shown = [&] {
    int n = 0;
    for (auto child = reinterpret_cast<HTREEITEM>(
             SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(key->ItemId())));
         child; child = reinterpret_cast<HTREEITEM>(
                    SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))))
      ++n;
    return n;
  };
  auto clickBox = [&] {
    key->MakeVisible();
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = key->ItemId();
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return false;
    const int y = (r.top + r.bottom) / 2;
    for (int x = r.left - 1; x >= 0; --x) {
      TVHITTESTINFO hit{};
      hit.pt = {x, y};
      SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      if (!(hit.flags & TVHT_ONITEMBUTTON) || hit.hItem != key->ItemId()) continue;
      SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      SendMessageA(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      Pump();
      return true;
    }
    return false;
  };
  auto press = [&](WPARAM Key) {
    Viewer->Tree()->SetSelected(key);
    SendMessageA(tree, WM_KEYDOWN, Key, 0);
    SendMessageA(tree, WM_KEYUP, Key, 0);
    Pump();
    return true;
  };
  ASSERT_TRUE(expanded());
  const int before = items();
  const struct {
    const char* Way;
    std::function<bool()> Collapse, Expand;
    const char* NewKey;
  } ways[] = {
      {"the box", clickBox, clickBox, "B2"},
      {"the keys", [&] { return press(VK_LEFT); }, [&] { return press(VK_RIGHT); }, "B3"},
  };
  int added = 0;
  for (const auto& w : ways) {
    SetValue(Key + "\\" + w.NewKey, "", REG_SZ, Text("x"));
    ++added;
    ASSERT_TRUE(w.Collapse()) << w.Way;
    EXPECT_FALSE(expanded()) << w.Way << ": the box shows +";
    EXPECT_EQ(key->Count(), 0) << w.Way;
    EXPECT_TRUE(key->HasChildren()) << w.Way;
    ASSERT_TRUE(w.Expand()) << w.Way;
    EXPECT_TRUE(expanded()) << w.Way;
    EXPECT_NE(Child(key, w.NewKey), nullptr) << w.Way << ": made while it was collapsed";
    EXPECT_EQ(shown(), key->Count()) << w.Way;
    EXPECT_EQ(items(), before + added) << w.Way;
  }
  EXPECT_EQ(Children(key), (std::vector<std::string>{"A", "b", "B2", "B3", "c"}));
}

TEST_F(RegistryBrowserTest, ValueRowsAndPaths) {
  TTreeNode* key = OpenTestKey();
  ASSERT_NE(key, nullptr);
  Viewer->Tree()->SetSelected(key);
  Pump();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0][0], "[Last Modified]");
  EXPECT_EQ(rows[0][1], "");
  EXPECT_EQ(rows[0][2].size(), DateToStr(Now()).size() + 13) << rows[0][2];
  const std::vector<std::vector<std::string>> want = {
      {"<Default>", "String", "the default"},
      {"after big", "String", "still listed"},
      {"big", "Binary", Replace(std::string(256, '.'), ".", "AB ")},
      {"dw", "Integer", "-1"},
      {"Exp", "ExpandString", "%TEMP%\\x"},
      {"multi", "Unknown"},
  };
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(rows[i + 1], want[i]) << i;
  EXPECT_EQ(Viewer->CurrentRoot(), HKEY_CURRENT_USER);
  EXPECT_EQ(Viewer->CurrentKeyPath(), Key);
  EXPECT_EQ(Viewer->DisplayPath(), "HKEY_CURRENT_USER\\" + Key);
  ASSERT_FALSE(Changes.empty());
  EXPECT_EQ(Changes.back().second, "\\" + Key + "\\");

  Viewer->Tree()->SetSelected(Hive("HKEY_CURRENT_USER"));
  Pump();
  EXPECT_EQ(Viewer->CurrentKeyPath(), "");
  EXPECT_EQ(Viewer->DisplayPath(), "HKEY_CURRENT_USER\\");
  EXPECT_EQ(Changes.back().second, "\\");
}

TEST_F(RegistryBrowserTest, ExportAndImportButtons) {
  TTreeNode* key = OpenTestKey();
  ASSERT_NE(key, nullptr);
  Viewer->Tree()->SetSelected(key);
  Pump();
  const std::string file = GetTempPath() + Name + ".reg";
  TBoxRecorder boxes(IDYES);
  std::string chosen = file;
  std::vector<bool> replaceAsked;  // by each save dialog
  auto oldDialog = SetFileDialogSink([&](TOpenDialog& Dialog, bool Save) {
    EXPECT_EQ(Dialog.FileName, "*.reg");
    if (Save) replaceAsked.push_back((Dialog.Options & ofOverwritePrompt) != 0);
    Dialog.FileName = chosen;
    return true;
  });
  Viewer->ExportButton()->Click();
  // An earlier .REG file of that name is replaced only when the user says so.
  EXPECT_EQ(replaceAsked, std::vector<bool>{true});
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Caption + "|" + boxes.Boxes[0].Text, "Probewise XP|Are you sure you want to export HKEY_CURRENT_USER\\" + Key +
                          "\r\n to a .REG file?");
  EXPECT_EQ(StatusPanel()->Text(), "Registry Exported to .REG file...");
  TStringList lines;
  lines.LoadFromFile(file);
  ASSERT_GT(lines.Count(), 3);
  EXPECT_EQ(lines[2], "[HKEY_CURRENT_USER\\" + Key + "]");
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // Back in after the key is gone.
  TRegistry r;
  ASSERT_TRUE(r.DeleteKey(Key));
  Viewer->ImportButton()->Click();
  EXPECT_EQ(boxes.Boxes.back().Caption + "|" + boxes.Boxes.back().Text, "Probewise XP|Are you sure you want to import from " + file + "\r\n to the registry?");
  EXPECT_EQ(StatusPanel()->Text(), "Registry imported from .REG file");
  EXPECT_TRUE(r.KeyExists(Key + "\\c\\deeper"));

  // A file that is refused: the error reaches the caller, the status no
  // longer says an earlier import succeeded, the cursor is put back.
  chosen = file + ".bad";
  {
    FILE* f = std::fopen(chosen.c_str(), "wb");
    std::fputs("REGEDIT4\r\n[HKCU\\x]\r\n", f);
    std::fclose(f);
  }
  EXPECT_THROW(Viewer->ImportButton()->Click(), ERegFileFormatError);
  EXPECT_EQ(StatusPanel()->Text(), "");
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // A value name of 32769 characters: the error box shows a short text
  // naming it and its line, and the status says nothing was imported.
  {
    FILE* f = std::fopen(chosen.c_str(), "wb");
    const std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + Key + "]\r\n\"" + std::string(32769, 'v') +
                             "\"=\"x\"\r\n\"after\"=\"1\"\r\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  chosen = file;
  Viewer->ImportButton()->Click();
  ASSERT_EQ(StatusPanel()->Text(), "Registry imported from .REG file");
  chosen = file + ".bad";
  boxes.Boxes.clear();
  try {
    Viewer->ImportButton()->Click();
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(StatusPanel()->Text(), "");
    Application->HandleException(e);
  }
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[1].Text, "Unable to set registry data for " + std::string(200, 'v') +
                                     "... at line 4: the value name is longer than 16383 characters.");
  EXPECT_EQ(r.OpenKey(Key, false) ? r.ReadString("after") : "", "1");
  r.CloseKey();

  SetFileDialogSink(oldDialog);
  DeleteFile(file);
  DeleteFile(chosen);
}

// A big file: the progress window shows the keys done while the import
// runs, without Cancel (the import reads none), and the program's windows
// answer between keys: a timer of the test ticks meanwhile.
TEST_F(RegistryBrowserTest, ABigImportShowsItsProgressAndAnswers) {
  ProgressForm = new TProgressForm(Application);
  TScopeGuard freeProgress([] {
    ProgressForm->Free();
    ProgressForm = nullptr;
  });
  const int keys = 3000;
  const std::string file = GetTempPath() + Name + "-big.reg";
  {
    std::string text = "REGEDIT4\r\n";
    for (int k = 0; k < keys; ++k)
      text += "\r\n[HKEY_CURRENT_USER\\" + Key + "\\big\\k" + std::to_string(k) + "]\r\n\"a\"=\"1\"\r\n\"b\"=dword:2\r\n";
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  TBoxRecorder boxes(IDYES);
  auto oldDialog = SetFileDialogSink([&](TOpenDialog& Dialog, bool) {
    Dialog.FileName = file;
    return true;
  });
  // What a tick saw: the progress window shown, Cancel on, its text.
  struct TSeen {
    bool Shown, Cancel;
    std::string Text;
  };
  std::vector<TSeen> seen;
  TTimerComponent timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    seen.push_back({ProgressForm->Visible(), ProgressForm->CancelEnabled(), ProgressForm->ProgressText->Caption()});
  });
  Viewer->ImportButton()->Click();
  timer.SetEnabled(false);
  SetFileDialogSink(oldDialog);
  DeleteFile(file);

  EXPECT_EQ(StatusPanel()->Text(), "Registry imported from .REG file");
  EXPECT_TRUE(TRegistry().KeyExists(Key + "\\big\\k" + std::to_string(keys - 1)));
  EXPECT_FALSE(ProgressForm->Visible());
  EXPECT_TRUE(ProgressForm->CancelEnabled()) << "on again for the next job";
  // Ticks in the middle of the import saw the keys done grow.
  std::vector<int> counts;
  for (const TSeen& s : seen) {
    int done = 0, percent = 0;
    if (std::sscanf(s.Text.c_str(), "Keys imported: %d (%d%%)", &done, &percent) != 2) continue;
    EXPECT_TRUE(s.Shown);
    EXPECT_FALSE(s.Cancel);
    EXPECT_LE(percent, 100);
    if (done > 0 && done < keys) counts.push_back(done);
  }
  ASSERT_GE(counts.size(), 2u) << "no ticks while the import ran";
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_LT(counts.front(), counts.back());
}

// ---- Binding ----

// A control the main form lacks, or has of another class, fails where the
// view is built, naming the view and the control, and leaves nothing made.
TEST_F(MaintenanceViewsTest, BuildNamesTheViewAndTheControlItLacks) {
  auto* notImages = new TPanel(Form);
  notImages->SetName("img");
  const struct {
    TViewId View;
    const char* Message;
  } cases[] = {
      {TViewId::RegistryCleanup, "view 24 (Registry Analysis) needs the main form's GeneralTopPanel, which is missing"},
      {TViewId::TweakUI, "view 53 (View && Tweak Windows UI Settings) needs the main form's img, which is a TPanel"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      View(c.View)->Build(Host);
    } catch (const EComponentError& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, c.Message);
    Host.TearDownSlots();
    EXPECT_EQ(Host.PartCount(), 0u) << c.Message;
  }
}

// ---- File monitor ----

TEST_F(MaintenanceViewsTest, FileMonitorRowsForAScriptedSequence) {
  const std::string dir = GetTempPath() + "prbw-monview-" + Unique();
  ASSERT_TRUE(ForceDirectories(dir));
  View(TViewId::FileMonitor)->Build(Host);
  auto* tree = Views->FindAs<TFileMonitorView>(TViewId::FileMonitor)->Tree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->SetPath(dir));
  EXPECT_EQ(tree->Path(), dir + "\\");
  // Folders made while it watches show up in the tree by themselves.
  EXPECT_TRUE(tree->AutoRefresh());
  auto* list = Host.SlotAs<TSortListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Column(2)->Caption(), "File Name");

  Click("StopDirMonitor");
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Directory monitoring not active.."}));
  Click("StartDirMonitor");
  EXPECT_FALSE(Host.ActionButton()->Enabled());
  EXPECT_TRUE(Host.SecondButton()->Enabled());
  Click("StartDirMonitor");
  EXPECT_EQ(Host.Messages.back(), "Directory monitoring already active..");

  auto waitRows = [&](int Count) {
    for (int i = 0; i < 500 && list->Items().Count() < Count; ++i) {
      Application->ProcessMessages();
      Sleep(10);
    }
  };
  auto hasRow = [&](const std::string& Action, const std::string& File) {
    for (int i = 0; i < list->Items().Count(); ++i)
      if (list->Items()[i]->SubItems()[0] == Action && list->Items()[i]->SubItems()[1] == File) return true;
    return false;
  };
  const std::string a = dir + "\\a.txt", b = dir + "\\b.txt";
  FILE* f = std::fopen(a.c_str(), "wb");
  std::fclose(f);
  waitRows(1);
  EXPECT_TRUE(hasRow("Created", "a.txt"));
  f = std::fopen(a.c_str(), "ab");
  std::fputs("x", f);
  std::fclose(f);
  for (int i = 0; i < 500 && !hasRow("Modified", "a.txt"); ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  EXPECT_TRUE(hasRow("Modified", "a.txt"));
  ASSERT_TRUE(RenameFile(a, b));
  for (int i = 0; i < 500 && !hasRow("Renamed", "from: a.txt to: b.txt"); ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  ASSERT_TRUE(DeleteFile(b));
  for (int i = 0; i < 500 && !hasRow("Deleted", dir + "\\b.txt"); ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  EXPECT_TRUE(hasRow("Deleted", dir + "\\b.txt")) << "deletions name the folder too";
  int renames = 0;
  for (int i = 0; i < list->Items().Count(); ++i) {
    renames += list->Items()[i]->SubItems()[0] == "Renamed";
    EXPECT_FALSE(list->Items()[i]->Caption().empty()) << "every row has its time";
  }
  EXPECT_EQ(renames, 1) << "one row per rename";

  Click("StopDirMonitor");
  EXPECT_TRUE(Host.ActionButton()->Enabled());
  EXPECT_FALSE(Host.SecondButton()->Enabled());
  Host.TearDownSlots();
  RemoveDir(dir);
}

// A folder watched for long keeps only the newest rows, whatever order
// the user sorted them in, and the status line says how many went.
TEST_F(MaintenanceViewsTest, FileMonitorKeepsTheNewestRowsAndSaysHowManyWent) {
  auto* view = dynamic_cast<TFileMonitorView*>(View(TViewId::FileMonitor));
  ASSERT_NE(view, nullptr);
  view->MaxRows = 3;
  view->Build(Host);
  auto* list = Host.SlotAs<TSortListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  auto files = [&] {
    std::vector<std::string> v;
    for (int i = 0; i < list->Items().Count(); ++i) v.push_back(list->Items()[i]->SubItems()[1]);
    return v;
  };
  for (const char* f : {"1", "2", "3"}) view->DirMonCreated(nullptr, f);
  EXPECT_EQ(files(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Host.Status.count(3), 0u) << "nothing dropped yet";
  list->SortByColumn(2, false);
  view->DirMonModified(nullptr, "4");
  EXPECT_EQ(files(), (std::vector<std::string>{"3", "2", "4"})) << "the oldest went, not the last in sight";
  EXPECT_EQ(Host.Status[3], "Only the newest 3 events are kept: 1 dropped");
  view->DirMonRenamed(nullptr, "a", "b");
  view->DirMonDeleted(nullptr, "c");
  EXPECT_EQ(files(), (std::vector<std::string>{"4", "from: a to: b", "c"}));
  EXPECT_EQ(Host.Status[3], "Only the newest 3 events are kept: 3 dropped");

  // A list made anew starts empty and counts afresh.
  Host.TearDownSlots();
  Host.Status.clear();
  view->Build(Host);
  list = Host.SlotAs<TSortListView>(TViewSlot::MainList);
  for (const char* f : {"5", "6", "7", "8"}) view->DirMonCreated(nullptr, f);
  EXPECT_EQ(files(), (std::vector<std::string>{"6", "7", "8"}));
  EXPECT_EQ(Host.Status[3], "Only the newest 3 events are kept: 1 dropped");
}

// ---- Associations ----

class AssociationsTest : public MaintenanceViewsTest {
 protected:
  void SetUp() override {
    MaintenanceViewsTest::SetUp();
    const std::string classes = "Software\\Classes\\";
    Type = "prbwview.file." + Unique();
    Keys = {classes + ".prbwview", classes + ".prbwnotype", classes + Type};
    SetValue(classes + ".prbwview", "", REG_SZ, Text(Type));
    SetValue(classes + ".prbwview\\shell\\direct\\command", "", REG_SZ, Text("direct.exe \"%1\""));
    SetValue(classes + Type, "", REG_SZ, Text("Probewise View File"));
    SetValue(classes + Type + "\\shell\\open\\command", "", REG_SZ, Text("open.exe \"%1\""));
    SetValue(classes + Type + "\\shell\\print\\command", "", REG_SZ, Text("print.exe"));
    SetValue(classes + Type + "\\shell\\print\\ddeexec", "", REG_SZ, Text("[print(\"%1\")]"));
    SetValue(classes + Type + "\\shell\\print\\ddeexec\\application", "", REG_SZ, Text("printapp"));
    SetValue(classes + ".prbwnotype", "", REG_SZ, Text(""));
    SetValue(classes + ".prbwnotype\\shell\\go\\command", "", REG_SZ, Text("go.exe"));
    // HKEY_CLASSES_ROOT of this process reads HKCU\Software\Classes.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_READ, &Classes), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, Classes), ERROR_SUCCESS);
  }
  void TearDown() override {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegCloseKey(Classes);
    TRegistry r;
    for (const std::string& k : Keys) r.DeleteKey(k);
    MaintenanceViewsTest::TearDown();
  }
  // Selects an extension as a click would.
  void Choose(TRegForm& F, const std::string& Ext) {
    const int i = F.lstExtensions->Items().IndexOf(Ext);
    ASSERT_GE(i, 0) << Ext;
    F.lstExtensions->SetItemIndex(i);
    F.lstExtensionsClick(F.lstExtensions);
  }
  void ChooseVerb(TRegForm& F, TListBox* List, const std::string& Verb) {
    const int i = List->Items().IndexOf(Verb);
    ASSERT_GE(i, 0) << Verb;
    List->SetItemIndex(i);
    F.lstAppActionsClick(List);
  }
  std::string Type;
  std::vector<std::string> Keys;
  HKEY Classes = nullptr;
};

TEST_F(AssociationsTest, ExtensionTypeVerbsAndDde) {
  auto free = [](TRegForm* F) { F->Free(); };
  std::unique_ptr<TRegForm, decltype(free)> form(new TRegForm(Form), free);
  form->Show();
  Pump();
  TRegForm& f = *form;
  EXPECT_NE(f.lstExtensions->Items().IndexOf("prbwview"), -1) << "extensions without their dot";
  EXPECT_EQ(f.lstExtensions->ItemIndex(), 0) << "the first one chosen";

  Choose(f, "prbwview");
  EXPECT_EQ(f.edtExtName->Text(), Type);
  EXPECT_EQ(f.edtExplorerName->Text(), "Probewise View File");
  ASSERT_EQ(f.lstAppActions->Items().Count(), 2);
  EXPECT_EQ(f.lstAppActions->Items()[0], "open");
  ASSERT_EQ(f.lstDirActions->Items().Count(), 1);
  // The type's first verb was shown last: the direct list lost its selection.
  EXPECT_EQ(f.lstDirActions->ItemIndex(), -1);
  EXPECT_EQ(f.edtCmdLine->Text(), "open.exe \"%1\"");

  const struct {
    const char* Case;
    bool Direct;
    const char* Verb;
    const char* Command;
    const char* DdeCommand;
    const char* DdeApp;
    const char* DdeTopic;
  } verbs[] = {
      {"no ddeexec: the DDE fields stay empty", false, "open", "open.exe \"%1\"", "", "", ""},
      {"ddeexec without topic", false, "print", "print.exe", "[print(\"%1\")]", "printapp", ""},
      {"the extension's own verb", true, "direct", "direct.exe \"%1\"", "", "", ""},
  };
  for (const auto& v : verbs) {
    TListBox* list = v.Direct ? f.lstDirActions : f.lstAppActions;
    TListBox* other = v.Direct ? f.lstAppActions : f.lstDirActions;
    ChooseVerb(f, list, v.Verb);
    EXPECT_EQ(other->ItemIndex(), -1) << v.Case;
    EXPECT_EQ(f.edtCmdLine->Text(), v.Command) << v.Case;
    EXPECT_EQ(f.edtDDECommand->Text(), v.DdeCommand) << v.Case;
    EXPECT_EQ(f.edtDDEApp->Text(), v.DdeApp) << v.Case;
    EXPECT_EQ(f.edtDDETopic->Text(), v.DdeTopic) << v.Case;
  }

  // No file type: no name, no defined actions; its own verbs still show.
  Choose(f, "prbwnotype");
  EXPECT_EQ(f.edtExtName->Text(), "");
  EXPECT_EQ(f.edtExplorerName->Text(), "");
  EXPECT_EQ(f.lstAppActions->Items().Count(), 0);
  ASSERT_EQ(f.lstDirActions->Items().Count(), 1);
  EXPECT_EQ(f.edtCmdLine->Text(), "go.exe");

  // A right click selects as a left click does.
  TRectI r = f.lstExtensions->ItemRect(0);
  f.lstExtensions->OnMouseDown(f.lstExtensions, TMouseButton::mbRight, 0, r.Left + 2, r.Top + 2);
  Pump();
  EXPECT_EQ(f.lstExtensions->ItemIndex(), 0);
  form->Hide();
}

TEST_F(AssociationsTest, ViewShowsTheDialogModally) {
  TView* view = View(TViewId::Associations);
  ASSERT_TRUE(view->Ready());
  view->Fill(Host);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_TRUE(Dialogs[0].Found);
  EXPECT_EQ(Dialogs[0].Type, Type);
  EXPECT_EQ(Dialogs[0].Name, "Probewise View File");
  EXPECT_EQ(Dialogs[0].FirstAppVerb, "open");
  EXPECT_EQ(Dialogs[0].Command, "open.exe \"%1\"");
}

}  // namespace
