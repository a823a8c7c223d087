// The resource module over windres-built fixtures (a .RES file and a DLL
// holding the same resources) and malformed .RES files, and the resource
// explorer view through a host of the test's own.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <cstring>
#include <map>
#include <set>

#include "filetools/FileToolViews.h"
#include "filetools/HexDump.h"
#include "services/PEFileInfo.h"
#include "filetools/ResourceExplorerView.h"
#include "filetools/ResourceModule.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

const std::string kFixtureDir = RES_FIXTURE_DIR;

std::string Read(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "type name" of every resource, in the module's order.
std::vector<std::string> Rows(const TResourceModule& M) {
  std::vector<std::string> rows;
  for (int i = 0; i < M.Count(); ++i) rows.push_back(M.Resources(i)->TypeName() + " " + M.Resources(i)->NameText());
  return rows;
}

TResource* Find(const TResourceModule& M, const std::string& Row) {
  for (int i = 0; i < M.Count(); ++i)
    if (M.Resources(i)->TypeName() + " " + M.Resources(i)->NameText() == Row) return M.Resources(i);
  return nullptr;
}

class ResourceModuleTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Dir = GetTempPath() + "prbw_resmodule_" + std::to_string(CurrentProcessId()) + "\\";
    ForceDirectories(Dir);
  }
  void TearDown() override {
    for (const auto& n : Written) DeleteFile(Dir + n);
    RemoveDir(Dir);
  }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Dir + Name, std::ios::binary) << Bytes;
    Written.push_back(Name);
    return Dir + Name;
  }
  std::string Dir;
  std::vector<std::string> Written;
};

// Every kind of resource gets its class and decodes, from the .RES file
// and from the DLL alike.
TEST_F(ResourceModuleTest, FixturesGiveEachTypeItsClassAndPicture) {
  for (const char* file : {"resfixture.res", "resfixture.dll"}) {
    SCOPED_TRACE(file);
    TResourceModule m(nullptr);
    int added = 0;
    m.OnAddResource = [&](TObject* Sender, TResource* R) {
      EXPECT_EQ(Sender, &m);
      EXPECT_EQ(R, m.Resources(added));
      ++added;
    };
    m.SetFileName(kFixtureDir + file);
    EXPECT_EQ(added, m.Count());
    const bool res = std::string(file).ends_with(".res");
    // The .RES file's empty first entry is a resource of type 0.
    EXPECT_EQ(m.Count(), res ? 11 : 10) << ::testing::PrintToString(Rows(m));
    if (res) {
      EXPECT_EQ(m.Resources(0)->TypeName(), "Unknown resource type - 00000000");
    }

    auto* bitmap = dynamic_cast<TBitmapResource*>(Find(m, "RT_BITMAP 1"));
    ASSERT_NE(bitmap, nullptr);
    TBitmap b;
    bitmap->AssignToBitmap(b);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 3);

    auto* icon = dynamic_cast<TIconResource*>(Find(m, "RT_ICON 1"));
    ASSERT_NE(icon, nullptr);
    TIcon i;
    icon->AssignToIcon(i);
    EXPECT_FALSE(i.Empty());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(i.Handle(), &info));
    EXPECT_TRUE(info.fIcon);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    auto* cursor = dynamic_cast<TCursorResource*>(Find(m, "RT_CURSOR 1"));
    ASSERT_NE(cursor, nullptr);
    TIcon c;
    cursor->AssignToIcon(c);
    ASSERT_TRUE(GetIconInfo(c.Handle(), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    auto* strings = dynamic_cast<TStringsResource*>(Find(m, "RT_STRING 2"));
    ASSERT_NE(strings, nullptr);
    TStringList lines;
    strings->GetStrings(lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], "sixteen");
    EXPECT_EQ(reinterpret_cast<intptr_t>(lines.Objects(1)), 17);

    auto* package = dynamic_cast<TPackageResource*>(Find(m, "RT_RCDATA PACKAGEINFO"));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Info().Requires, (std::vector<std::string>{"SysUtils", "Classes"}));
    TResource* other = Find(m, "RT_RCDATA OTHERDATA");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ClassName(), std::string("TResource"));
    EXPECT_NE(dynamic_cast<TIconGroupResource*>(Find(m, "RT_GROUP_ICON 1")), nullptr);
    EXPECT_NE(dynamic_cast<TCursorGroupResource*>(Find(m, "RT_GROUP_CURSOR 1")), nullptr);
    for (const char* v : {"RT_VERSION 1", "RT_VERSION 2"}) {
      auto* version = dynamic_cast<TVersionInfoResource*>(Find(m, v));
      ASSERT_NE(version, nullptr) << v;
      EXPECT_TRUE(version->Entries.empty());
      EXPECT_GT(version->Size(), 100u);
    }

    // The same name again reads nothing; Reload lists the file afresh.
    added = 0;
    m.SetFileName(kFixtureDir + file);
    EXPECT_EQ(added, 0);
    m.Reload();
    EXPECT_EQ(added, m.Count());
  }
}

TEST_F(ResourceModuleTest, FailuresKeepTheResourcesReadBefore) {
  const std::string good = Read(kFixtureDir + "resfixture.res");
  ASSERT_GT(good.size(), 200u);
  // The fixture's first two entries (the empty one is 32 bytes), then an
  // entry claiming more data than the file holds.
  TResourceModule probe(nullptr);
  probe.SetFileName(kFixtureDir + "resfixture.res");
  std::string bad = good;
  const size_t second = 32;
  const uint32_t cursorSize = static_cast<uint32_t>(probe.Resources(1)->Size());
  const size_t third = second + ((cursorSize + 32 + 3) & ~3u);
  bad[third] = '\xF0';
  bad[third + 1] = bad[third + 2] = bad[third + 3] = '\x7F';
  std::string zeroSizes = good.substr(0, third) + std::string(16, '\0');
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Error;
  } cases[] = {
      {"data.res", bad, "is damaged at offset " },
      {"zero.res", zeroSizes, "header size 0 under 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TResourceModule m(nullptr);
    const std::string path = Write(c.Name, c.Bytes);
    try {
      m.SetFileName(path);
      ADD_FAILURE() << "no error";
    } catch (const EResourceModuleError& e) {
      EXPECT_NE(e.Message.find(c.Error), std::string::npos) << e.Message;
      EXPECT_NE(e.Message.find(path), std::string::npos) << e.Message;
    }
    EXPECT_EQ(Rows(m), (std::vector<std::string>{"Unknown resource type - 00000000 0", "RT_CURSOR 1"}));
  }
  // A file of no bytes is named as damaged, not shown as an empty list.
  for (const std::string& bytes : {std::string(), std::string(5, '\0')}) {
    TResourceModule m(nullptr);
    const std::string path = Write("empty.res", bytes);
    try {
      m.SetFileName(path);
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const EResourceModuleError& e) {
      EXPECT_EQ(e.Message, "Resource file \"" + path + "\" is damaged at offset 0: " +
                               (bytes.empty() ? "the file is empty" : "the file holds no resource header"));
    }
    EXPECT_EQ(m.Count(), 0);
  }

  // Files that are no program or cannot be opened.
  TResourceModule m(nullptr);
  EXPECT_THROW(m.SetFileName(Write("text.dll", "not a program")), ENTException);
  EXPECT_EQ(m.Count(), 0);
  EXPECT_THROW(m.SetFileName(Dir + "missing.dll"), ENTException);
  EXPECT_THROW(m.SetFileName(Dir + "missing.res"), EFOpenError);
}

// A program file is read by the PE reader before the system loads it: a
// damaged one is refused with a message naming it and what is wrong, and
// nothing of it is listed; a whole one lists every resource its directory
// names.
TEST_F(ResourceModuleTest, DamagedProgramFilesAreRefusedByName) {
  char system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  const std::string notepad = Read(std::string(system) + "\\notepad.exe");
  ASSERT_GT(notepad.size(), 200000u);
  {
    const std::string whole = Write("notepad.exe", notepad);
    TResourceModule m(nullptr);
    m.SetFileName(whole);
    const TPEFileInfo pe(whole);
    ASSERT_EQ(pe.Damage(), "");
    std::set<std::string> named;
    for (const TPeResource& r : pe.Resources())
      named.insert(ResTypeName(r.Entry.Type, AsciiText(r.Entry.Type.Name)) + " " +
                   ResNameText(r.Entry.Name, AsciiText(r.Entry.Name.Name)));
    const std::vector<std::string> rows = Rows(m);
    EXPECT_GT(rows.size(), 5u);
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()), named);
  }

  // The fixture DLL with its first resource claiming 1 GB, and with its
  // resource section placed past the end of the file.
  const std::string dll = Read(kFixtureDir + "resfixture.dll");
  const TPEFileInfo pe(kFixtureDir + "resfixture.dll");
  ASSERT_FALSE(pe.Resources().empty());
  std::string huge = dll;
  {
    const TResDirEntry& e = pe.Resources().front().Entry;
    char entry[8];
    std::memcpy(entry, &e.DataRva, 4);
    std::memcpy(entry + 4, &e.DataSize, 4);
    const size_t at = huge.find(std::string(entry, 8));
    ASSERT_NE(at, std::string::npos);
    const uint32_t gigabyte = 0x40000000;
    huge.replace(at + 4, 4, reinterpret_cast<const char*>(&gigabyte), 4);
  }
  std::string past = dll;
  {
    const size_t at = past.find(std::string(".rsrc\0\0\0", 8));
    ASSERT_LT(at, 0x400u);
    const uint32_t offset = static_cast<uint32_t>(past.size()) + 0x10000;
    past.replace(at + 20, 4, reinterpret_cast<const char*>(&offset), 4);
  }
  // Cut inside the first section header (PE32+: a 240-byte optional header).
  uint32_t peAt = 0;
  std::memcpy(&peAt, dll.data() + 60, 4);
  const std::string headers = dll.substr(0, peAt + 24 + 240 + 8);
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"cut.exe", notepad.substr(0, 150000),
       "The file is damaged: section \".rsrc\" runs past the end of the file (150000 bytes)"},
      {"huge.dll", huge, "The file is damaged: resource RT_CURSOR 1 claims 1073741824 bytes at RVA "},
      {"past.dll", past, "The file is damaged: section \".rsrc\" runs past the end of the file ("},
      {"text.dll", "not a program", "It is not a program file (no MS-DOS header)"},
      {"headers.dll", headers, "The file is damaged: its section table runs past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Write(c.Name, c.Bytes);
    TResourceModule m(nullptr);
    try {
      m.SetFileName(path);
      ADD_FAILURE() << "no error";
    } catch (const ENTException& e) {
      EXPECT_EQ(e.Message.rfind("Cannot read the resources of \"" + path + "\". " + c.Reason, 0), 0u) << e.Message;
      EXPECT_EQ(e.Message.find("%1"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(m.Count(), 0);
  }
  // A file that cannot be opened says so, by name.
  TResourceModule m(nullptr);
  try {
    m.SetFileName(Dir + "missing.dll");
    ADD_FAILURE() << "no error";
  } catch (const ENTException& e) {
    EXPECT_EQ(e.Message.rfind("Cannot read the resources of \"" + Dir + "missing.dll\". ", 0), 0u) << e.Message;
    EXPECT_EQ(e.Message.find("Error 0"), std::string::npos) << e.Message;
  }
}

// A picture whose header claims more than the resource holds is refused
// before the system reads it.
TEST_F(ResourceModuleTest, InvalidPicturesAreRefused) {
  std::string dib(40, '\0');
  dib[0] = 40;
  dib[4] = 8;     // width
  dib[8] = 16;    // height, twice the icon's
  dib[12] = 1;    // planes
  dib[14] = 8;    // bits
  dib[32] = '\xFF';  // colours used: more than 8 bits index
  dib[33] = '\xFF';
  TResourceModule m(nullptr);
  TIconResource icon(&m, TResId::OfOrdinal(3), TResId::OfOrdinal(1), dib.data(), dib.size());
  TIcon i;
  EXPECT_THROW(icon.AssignToIcon(i), EInvalidGraphic);
  EXPECT_TRUE(i.Empty());
  TBitmapResource bitmap(&m, TResId::OfOrdinal(2), TResId::OfOrdinal(1), dib.data(), dib.size());
  TBitmap b;
  EXPECT_THROW(bitmap.AssignToBitmap(b), EInvalidGraphic);
}

// ---- The explorer view ----

using TTestHost = TTestViewHost;

class ResourceExplorerTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 800, 560);
    // The data area; the graphics panel's owner loads the panel into it.
    auto* data = new TPanel(Form);
    data->SetName("DataPanel");
    data->SetParent(Form);
    data->SetAlign(TAlign::alClient);
    Host.Form = Form;
    Host.Shown = 47;
    Views = std::make_unique<TViewRegistry>();
    RegisterFileToolViews(*Views);
    Views->Install(Host);
    Form->Show();
    View = dynamic_cast<TResourceExplorerView*>(Views->Find(TViewId::ResourceExplorer));
    ASSERT_NE(View, nullptr);
    ASSERT_TRUE(View->Ready());
    View->Build(Host);
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
  }
  TSortListView* List() { return Host.SlotAs<TSortListView>(TViewSlot::MainList); }
  TListBox* Files() { return View->Files(); }
  void Choose(const std::string& Name) {
    View->ShowFolder(kFixtureDir);
    Files()->SetItemIndex(Files()->Items().IndexOf(Name));
    ASSERT_GE(Files()->ItemIndex(), 0) << Name;
  }
  void Press() {
    Host.Named<TButton>("IconsInFileBtn")->Click();
    Pump();
  }
  // Clicks the row "type name" and says which part shows.
  std::string ClickRow(const std::string& Row) {
    for (int i = 0; i < List()->Items().Count(); ++i) {
      TListItem* item = List()->Items()[i];
      if (item->SubItems()[0] + " " + item->SubItems()[1] != Row) continue;
      List()->SetSelected(item);
      View->ShowSelectedResource(List());
      Pump();
      std::string shown;
      if (Host.SlotAs<TImage>(TViewSlot::Image)->Visible()) shown += "picture";
      if (Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)->Visible()) shown += "text";
      if (View->Dump()->Visible()) shown += "dump";
      return shown;
    }
    return "no row " + Row;
  }
  TForm* Form = nullptr;
  TTestHost Host;
  std::unique_ptr<TViewRegistry> Views;
  TResourceExplorerView* View = nullptr;
};

TEST_F(ResourceExplorerTest, GetResourcesListsTheChosenFileNumberedFromZeroEachTime) {
  EXPECT_EQ(Host.Named<TButton>("IconsInFileBtn")->Caption(), "Get Resources");
  Choose("resfixture.res");
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    Press();
    ASSERT_EQ(List()->Items().Count(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(List()->Items()[i]->Caption(), std::to_string(i));
    EXPECT_EQ(List()->Items()[1]->SubItems()[0], "RT_CURSOR");
  }
  // Another file replaces the list.
  Choose("resfixture.dll");
  Press();
  EXPECT_EQ(List()->Items().Count(), 10);
  EXPECT_EQ(List()->Items()[0]->Caption(), "0");
}

// Nothing of one file stays on show when the next is opened: neither its
// picture nor its strings pass for the new file's.
TEST_F(ResourceExplorerTest, AnotherFileClearsThePictureAndText) {
  for (const char* row : {"RT_BITMAP 1", "RT_STRING 2"}) {
    SCOPED_TRACE(row);
    Choose("resfixture.res");
    Press();
    ASSERT_NE(ClickRow(row), "dump");
    Choose("resfixture.dll");
    Press();
    auto* image = Host.SlotAs<TImage>(TViewSlot::Image);
    auto* text = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
    auto* dump = View->Dump();
    EXPECT_FALSE(image->Visible());
    EXPECT_EQ(image->Picture().Width(), 0);
    EXPECT_FALSE(text->Visible());
    EXPECT_EQ(text->Lines().Count(), 0);
    EXPECT_TRUE(dump->Visible());
    EXPECT_EQ(dump->DataSize(), 0);
  }
}

TEST_F(ResourceExplorerTest, RowsShowPicturesStringsOrBytes) {
  Choose("resfixture.res");
  Press();
  const struct {
    const char* Row;
    const char* Shown;
  } cases[] = {
      {"RT_BITMAP 1", "picture"}, {"RT_STRING 2", "text"},     {"RT_ICON 1", "picture"},
      {"RT_CURSOR 1", "picture"}, {"RT_VERSION 2", "dump"},    {"RT_RCDATA OTHERDATA", "dump"},
  };
  // Sorted by type first: a row shows its own resource wherever it went.
  List()->SortByColumn(1, false);
  for (const auto& c : cases) {
    EXPECT_EQ(ClickRow(c.Row), c.Shown) << c.Row;
    if (std::string(c.Row) == "RT_BITMAP 1") {
      EXPECT_EQ(Host.SlotAs<TImage>(TViewSlot::Image)->Picture().Width(), 5);
    }
    if (std::string(c.Row) == "RT_CURSOR 1") {
      EXPECT_EQ(Host.SlotAs<TImage>(TViewSlot::Image)->Picture().Width(), 32);
    }
    if (std::string(c.Row) == "RT_STRING 2") {
      TStrings& lines = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)->Lines();
      ASSERT_GE(lines.Count(), 2);
      EXPECT_EQ(lines[0], "sixteen");
      EXPECT_EQ(lines[1], "seventeen");
    }
    if (std::string(c.Row) == "RT_RCDATA OTHERDATA") {
      auto* dump = View->Dump();
      EXPECT_EQ(dump->DataSize(), 39);
      EXPECT_EQ(dump->CurrentLine(), 0);
      EXPECT_EQ(dump->Address()[4], 2);  // the required-unit count
    }
  }
}

}  // namespace
