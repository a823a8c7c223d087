// Controls under Wine: list views sorted through OnCompare and fed by
// OnData, trees built and sorted, check lists that keep their states,
// page controls that refuse a change, captions as window texts, status
// bars, gauges, bitmaps, the canvas's context, the picture registry and the
// clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/Menus.h"
#include "ui/WinUtil.h"

#include <shlobj.h>

namespace {

// A shown form that frees itself (and its controls) at the end of a test.
struct TTestForm {
  TForm* Form;
  TTestForm() : Form(new TForm(Application)) {
    Form->SetBounds(10, 10, 500, 400);
    Form->Show();
  }
  ~TTestForm() { Form->Free(); }
};

std::vector<std::string> Captions(TListView& lv) {
  std::vector<std::string> v;
  for (int i = 0; i < lv.Items().Count(); ++i) v.push_back(lv.Items()[i]->Caption());
  return v;
}

std::vector<std::string> WindowCaptions(TListView& lv) {
  std::vector<std::string> v;
  int n = static_cast<int>(SendMessageA(lv.Handle(), LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buf[64] = {};
    LVITEMA it{};
    it.iSubItem = 0;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    SendMessageA(lv.Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    v.push_back(buf);
  }
  return v;
}

TEST(ListView, SortedThroughOnCompareInObjectsAndWindow) {
  TTestForm f;
  auto* lv = new TListView(f.Form);
  lv->SetParent(f.Form);
  lv->SetViewStyle(TViewStyle::vsReport);
  lv->Columns().Add();
  lv->Column(0)->SetCaption("Name");
  lv->Column(0)->SetWidth(120);
  auto* size = static_cast<TListColumn*>(lv->Columns().Add());
  size->SetCaption("Size");
  const char* names[] = {"delta", "Alpha", "charlie", "bravo", "echo"};
  const char* sizes[] = {"40", "5", "300", "5", "1"};
  lv->BeginUpdate();
  for (int i = 0; i < 5; ++i) {
    TListItem* it = lv->Items().Add();
    it->SetCaption(names[i]);
    it->SubItems().Add(sizes[i]);
    it->Data = reinterpret_cast<void*>(static_cast<intptr_t>(i));
  }
  lv->EndUpdate();
  Pump();
  // The window shows what the objects hold.
  EXPECT_EQ(WindowCaptions(*lv), Captions(*lv));

  // By size as a number, then by name: equal sizes keep a defined order.
  int calls = 0;
  lv->OnCompare = [&](TObject*, TListItem* a, TListItem* b, intptr_t data, int& compare) {
    ++calls;
    EXPECT_EQ(data, 7);
    int sa = std::stoi(a->SubItems()[0]), sb = std::stoi(b->SubItems()[0]);
    compare = sa != sb ? (sa < sb ? -1 : 1) : CompareText(a->Caption(), b->Caption());
  };
  ASSERT_TRUE(lv->CustomSort(nullptr, 7));
  EXPECT_GT(calls, 0);
  std::vector<std::string> want = {"echo", "Alpha", "bravo", "delta", "charlie"};
  EXPECT_EQ(Captions(*lv), want);
  EXPECT_EQ(WindowCaptions(*lv), want);
  EXPECT_EQ(lv->Items()[0]->Index(), 0);

  // A compare that raises: the sort ends, the window and the objects still
  // agree, and the error reaches the caller instead of passing for "equal".
  lv->OnCompare = [](TObject*, TListItem*, TListItem*, intptr_t, int&) { throw EInvalidOperation("no order"); };
  EXPECT_THROW(lv->CustomSort(nullptr, 0), EInvalidOperation);
  EXPECT_EQ(WindowCaptions(*lv), Captions(*lv));

  // Alphabetically without OnCompare.
  lv->OnCompare = nullptr;
  lv->AlphaSort();
  EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta", "echo"}));
  EXPECT_EQ(WindowCaptions(*lv), Captions(*lv));

  // Each item knows its place after a sort, an insert in front and a delete.
  auto places = [&] {
    for (int i = 0; i < lv->Items().Count(); ++i) EXPECT_EQ(lv->Items()[i]->Index(), i);
  };
  places();
  lv->Items().Insert(0)->SetCaption("first");
  places();
  lv->Items().Delete(0);
  places();

  // Selection, deletion, clearing.
  lv->SetSelected(lv->Items()[2]);
  ASSERT_NE(lv->Selected(), nullptr);
  EXPECT_EQ(lv->Selected()->Caption(), "charlie");
  int deleted = 0;
  lv->OnDeletion = [&](TObject*, TListItem*) { ++deleted; };
  lv->Items()[2]->Delete();
  EXPECT_EQ(lv->Items().Count(), 4);
  EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 4);
  lv->Clear();
  EXPECT_EQ(deleted, 5);
  EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_THROW(lv->Items()[0], EListError);
}

TEST(ListView, ColumnClickAndChangeEvents) {
  TTestForm f;
  auto* lv = new TListView(f.Form);
  lv->SetParent(f.Form);
  lv->SetBounds(0, 0, 300, 200);
  lv->SetViewStyle(TViewStyle::vsReport);
  lv->Columns().Add();
  lv->Columns().Add();
  lv->Items().Add()->SetCaption("one");
  TListColumn* clicked = nullptr;
  lv->OnColumnClick = [&](TObject*, TListColumn* c) { clicked = c; };
  int changes = 0;
  lv->OnChange = [&](TObject*, TListItem*, TItemChange) { ++changes; };
  Pump();
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = lv->Handle();
  nm.hdr.code = LVN_COLUMNCLICK;
  nm.iItem = -1;
  nm.iSubItem = 1;
  SendMessageA(f.Form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(clicked, lv->Column(1));
  lv->Items()[0]->SetSelected(true);
  Pump();
  EXPECT_GE(changes, 1);
}

TEST(ListView, OwnerDataAsksOnDataForEachItem) {
  TTestForm f;
  auto* lv = new TListView(f.Form);
  lv->SetParent(f.Form);
  lv->SetViewStyle(TViewStyle::vsReport);
  lv->Columns().Add();
  lv->SetOwnerData(true);
  lv->OnData = [](TObject*, TListItem* item) {
    intptr_t i = reinterpret_cast<intptr_t>(item->Data);
    item->SetCaption("row " + std::to_string(i));
  };
  lv->SetItemCount(20000);
  Pump();
  EXPECT_EQ(lv->Items().Count(), 20000);
  EXPECT_EQ(lv->Items()[19999]->Caption(), "row 19999");
  EXPECT_EQ(WindowCaptions(*lv).size(), 20000u);
  EXPECT_THROW(lv->Items().Add(), EInvalidOperation);
}

std::string TreeText(TTreeNodes& nodes) {
  std::string s;
  for (int i = 0; i < nodes.Count(); ++i) {
    TTreeNode* n = nodes.Item(i);
    s += std::string(static_cast<size_t>(n->Level()), '.') + n->Text() + " ";
  }
  return s;
}

TEST(TreeView, BuiltExpandedAndSorted) {
  TTestForm f;
  auto* tv = new TTreeView(f.Form);
  tv->SetParent(f.Form);
  tv->SetBounds(0, 0, 200, 300);
  TTreeNode* root = tv->Items().Add(nullptr, "Computer");
  TTreeNode* disks = tv->Items().AddChild(root, "Disks");
  TTreeNode* adapters = tv->Items().AddChildObject(root, "Adapters", reinterpret_cast<void*>(42));
  tv->Items().AddChild(disks, "zip");
  tv->Items().AddChild(disks, "Floppy");
  tv->Items().AddChild(adapters, "Display");
  tv->Items().AddFirst(root, "Audio");
  Pump();
  EXPECT_EQ(TreeText(tv->Items()), "Audio Computer .Disks ..zip ..Floppy .Adapters ..Display ");
  EXPECT_EQ(adapters->Data, reinterpret_cast<void*>(42));
  EXPECT_EQ(adapters->Parent(), root);
  EXPECT_EQ(adapters->Level(), 1);
  EXPECT_EQ(root->Count(), 2);

  int expanding = 0;
  tv->OnExpanding = [&](TObject*, TTreeNode* n, bool& allow) {
    ++expanding;
    allow = n != adapters;  // adapters stay shut
  };
  root->Expand(false);
  adapters->Expand(false);
  EXPECT_TRUE(root->Expanded());
  EXPECT_FALSE(adapters->Expanded());
  EXPECT_GE(expanding, 2);

  EXPECT_THROW(tv->CustomSort([](TTreeNode*, TTreeNode*, intptr_t) -> int { throw EInvalidOperation("no order"); }, 0, true),
               EInvalidOperation)
      << "a compare that raises is not taken for \"equal\"";
  tv->AlphaSort(true);
  EXPECT_EQ(TreeText(tv->Items()), "Audio Computer .Adapters ..Display .Disks ..Floppy ..zip ");
  // The window agrees with the objects: first child of the root is Adapters.
  auto child = reinterpret_cast<HTREEITEM>(SendMessageA(tv->Handle(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root->ItemId())));
  EXPECT_EQ(child, adapters->ItemId());

  TTreeNode* changed = nullptr;
  tv->OnChange = [&](TObject*, TTreeNode* n) { changed = n; };
  tv->SetSelected(disks);
  EXPECT_EQ(tv->Selected(), disks);
  EXPECT_EQ(changed, disks);
  tv->FullCollapse();
  EXPECT_FALSE(root->Expanded());

  disks->Delete();
  EXPECT_EQ(TreeText(tv->Items()), "Audio Computer .Adapters ..Display ");
  tv->Items().Clear();
  EXPECT_EQ(tv->Items().Count(), 0);
  EXPECT_EQ(SendMessageA(tv->Handle(), TVM_GETCOUNT, 0, 0), 0);
}

TEST(TreeView, NodesSurviveTheWindowBeingMadeAgain) {
  TTestForm f;
  auto* tv = new TTreeView(f.Form);
  tv->SetParent(f.Form);
  TTreeNode* a = tv->Items().Add(nullptr, "a");
  tv->Items().AddChild(a, "b");
  a->Expand(false);
  tv->DestroyHandle();
  tv->HandleNeeded();
  EXPECT_NE(a->ItemId(), nullptr);
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(SendMessageA(tv->Handle(), TVM_GETCOUNT, 0, 0), 2);
}

// A drop-down combo box's window holds its list's height too, whatever
// moves or sizes it.
TEST(ComboBox, KeepsItsListHeightWhenMovedAndSized) {
  TTestForm f;
  auto* cb = new TComboBox(f.Form);
  cb->SetParent(f.Form);
  auto dropped = [&] {
    RECT r{};
    SendMessageA(cb->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  cb->SetBounds(10, 10, 150, 21);
  const RECT first = dropped();
  EXPECT_GT(first.bottom - first.top, 21 + 4 * 16) << "the list, not only the edit box";
  cb->SetBounds(20, 40, 200, 21);
  const RECT moved = dropped();
  EXPECT_EQ(moved.bottom - moved.top, first.bottom - first.top);
  EXPECT_EQ(moved.right - moved.left, 200);
  RECT w;
  GetWindowRect(cb->Handle(), &w);
  MapWindowPoints(nullptr, f.Form->Handle(), reinterpret_cast<POINT*>(&w), 2);
  EXPECT_EQ(w.left, 20);
  EXPECT_EQ(w.top, 40);
  EXPECT_EQ(cb->Height(), 21);
}

TEST(CheckListBox, ClickCheckToggleCanBeUndoneAndMissesBelowTheItems) {
  TTestForm f;
  auto* clb = new TCheckListBox(f.Form);
  clb->SetParent(f.Form);
  clb->SetBounds(0, 0, 200, 200);
  clb->Items().Add("one");
  clb->Items().Add("two");
  clb->SetChecked(1, true);
  // The detail dialog's handler: the list toggled already, so toggle back at the mouse.
  int fired = 0;
  clb->OnClickCheck = [&](TObject*) {
    ++fired;
    TNotifyEvent saved = clb->OnClickCheck;
    clb->OnClickCheck = nullptr;
    POINT p;
    GetCursorPos(&p);
    p = clb->ScreenToClient(p);
    int index = clb->ItemAtPos(p, true);
    if (index >= 0) clb->SetChecked(index, !clb->Checked(index));
    clb->OnClickCheck = saved;
  };
  Pump();
  TRectI r = clb->ItemRect(0);
  POINT screen = clb->ClientToScreen(POINT{r.Left + 5, r.Top + 5});
  SetCursorPos(screen.x, screen.y);
  // The handler reads the cursor back: the move has to have reached the
  // display first.
  POINT at{};
  for (int i = 0; i < 200 && (!GetCursorPos(&at) || at.x != screen.x || at.y != screen.y); ++i) PumpFor(10);
  ASSERT_EQ(at.x, screen.x);
  ASSERT_EQ(at.y, screen.y);
  // A tick after a move the system asks the display again, which under
  // load may not have the move yet: wait until that reading agrees too.
  int agreed = 0;
  for (int i = 0; i < 50 && agreed < 2; ++i) {
    PumpFor(120);
    agreed = GetCursorPos(&at) && at.x == screen.x && at.y == screen.y ? agreed + 1 : 0;
  }
  ASSERT_EQ(agreed, 2) << "the display's pointer never reached the item";
  PostMessageA(clb->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 5, r.Top + 5));
  PostMessageA(clb->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(r.Left + 5, r.Top + 5));
  Pump();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(clb->Checked(0));
  EXPECT_TRUE(clb->Checked(1));
  // Below the last item there is no item.
  EXPECT_EQ(clb->ItemAtPos(POINT{10, 150}, true), -1);
  PostMessageA(clb->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 150));
  PostMessageA(clb->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 150));
  Pump();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(clb->Checked(0));
  EXPECT_TRUE(clb->Checked(1));
  // Check marks move with their items.
  clb->Items().Insert(0, "zero");
  EXPECT_TRUE(clb->Checked(2));
  EXPECT_FALSE(clb->Checked(1));
}

// What outside readers see: every windowed control's caption is its window
// text, set before or after the window exists, whatever else the class
// does with a new caption (panels and group boxes paint it themselves).
std::string WindowText(HWND Wnd) {
  char buf[256] = {};
  GetWindowTextA(Wnd, buf, sizeof buf);
  return buf;
}

TEST(Captions, AreTheWindowTextOfEveryWindowedControl) {
  TTestForm f;
  auto* pc = new TPageControl(f.Form);
  pc->SetParent(f.Form);
  struct TCase {
    const char* Name;
    std::function<TWinControl*()> Make;  // not placed yet: no window
  } cases[] = {
      {"panel", [&] { return new TPanel(f.Form); }},
      {"group box", [&] { return new TGroupBox(f.Form); }},
      {"radio group", [&] { return new TRadioGroup(f.Form); }},
      {"button", [&] { return new TButton(f.Form); }},
      {"bitmap button", [&] { return new TBitBtn(f.Form); }},
      {"check box", [&] { return new TCheckBox(f.Form); }},
      {"radio button", [&] { return new TRadioButton(f.Form); }},
      {"edit", [&] { return new TEdit(f.Form); }},
      {"tab sheet", [&] { return new TTabSheet(f.Form); }},
      {"form", [&] { return new TForm(f.Form); }},
  };
  for (const TCase& c : cases) {
    TWinControl* control = c.Make();
    control->SetCaption("Before");
    if (auto* t = dynamic_cast<TTabSheet*>(control)) t->SetPageControl(pc);
    else if (!dynamic_cast<TForm*>(control)) control->SetParent(f.Form);
    ASSERT_NE(control->Handle(), nullptr) << c.Name;
    EXPECT_EQ(WindowText(control->Handle()), "Before") << c.Name;
    control->SetCaption("CPU Information");
    EXPECT_EQ(WindowText(control->Handle()), "CPU Information") << c.Name;
    EXPECT_EQ(control->Caption(), "CPU Information") << c.Name;
    control->SetCaption("");
    EXPECT_EQ(WindowText(control->Handle()), "") << c.Name;
  }
}

// Panels stacked in one area, the later ones with windows on demand: they
// get windows (with their children, each once) when asked or brought to
// the front, and a window made late never covers the panel in front.
TEST(WindowOnDemand, MadeWhenAskedOrBroughtToFrontNeverOverThePanelInFront) {
  TTestForm f;
  auto stacked = [&](bool OnDemand) {
    auto* p = new TPanel(f.Form);
    p->SetWindowOnDemand(OnDemand);
    p->SetAlign(TAlign::alClient);
    p->SetParent(f.Form);
    auto* inner = new TPanel(f.Form);
    inner->SetParent(p);
    auto* edit = new TEdit(f.Form);
    edit->SetParent(inner);
    return std::make_pair(p, edit);
  };
  auto [front, frontEdit] = stacked(false);
  auto [asked, askedEdit] = stacked(true);
  auto [later, laterEdit] = stacked(true);
  auto top = [&] { return FindControl(GetWindow(f.Form->Handle(), GW_CHILD)); };
  auto windows = [](TWinControl* c) {
    int n = 0;
    for (HWND w = GetWindow(c->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++n;
    return n;
  };
  // Shown with its parent: only the panel made as usual has windows.
  EXPECT_TRUE(frontEdit->HandleAllocated());
  EXPECT_FALSE(asked->HandleAllocated());
  EXPECT_FALSE(askedEdit->HandleAllocated());
  // A child asking for its window makes its panel's, below the one in front.
  ASSERT_NE(askedEdit->Handle(), nullptr);
  EXPECT_TRUE(asked->HandleAllocated());
  EXPECT_EQ(GetParent(askedEdit->Handle()), askedEdit->Parent()->Handle());
  EXPECT_EQ(windows(asked), 1);
  EXPECT_EQ(windows(askedEdit->Parent()), 1);
  EXPECT_EQ(top(), front);
  EXPECT_TRUE(IsWindowVisible(askedEdit->Handle()));
  // Brought to the front: made there, children included.
  later->BringToFront();
  EXPECT_TRUE(laterEdit->HandleAllocated());
  EXPECT_EQ(top(), later);
  front->BringToFront();
  EXPECT_EQ(top(), front);
  EXPECT_EQ(windows(f.Form), 3);
  // A control added to a panel with a window gets one at once.
  auto* added = new TEdit(f.Form);
  added->SetParent(later);
  EXPECT_TRUE(added->HandleAllocated());
}

// The arrows and the Up and Down keys step the value by Increment within
// the bounds, as typing it would (OnChange fires); without bounds (both 0)
// it goes below 0; read-only or disabled, nothing steps.
TEST(SpinEdit, ArrowsAndKeysStepWithinTheBounds) {
  TTestForm f;
  auto* spin = new TSpinEdit(f.Form);
  spin->SetParent(f.Form);
  spin->SetBounds(10, 10, 80, 22);
  int changes = 0;
  spin->OnChange = [&](TObject*) { ++changes; };
  ASSERT_NE(SpinArrows(spin->Handle()), nullptr);
  struct TWay {
    const char* Name;
    std::function<void(bool Up)> Step;
  } ways[] = {
      {"arrows", [&](bool Up) { ClickUpDownArrow(SpinArrows(spin->Handle()), Up); }},
      {"keys", [&](bool Up) { PressKey(spin->Handle(), Up ? VK_UP : VK_DOWN); }},
  };
  for (const TWay& w : ways) {
    spin->SetMinValue(0);
    spin->SetMaxValue(0);
    spin->Increment = 1;
    spin->SetValue(0);
    changes = 0;
    w.Step(true);
    EXPECT_EQ(spin->Value(), 1) << w.Name;
    EXPECT_EQ(spin->Text(), "1") << w.Name;
    EXPECT_EQ(changes, 1) << w.Name;
    w.Step(false);
    w.Step(false);
    EXPECT_EQ(spin->Value(), -1) << w.Name << ": no bounds";

    spin->SetMinValue(1);
    spin->SetMaxValue(500);
    spin->Increment = 100;
    spin->SetValue(450);
    w.Step(true);
    EXPECT_EQ(spin->Value(), 500) << w.Name << ": kept at the top";
    spin->SetValue(150);
    w.Step(false);
    EXPECT_EQ(spin->Value(), 50) << w.Name;
    w.Step(false);
    EXPECT_EQ(spin->Value(), 1) << w.Name << ": kept at the bottom";
    spin->SetText("typed");
    w.Step(true);
    EXPECT_EQ(spin->Value(), 101) << w.Name << ": from the least value";

    spin->SetReadOnly(true);
    w.Step(true);
    EXPECT_EQ(spin->Value(), 101) << w.Name << ": read-only";
    spin->SetReadOnly(false);
  }
}

TEST(PageControl, OnChangingCanRefuse) {
  TTestForm f;
  auto* pc = new TPageControl(f.Form);
  pc->SetParent(f.Form);
  pc->SetBounds(0, 0, 300, 200);
  auto* a = new TTabSheet(f.Form);
  a->SetCaption("First");
  a->SetPageControl(pc);
  auto* b = new TTabSheet(f.Form);
  b->SetCaption("Second");
  b->SetPageControl(pc);
  Pump();
  EXPECT_EQ(pc->ActivePage(), a);
  EXPECT_TRUE(a->Visible());
  EXPECT_FALSE(b->Visible());
  bool allow = false;
  int changes = 0;
  pc->OnChanging = [&](TObject*, bool& AllowChange) { AllowChange = allow; };
  pc->OnChange = [&](TObject*) { ++changes; };
  pc->SelectNextPage(true);
  EXPECT_EQ(pc->ActivePage(), a);
  allow = true;
  pc->SelectNextPage(true);
  EXPECT_EQ(pc->ActivePage(), b);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(SendMessageA(pc->Handle(), TCM_GETCURSEL, 0, 0), 1);
  // Sheets fill the display area.
  TRectI area = pc->AlignRect();
  EXPECT_EQ(RectText(b->BoundsRect()), RectText(area));
  b->SetTabVisible(false);
  EXPECT_EQ(SendMessageA(pc->Handle(), TCM_GETITEMCOUNT, 0, 0), 1);
}

TEST(StatusBar, PanelsTextAndIndexErrors) {
  TTestForm f;
  auto* sb = new TStatusBar(f.Form);
  sb->SetParent(f.Form);
  int widths[] = {100, 70, 70, 400};
  for (int w : widths) static_cast<TStatusPanel*>(sb->Panels().Add())->SetWidth(w);
  sb->Panel(3)->SetText("Probewise XP");
  sb->Panel(2)->SetText("0%");
  Pump();
  char buf[64] = {};
  SendMessageA(sb->Handle(), SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "Probewise XP");
  EXPECT_EQ(SendMessageA(sb->Handle(), SB_GETPARTS, 0, 0), 4);
  sb->Panel(3)->SetText("");
  SendMessageA(sb->Handle(), SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "");
  EXPECT_THROW(sb->Panel(4), EListError);
  // Aligned to the bottom of the form.
  EXPECT_EQ(sb->Top() + sb->Height(), f.Form->ClientHeight());
}

TEST(StatusBar, ATextTooLongForItsPanelIsItsHint) {
  TTestForm f;
  f.Form->SetClientWidth(609);
  auto* sb = new TStatusBar(f.Form);
  sb->SetParent(f.Form);
  for (int w : {100, 70, 70, 400}) static_cast<TStatusPanel*>(sb->Panels().Add())->SetWidth(w);
  Pump();
  const std::string longText = "Report written, but no program is registered to open it: "
                               "Z:\\work\\some\\rather\\deep\\folder\\of\\reports\\gui-report.htm";
  // The wide query: the narrow one gives only the first 80 characters.
  const auto tip = [&](int Index) {
    wchar_t buf[512] = {};
    SendMessageA(sb->Handle(), SB_GETTIPTEXTW, MAKEWPARAM(Index, 512), reinterpret_cast<LPARAM>(buf));
    std::string s;
    for (const wchar_t* p = buf; *p; ++p) s += static_cast<char>(*p);
    return s;
  };
  struct {
    const char* Name;
    int Panel;
    std::string Text, Hint;
  } cases[] = {
      {"long text in the message line", 3, longText, longText},
      {"short text", 3, "Report written to C:\\r.txt", ""},
      {"long text in a narrow panel", 2, "Scanning Directories", "Scanning Directories"},
      {"cleared", 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    sb->Panel(c.Panel)->SetText(c.Text);
    EXPECT_EQ(sb->Panel(c.Panel)->Hint(), c.Hint);
    EXPECT_EQ(tip(c.Panel), c.Hint);
  }
  // The last panel runs to the bar's end: a wider window shows it whole.
  sb->Panel(3)->SetText(longText);
  EXPECT_EQ(sb->Panel(3)->Hint(), longText);
  f.Form->SetClientWidth(1200);
  Pump();
  EXPECT_EQ(sb->Panel(3)->Hint(), "");
  EXPECT_EQ(tip(3), "");
}

// The messages sent to one window on this thread.
std::vector<UINT>* SentTo = nullptr;
HWND SentWindow = nullptr;
LRESULT CALLBACK RecordSent(int Code, WPARAM WParam, LPARAM LParam) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(LParam);
  if (Code == HC_ACTION && SentTo && m->hwnd == SentWindow) SentTo->push_back(m->message);
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

TEST(StatusBar, OnePanelsChangeSetsThatPanelOnly) {
  TTestForm f;
  auto* sb = new TStatusBar(f.Form);
  sb->SetParent(f.Form);
  for (int w : {100, 70, 70, 400}) static_cast<TStatusPanel*>(sb->Panels().Add())->SetWidth(w);
  sb->Panel(0)->SetText("first");
  Pump();
  std::vector<UINT> sent;
  SentTo = &sent;
  SentWindow = sb->Handle();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  struct {
    const char* Name;
    std::function<void()> Change;
    std::vector<UINT> Sent;
  } cases[] = {{"text", [&] { sb->Panel(2)->SetText("50%"); }, {SB_SETTEXTA}},
               {"bevel", [&] { sb->Panel(2)->SetBevel(TStatusPanelBevel::pbRaised); }, {SB_SETTEXTA}},
               // A width is the bar's layout: every part moves.
               {"width", [&] { sb->Panel(0)->SetWidth(150); },
                {SB_SIMPLE, SB_SETPARTS, SB_SETTEXTA, SB_SETTEXTA, SB_SETTEXTA, SB_SETTEXTA}}};
  for (const auto& c : cases) {
    sent.clear();
    c.Change();
    std::vector<UINT> ours;
    for (UINT m : sent)
      if (m >= WM_USER) ours.push_back(m);
    EXPECT_EQ(ours, c.Sent) << c.Name;
  }
  UnhookWindowsHookEx(hook);
  SentTo = nullptr;
  char buf[64] = {};
  SendMessageA(sb->Handle(), SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "50%");
  EXPECT_EQ(HIWORD(SendMessageA(sb->Handle(), SB_GETTEXTLENGTHA, 2, 0)) & SBT_POPOUT, SBT_POPOUT);
  SendMessageA(sb->Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "first");
  int edges[4] = {};
  SendMessageA(sb->Handle(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges));
  EXPECT_EQ(edges[0], 150);
  EXPECT_EQ(edges[1], 220);
}

TEST(Gauge, PercentAndLimits) {
  TGauge g(nullptr);
  struct {
    int32_t Min, Max, Progress, Percent, Stored;
  } cases[] = {{0, 100, 50, 50, 50}, {0, 100, 150, 100, 100}, {0, 100, -5, 0, 0}, {10, 20, 15, 50, 15}, {0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    g.SetMinValue(c.Min);
    g.SetMaxValue(c.Max);
    g.SetProgress(c.Progress);
    EXPECT_EQ(g.PercentDone(), c.Percent) << c.Min << ".." << c.Max << " " << c.Progress;
    EXPECT_EQ(g.Progress(), c.Stored) << c.Min << ".." << c.Max << " " << c.Progress;
  }
}

// The percent text must stay readable where the bar has filled: there it
// is drawn in the back colour, elsewhere in the font colour.
TEST(Gauge, TextReadableOverTheFill) {
  struct TPaintableGauge : TGauge {
    using TGauge::TGauge;
    using TGauge::Paint;
  };
  struct {
    int32_t Progress;
    TColor Want;
  } cases[] = {{100, clWhite}, {0, clBlack}};
  for (const auto& c : cases) {
    TPaintableGauge g(nullptr);
    g.SetBounds(0, 0, 120, 30);
    g.SetForeColor(clBlack);
    g.SetBackColor(clWhite);
    g.Font().SetColor(clBlack);
    g.Font().SetSize(14);
    g.SetProgress(c.Progress);
    TBitmap b;
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(120, 30);
    g.Paint(b.Canvas());
    // The text's pixels are those of the wanted colour inside the frame's middle band.
    int hits = 0;
    for (int y = 8; y < 22; ++y)
      for (int x = 40; x < 80; ++x)
        if (b.Canvas().Pixel(x, y) == c.Want) ++hits;
    EXPECT_GT(hits, 5) << "progress " << c.Progress;
  }
}

TEST(Bitmap, EveryDepthScanLinePaletteAndFileRoundTrip) {
  struct {
    TPixelFormat Format;
    int Bits;
  } cases[] = {{TPixelFormat::pf1bit, 1}, {TPixelFormat::pf4bit, 4}, {TPixelFormat::pf8bit, 8}, {TPixelFormat::pf24bit, 24}, {TPixelFormat::pf32bit, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Bits) + " bits");
    TBitmap b;
    b.SetPixelFormat(c.Format);
    b.SetSize(13, 7);
    ASSERT_FALSE(b.Empty());
    EXPECT_EQ(b.BitCount(), c.Bits);
    EXPECT_EQ(b.Stride() % 4, 0u);
    if (c.Bits <= 8) {
      std::vector<RGBQUAD> pal(size_t{1} << c.Bits);
      for (size_t i = 0; i < pal.size(); ++i) pal[i] = {static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i), 0};
      b.SetPaletteEntries(pal);
      EXPECT_EQ(b.PaletteEntries().size(), pal.size());
      EXPECT_EQ(b.PaletteEntries().back().rgbBlue, pal.back().rgbBlue);
      // Also while the canvas holds the bitmap.
      b.Canvas().MoveTo(0, 0);
      EXPECT_EQ(b.PaletteEntries().size(), pal.size());
    }
    // Row 0 is the top row: mark it and read it back through the file format.
    std::memset(b.ScanLine(0), 0xA5, b.Stride());
    b.ScanLine(6)[0] = 0x11;
    EXPECT_THROW(b.ScanLine(7), ERangeError);
    TMemoryStream ms;
    b.SaveToStream(ms);
    ms.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(ms);
    EXPECT_EQ(back.Width(), 13);
    EXPECT_EQ(back.Height(), 7);
    EXPECT_EQ(back.BitCount(), c.Bits);
    EXPECT_EQ(back.ScanLine(0)[0], 0xA5);
    EXPECT_EQ(back.ScanLine(6)[0], 0x11);
  }
  // Drawing on the canvas reaches the bits.
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(4, 4);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect({0, 0, 4, 4});
  EXPECT_EQ(b.ScanLine(2)[2], 0xFF);  // BGR: red is the third byte
  EXPECT_EQ(b.ScanLine(2)[0], 0x00);
}

// The canvas selects its objects and sets its colours only when the context
// holds others (a printer driver redoes its font setup on each selection):
// a changed font, or one selected behind its back, is still what it draws with.
TEST(Canvas, ContextFollowsItsObjects) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(200, 50);
  TCanvas& c = b.Canvas();
  c.Font().SetName("Tahoma");
  c.Font().SetHeight(-12);
  c.Font().SetColor(clRed);
  c.Brush().SetColor(clYellow);
  const SIZE small = c.TextExtent("Probewise");
  const HDC dc = c.Handle();
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c.Font().Handle());
  EXPECT_EQ(GetTextColor(dc), ColorToRGB(clRed));
  EXPECT_EQ(GetBkColor(dc), ColorToRGB(clYellow));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);

  c.Font().SetHeight(-24);
  EXPECT_GT(c.TextExtent("Probewise").cy, small.cy);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c.Font().Handle());

  // Changed behind the canvas's back: put right at its next use.
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, RGB(0, 255, 0));
  SetBkMode(dc, TRANSPARENT);
  c.TextExtent("Probewise");
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c.Font().Handle());
  EXPECT_EQ(GetTextColor(dc), ColorToRGB(clRed));
  EXPECT_EQ(GetBkColor(dc), ColorToRGB(clYellow));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);

  c.Font().SetColor(clBlue);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.TextOut(0, 0, "x");
  EXPECT_EQ(GetTextColor(dc), ColorToRGB(clBlue));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clWhite);
  c.TextOut(0, 0, "x");
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), ColorToRGB(clWhite));
}

TEST(Picture, RegistryByExtensionAndClipboard) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string file = std::string(dir) + "prbw_ui_test.bmp";
  {
    TBitmap b;
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(8, 8);
    b.SaveToFile(file);
  }
  TPicture p;
  p.LoadFromFile(file);
  ASSERT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
  EXPECT_EQ(p.Width(), 8);
  try {
    p.LoadFromFile(std::string(dir) + "x.xyz");
    ADD_FAILURE() << "unknown extension loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, "Unknown picture file extension (.xyz)");
  }
  // A later registration of the same extension wins (as the main form does for "ico").
  int made = 0;
  TPicture::RegisterFileFormat("BMP", "Bitmaps", [&] {
    ++made;
    return std::make_unique<TBitmap>();
  });
  p.LoadFromFile(file);
  EXPECT_EQ(made, 1);
  TPicture::RegisterFileFormat("bmp", "Bitmaps", [] { return std::make_unique<TBitmap>(); });
  EXPECT_NE(TPicture::GraphicFilter().find("*.bmp"), std::string::npos);
  DeleteFileA(file.c_str());

  Clipboard().Assign(p);
  EXPECT_TRUE(Clipboard().HasFormat(CF_BITMAP));
  TPicture fromClip;
  Clipboard().AssignTo(fromClip);
  EXPECT_EQ(fromClip.Width(), 8);
  Clipboard().SetAsText("hello clipboard");
  EXPECT_EQ(Clipboard().AsText(), "hello clipboard");
  EXPECT_GE(Clipboard().FormatCount(), 1);
  Clipboard().Clear();
  EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));
}

TEST(Dialogs, MessageDlgMapsButtonsAndGoesThroughTheSink) {
  std::vector<std::pair<std::string, UINT>> seen;
  TMessageBoxSink old = SetMessageBoxSink([&](HWND, const std::string& text, const std::string& caption, UINT flags) {
    seen.push_back({caption + ":" + text, flags});
    return IDYES;
  });
  EXPECT_EQ(MessageDlg("Terminate?", TMsgDlgType::mtWarning, mbYesNo, 0), mrYes);
  ShowMessage("Data refreshed");
  SetMessageBoxSink(old);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Warning:Terminate?");
  EXPECT_EQ(seen[0].second & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(seen[0].second & 0xF0, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(seen[1].second & 0xF, static_cast<UINT>(MB_OK));
  TOpenDialog d(nullptr);
  SetFileDialogSink([](TOpenDialog& dlg, bool save) {
    dlg.FileName = save ? "saved" : "C:\\x.exe";
    return true;
  });
  d.Filter = "*.exe";
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "C:\\x.exe");
  SetFileDialogSink(nullptr);
}

// A file dialog never opens in the folder the program happened to be
// started from: it opens where the last file of its kind was chosen, else
// in the user's documents; a folder the caller gives comes first.
TEST(FileDialogs, StartInTheLastFolderOfTheirKindElseTheDocuments) {
  char docs[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, docs)));
  const std::string documents = IncludeTrailingBackslash(docs);
  std::vector<std::string> started;
  std::string answer;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool) {
    started.push_back(D.StartFolder());
    D.FileName = answer;
    return !answer.empty();
  });
  struct {
    const char* Name;
    const char* DefaultExt;
    const char* Filter;
    const char* FileName;
    const char* InitialDir;
    const char* Answer;  // "" cancels
    std::string Starts;
  } cases[] = {
      {"first of its kind", "prbwa", "", "x.prbwa", "", "C:\\one\\a.prbwa", documents},
      // Cancelled: remembers nothing.
      {"the same kind again", "PRBWA", "", "*.prbwa", "", "", "C:\\one\\"},
      {"chosen elsewhere", "prbwa", "", "", "", "C:\\two\\b.prbwa", "C:\\one\\"},
      {"kind by the filter", "", "Things (*.prbwa)|*.PRBWA|All files|*.*", "", "", "", "C:\\two\\"},
      {"another kind", "prbwb", "", "", "", "", documents},
      {"a file name with a folder", "prbwa", "", "D:\\three\\c.prbwa", "", "", "D:\\three\\"},
      {"the caller's folder", "prbwa", "", "", "E:\\four", "", "E:\\four"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSaveDialog d(nullptr);
    d.DefaultExt = c.DefaultExt;
    d.Filter = c.Filter;
    d.FileName = c.FileName;
    d.InitialDir = c.InitialDir;
    answer = c.Answer;
    started.clear();
    EXPECT_EQ(d.Execute(), !answer.empty());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], c.Starts);
  }
  SetFileDialogSink(old);
}

// A filter's entries as the dialog numbers them: pairs in order, a last
// description without patterns kept, empty parts kept in their place.
TEST(FileDialogs, FilterSplitsIntoItsEntries) {
  using E = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* Filter;
    E Entries;
  } cases[] = {
      {"", {}},
      {"*.exe", {{"*.exe", ""}}},
      {"Text files|*.txt;*.log|All files|*.*", {{"Text files", "*.txt;*.log"}, {"All files", "*.*"}}},
      {"Pictures|*.bmp|Odd", {{"Pictures", "*.bmp"}, {"Odd", ""}}},
      {"||Gif|*.gif|", {{"", ""}, {"Gif", "*.gif"}, {"", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Filter);
    E got;
    for (const TFilterEntry& e : SplitFilter(c.Filter)) got.push_back({e.Description, e.Patterns});
    EXPECT_EQ(got, c.Entries);
  }
}

TEST(Menus, ItemsShortcutsAndRadioGroups) {
  TTestForm f;
  auto* menu = new TMainMenu(f.Form);
  auto* file = new TMenuItem(f.Form);
  file->SetCaption("&File");
  menu->Items().Add(file);
  auto* save = new TMenuItem(f.Form);
  save->SetCaption("&Save");
  save->SetShortCut(scCtrl | 'S');
  file->Add(save);
  auto* a = new TMenuItem(f.Form);
  auto* b = new TMenuItem(f.Form);
  a->SetRadioItem(true);
  b->SetRadioItem(true);
  file->Add(a);
  file->Add(b);
  f.Form->SetMenu(menu);
  int saves = 0;
  save->OnClick = [&](TObject*) { ++saves; };
  EXPECT_TRUE(menu->IsShortCut(scCtrl | 'S'));
  EXPECT_FALSE(menu->IsShortCut(scCtrl | 'T'));
  EXPECT_EQ(saves, 1);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  char text[64] = {};
  GetMenuStringA(file->Handle(), 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Save\tCtrl+S");
  EXPECT_EQ(GetMenuItemCount(GetMenu(f.Form->Handle())), 1);
  // Freeing an item takes it out of its menu.
  delete a;
  EXPECT_EQ(GetMenuItemCount(file->Handle()), 2);
}

}  // namespace
