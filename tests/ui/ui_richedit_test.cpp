// The rich edit's Lines, which reach the control as one text per update,
// and the text viewer that stands in a rich edit's place for long texts:
// its lines, what its window shows and what it copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Clipbrd.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/RichEdit.h"

namespace {

using L = std::vector<std::string>;

// A rich edit that counts the texts its window is given.
class TCountingRichEdit : public TRichEdit {
 public:
  using TRichEdit::TRichEdit;
  int Texts = 0;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
    if (Msg == WM_SETTEXT) ++Texts;
    return TRichEdit::WndProc(Msg, WParam, LParam);
  }
};

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 500, 400);
    Form->Show();
  }
  void TearDown() override { Form->Free(); }
  template <class T>
  T* Make() {
    auto* c = new T(Form);
    c->SetParent(Form);
    c->SetBounds(0, 0, 480, 360);
    Pump();
    return c;
  }
  static L Lines(TStrings& S) {
    L v;
    for (int i = 0; i < S.Count(); ++i) v.push_back(S[i]);
    return v;
  }
  TForm* Form = nullptr;
};

TEST_F(RichEditTest, LinesReachTheControlOnceForEachUpdate) {
  auto* edit = Make<TCountingRichEdit>();
  TStringList many;
  for (int i = 0; i < 2000; ++i) many.Add("line " + std::to_string(i));
  edit->Texts = 0;
  edit->Lines().Assign(many);
  EXPECT_EQ(edit->Texts, 1) << "Assign sets the whole text at once";
  ASSERT_EQ(edit->Lines().Count(), 2000);
  EXPECT_EQ(edit->Lines()[0], "line 0");
  EXPECT_EQ(edit->Lines()[1999], "line 1999");
  EXPECT_EQ(edit->GetText().substr(0, 14), "line 0\r\nline 1");

  // Inside an update the lines read back at once; the control gets them
  // when the outermost update ends.
  edit->Texts = 0;
  edit->Lines().BeginUpdate();
  edit->Lines().Clear();
  edit->Lines().Add("b");
  edit->Lines().BeginUpdate();
  edit->Lines().Insert(0, "a");
  edit->Lines().Add("d");
  edit->Lines().EndUpdate();
  edit->Lines().Insert(2, "c");
  edit->Lines().Put(3, "D");
  EXPECT_EQ(Lines(edit->Lines()), (L{"a", "b", "c", "D"}));
  EXPECT_EQ(edit->Texts, 0);
  EXPECT_THROW(edit->Lines().Delete(4), EStringListError);
  edit->Lines().EndUpdate();
  EXPECT_EQ(edit->Texts, 1);
  EXPECT_EQ(edit->GetText(), "a\r\nb\r\nc\r\nD");

  // Outside an update each change goes to the control, as typed text would.
  edit->Lines().Delete(1);
  edit->Lines().Add("e");
  EXPECT_EQ(edit->GetText(), "a\r\nc\r\nD\r\ne");
  edit->Lines().SetText("x\ny\r\n");
  EXPECT_EQ(edit->GetText(), "x\r\ny\r\n") << "a text is set as given, its last break too";
  EXPECT_EQ(Lines(edit->Lines()), (L{"x", "y"}));
  // An update that changed nothing leaves the control alone.
  edit->Texts = 0;
  edit->Lines().BeginUpdate();
  EXPECT_EQ(edit->Lines().Count(), 2);
  edit->Lines().EndUpdate();
  EXPECT_EQ(edit->Texts, 0);

  // Empty lines added one at a time stay, the last one too.
  edit->Lines().Clear();
  edit->Lines().Add("");
  EXPECT_EQ(Lines(edit->Lines()), (L{""}));
  edit->Lines().Add("a");
  edit->Lines().Add("");
  EXPECT_EQ(Lines(edit->Lines()), (L{"", "a", ""}));
  edit->Lines().Add("b");
  EXPECT_EQ(Lines(edit->Lines()), (L{"", "a", "", "b"}));
}

// Escape in a multi-line rich edit makes the control ask its parent to
// close; a panel of a view closed so took the view's controls with it.
TEST_F(RichEditTest, EscapeInTheEditLeavesItsPanelInPlace) {
  auto* panel = Make<TPanel>();
  auto* edit = new TRichEdit(Form);
  edit->SetParent(panel);
  edit->SetBounds(0, 0, 300, 200);
  edit->Lines().SetText("results\r\n");
  Pump();
  edit->SetFocus();
  const HWND panelWnd = panel->Handle(), editWnd = edit->Handle();
  // As a dialog's message loop asks it, then the key itself.
  MSG key{editWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  SendMessageA(editWnd, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&key));
  SendMessageA(editWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(editWnd, WM_CHAR, VK_ESCAPE, 0);
  SendMessageA(editWnd, WM_KEYUP, VK_ESCAPE, 0);
  // And the message such a control sends, straight.
  SendMessageA(panelWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(IsWindow(panelWnd));
  EXPECT_TRUE(IsWindow(editWnd));
  EXPECT_TRUE(IsWindowVisible(editWnd));
}

TEST_F(RichEditTest, TheViewerShowsAndCopiesEveryLineInOrder) {
  auto* viewer = Make<TTextViewer>();
  TRichEdit* asRichEdit = viewer;
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "line " + std::to_string(i) + (i % 7 ? "" : "\twith a tab") + "\r\n";
  asRichEdit->Lines().SetText(text);
  ASSERT_EQ(asRichEdit->Lines().Count(), 100000);
  EXPECT_EQ(asRichEdit->Lines()[0], "line 0\twith a tab");
  EXPECT_EQ(asRichEdit->Lines()[99999], "line 99999");
  EXPECT_EQ(viewer->ShownLineCount(), 100000) << "the window has every line to show";
  EXPECT_TRUE(asRichEdit->GetText() + "\r\n" == text);

  // Nothing selected: the clipboard keeps what it had.
  Clipboard().SetAsText("before");
  asRichEdit->Perform(WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard().AsText(), "before");
  // Lines picked as a user would, then all of them by Ctrl+A and Ctrl+C.
  SendMessageA(viewer->Handle(), LB_SETSEL, TRUE, 5);
  SendMessageA(viewer->Handle(), LB_SETSEL, TRUE, 99999);
  asRichEdit->Perform(WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard().AsText(), "line 5\r\nline 99999\r\n");
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  viewer->Perform(WM_KEYDOWN, 'A', 0);
  viewer->Perform(WM_KEYDOWN, 'C', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  const std::string copied = Clipboard().AsText();
  EXPECT_TRUE(copied == text) << copied.size() << " bytes copied of " << text.size();

  // The lines outlive the window made again; new lines replace the old.
  viewer->SetScrollBars(TScrollStyle::ssVertical);
  EXPECT_EQ(viewer->ShownLineCount(), 100000);
  asRichEdit->Lines().Assign(TStringList());
  EXPECT_EQ(viewer->ShownLineCount(), 0);
  asRichEdit->Lines().Add("one");
  asRichEdit->Lines().Add("two");
  EXPECT_EQ(viewer->ShownLineCount(), 2);
  EXPECT_EQ(asRichEdit->GetText(), "one\r\ntwo");
}

}  // namespace
