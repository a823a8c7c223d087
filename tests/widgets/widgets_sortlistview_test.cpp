// The sortable list view on a form: header clicks sort by the clicked
// column, a second click on it reverses, another column starts ascending;
// without AutoSort a click only fires OnColumnClick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "widgets/Classes.h"
#include "widgets/sortlist/SortListView.h"

namespace {

const char* kForm = R"(
ListForm: TForm {
  Caption = "Sort"
  ClientWidth = 400
  ClientHeight = 300
  List1: TSortListView {
    Align = alClient
    ViewStyle = vsReport
    AutoSort = True
    Columns {
      item { Caption = "Name" Width = 120 }
      item { Caption = "Size" Width = 80 }
      item { Caption = "Kind" Width = 80 }
    }
    OnColumnClick = ListColumnClick
    OnAfterSort = ListAfterSort
  }
}
)";

class TListForm : public TForm {
 public:
  explicit TListForm(TComponent* AOwner) : TForm(AOwner) {
    BindField("List1", List1);
    Handlers().Add("ListColumnClick", this, &TListForm::ListColumnClick);
    Handlers().Add("ListAfterSort", this, &TListForm::ListAfterSort);
    LoadDescriptionText(kForm, "sortlistview test");
  }
  void ListColumnClick(TObject*, TListColumn* Column) { Events.push_back("click " + std::to_string(Column->Index())); }
  void ListAfterSort(TObject*) { Events.push_back("sorted"); }
  TSortListView* List1 = nullptr;
  std::vector<std::string> Events;
};

class SortListViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    Form = new TListForm(Application);
    Form->ShowForm();
    List = Form->List1;
    // Name, Size, Kind; the third row lacks its Kind.
    Add({"delta.txt", "10", "text"});
    Add({"Alpha.exe", "9", "program"});
    Add({"charlie", "abc"});
    Add({"bravo.dll", "1,024", "library"});
    Add({"echo", "", "text"});
  }
  void TearDown() override { Form->Free(); }
  void Add(const std::vector<std::string>& Cells) {
    TListItem* item = List->Items().Add();
    item->SetCaption(Cells[0]);
    for (size_t i = 1; i < Cells.size(); ++i) item->SubItems().Add(Cells[i]);
  }
  std::string Column(int Index) {
    std::string s;
    for (int i = 0; i < List->Items().Count(); ++i) {
      TListItem* it = List->Items()[i];
      std::string cell = Index == 0 ? it->Caption()
                                    : (Index - 1 < it->SubItems().Count() ? it->SubItems()[Index - 1] : std::string("-"));
      s += (i ? "|" : "") + cell;
    }
    return s;
  }
  // What the window shows in row order, to see that it follows the items.
  std::string WindowCaptions() {
    std::string s;
    HWND h = List->Handle();
    int n = static_cast<int>(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[64] = {};
      LVITEMA item{};
      item.iSubItem = 0;
      item.pszText = buf;
      item.cchTextMax = sizeof buf;
      SendMessageA(h, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
      s += (i ? "|" : "") + std::string(buf);
    }
    return s;
  }
  TListForm* Form = nullptr;
  TSortListView* List = nullptr;
};

TEST_F(SortListViewTest, ClicksSortAndReverse) {
  EXPECT_EQ(List->SortColumn(), -1);
  struct TStep {
    int Click;
    const char* Column;  // the clicked column's cells afterwards
  } steps[] = {
      // Size: 9 < 10 by value; "", "1,024" and "abc" as text (empty first).
      {1, "|1,024|9|10|abc"},
      {1, "abc|10|9|1,024|"},
      // Name as text, the system's way: case is secondary.
      {0, "Alpha.exe|bravo.dll|charlie|delta.txt|echo"},
      {0, "echo|delta.txt|charlie|bravo.dll|Alpha.exe"},
      // Kind: the row without one sorts as empty text, first.
      {2, "-|library|program|text|text"},
  };
  for (const auto& st : steps) {
    List->ColClick(List->Column(st.Click));
    EXPECT_EQ(Column(st.Click), st.Column) << "click on " << st.Click;
  }
  EXPECT_EQ(List->SortColumn(), 2);
  EXPECT_TRUE(List->SortAscending());
  EXPECT_EQ(WindowCaptions(), Column(0));
  EXPECT_EQ(Form->Events.size(), 10u);
  EXPECT_EQ(Form->Events[0], "click 1");
  EXPECT_EQ(Form->Events[1], "sorted");
}

TEST_F(SortListViewTest, EqualKeysKeepTheirOrder) {
  List->ColClick(List->Column(2));
  EXPECT_EQ(Column(0), "charlie|bravo.dll|Alpha.exe|delta.txt|echo");
}

TEST_F(SortListViewTest, WithoutAutoSortOnlyTheEvent) {
  List->SetAutoSort(false);
  std::string before = Column(0);
  List->ColClick(List->Column(1));
  EXPECT_EQ(Column(0), before);
  EXPECT_EQ(Form->Events, (std::vector<std::string>{"click 1"}));
  EXPECT_EQ(List->SortColumn(), -1);
}

TEST_F(SortListViewTest, SortingIsOneShot) {
  List->ColClick(List->Column(0));
  Add({"aaa", "1", "x"});
  EXPECT_EQ(List->Items()[List->Items().Count() - 1]->Caption(), "aaa");
  List->ColClick(List->Column(0));  // descending now
  EXPECT_EQ(List->Items()[List->Items().Count() - 1]->Caption(), "aaa");
}

TEST_F(SortListViewTest, ARealHeaderClick) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(List->Handle(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  RECT r{};
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(header, WM_LBUTTONUP, 0, at);
  Application->ProcessMessages();
  EXPECT_EQ(List->SortColumn(), 1);
  EXPECT_EQ(Column(1), "|1,024|9|10|abc");
  EXPECT_EQ(WindowCaptions(), Column(0));
}

}  // namespace
