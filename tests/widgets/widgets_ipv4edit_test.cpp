// TIPv4Edit under Wine: typing into an octet (only what stays below 256),
// the dotted text read as Winsock reads it, a malformed one giving
// 255.255.255.255 in the four edits, the number's octet order, a setter
// given the current value changing nothing, and the events the octet
// edits pass on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "widgets/ipv4edit/IPv4Edit.h"

namespace {

class IPv4EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 300, 120);
    Edit = new TIPv4Edit(Form);
    Edit->SetBounds(8, 8, 96, 21);
    Edit->SetParent(Form);
    Edit->OnChange = [this](TObject*) { ++Changes; };
    Form->Show();
    Pump();
  }
  void TearDown() override { Form->Free(); }
  // Keys as the keyboard sends them to the octet edit.
  void Type(int Octet, const std::string& Keys) {
    for (char c : Keys) SendMessageA(Edit->OctetEdit(Octet)->Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  std::string EditTexts() {
    std::string s;
    for (int i = 1; i <= 4; ++i) s += (i > 1 ? "|" : "") + Edit->OctetEdit(i)->GetText();
    return s;
  }
  TForm* Form = nullptr;
  TIPv4Edit* Edit = nullptr;
  int Changes = 0;
};

TEST_F(IPv4EditTest, TypingKeepsEachOctetBelow256) {
  TIPv4OctetEdit* first = Edit->OctetEdit(1);
  first->SelectAll();
  Type(1, "25");
  EXPECT_EQ(first->GetText(), "25");
  Type(1, "6");
  EXPECT_EQ(first->GetText(), "25") << "256 refused";
  Type(1, "5");
  EXPECT_EQ(first->GetText(), "255");
  EXPECT_EQ(Edit->IP(1), 255);
  EXPECT_EQ(Edit->Text(), "255.0.0.0");
  EXPECT_EQ(Edit->IPLong(), 255);
  // Letters, dots and signs never get in; backspace always does.
  Type(1, "a.-");
  EXPECT_EQ(first->GetText(), "255");
  Type(1, "\b");
  EXPECT_EQ(first->GetText(), "25");
  // Typing over a selection judges the text it leaves.
  first->SelectAll();
  Type(1, "9");
  EXPECT_EQ(first->GetText(), "9");
  EXPECT_EQ(Edit->IP(1), 9);
  // A leading zero goes once the octet changes.
  Edit->OctetEdit(4)->SetSelStart(1);
  Type(4, "7");
  EXPECT_EQ(Edit->OctetEdit(4)->GetText(), "7") << "\"07\" shows as the octet";
  EXPECT_EQ(Edit->Text(), "9.0.0.7");
  EXPECT_GT(Changes, 0);
}

TEST_F(IPv4EditTest, TextIsReadAsWinsockReadsIt) {
  Edit->SetText("10.0.0.1");
  EXPECT_EQ(Edit->IP(1), 10);
  EXPECT_EQ(Edit->IP(2), 0);
  EXPECT_EQ(Edit->IP(4), 1);
  EXPECT_EQ(Edit->IPLong(), 16777226);
  EXPECT_EQ(EditTexts(), "10|0|0|1");
  EXPECT_EQ(Edit->Text(), "10.0.0.1");

  for (const char* bad : {"abc", "1.2.3.256", "10.0.0.1.5", "1..2.3"}) {
    Edit->SetText("10.0.0.1");
    Edit->SetText(bad);
    EXPECT_EQ(EditTexts(), "255|255|255|255") << bad;
    EXPECT_EQ(Edit->IPLong(), 0xFFFFFFFFu) << bad;
    EXPECT_EQ(Edit->Text(), "255.255.255.255") << bad << ": the text names the address held";
  }
  // A malformed text while the address is 255.255.255.255 already.
  Edit->SetText("nonsense");
  EXPECT_EQ(Edit->Text(), "255.255.255.255");
}

TEST_F(IPv4EditTest, NumberAndOctetSetters) {
  Edit->SetIPLong(0x0100007F);
  EXPECT_EQ(Edit->Text(), "127.0.0.1");
  EXPECT_EQ(EditTexts(), "127|0|0|1");
  Edit->SetIP(3, 9);
  EXPECT_EQ(Edit->IPLong(), 0x0109007F);
  EXPECT_EQ(Edit->Text(), "127.0.9.1");
  EXPECT_EQ(Edit->OctetEdit(3)->GetText(), "9");

  // The current value again changes nothing: no event, the same texts.
  Changes = 0;
  Edit->SetIPLong(Edit->IPLong());
  Edit->SetIP(1, 127);
  Edit->SetText("127.0.9.1");
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Edit->Text(), "127.0.9.1");
  EXPECT_EQ(EditTexts(), "127|0|9|1");
  // One event for one change, not one per edit written.
  Edit->SetIPLong(0xFFFFFFFFu);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit->Text(), "255.255.255.255");
  // A last octet of 128 and more is an address like any other.
  Edit->SetText("192.168.1.200");
  EXPECT_EQ(Edit->IPLong(), 3355551936u);
  EXPECT_EQ(EditTexts(), "192|168|1|200");
}

TEST_F(IPv4EditTest, FocusKeysAndEnabled) {
  Edit->SetFocus();
  Pump();
  EXPECT_EQ(GetFocus(), Edit->OctetEdit(1)->Handle()) << "the first octet takes the focus";

  std::string pressed;
  Edit->OnKeyPress = [&](TObject* Sender, char& Key) {
    EXPECT_EQ(Sender, Edit);
    pressed += Key;
    throw std::runtime_error("a failing handler");
  };
  Edit->OctetEdit(2)->SelectAll();
  {
    TBoxRecorder boxes;
    Type(2, "4x2");
    // Each failure is shown, as a handler's anywhere is.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"a failing handler.", "a failing handler."}));
  }
  EXPECT_EQ(pressed, "42") << "only accepted keys reach the edit's handler";
  EXPECT_EQ(Edit->IP(2), 42) << "a failing handler does not stop typing";

  // A change handler that raises: the octet is still stored, the failure shown.
  Edit->OnKeyPress = nullptr;
  Edit->OnChange = [](TObject*) { throw std::runtime_error("a failing change handler"); };
  {
    TBoxRecorder boxes;
    Edit->OctetEdit(3)->SelectAll();
    Type(3, "7");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"a failing change handler."});
  }
  EXPECT_EQ(Edit->IP(3), 7);

  Edit->SetEnabled(false);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Edit->OctetEdit(i)->Enabled()) << i;
  Edit->SetEnabled(true);
  EXPECT_TRUE(Edit->OctetEdit(4)->Enabled());
}

TEST_F(IPv4EditTest, OctetsTakeOverTheHelpContext) {
  for (int32_t context : {4711, 0}) {
    Edit->SetHelpContext(context);
    // Taken over when the control paints, as with its other settings.
    Edit->Repaint();
    Pump();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Edit->OctetEdit(i)->HelpContext(), context) << i;
  }
  // A new layout carries it too.
  Edit->SetHelpContext(12);
  Edit->SetBounds(8, 8, 120, 25);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Edit->OctetEdit(i)->HelpContext(), 12) << i;
}

}  // namespace

// What the box holds is what it shows: an emptied octet holds nothing,
// and nor does the box, until it is typed again.
TEST_F(IPv4EditTest, EmptiedOctetHoldsNoAddress) {
  Edit->SetText("127.0.0.2");
  Edit->OctetEdit(1)->SelectAll();
  Type(1, "\b");
  EXPECT_EQ(EditTexts(), "|0|0|2");
  EXPECT_FALSE(Edit->Complete());
  EXPECT_EQ(Edit->Text(), "") << "not the 127 that was there";
  // Backspaced digit by digit the same.
  Edit->SetText("127.0.0.1");
  EXPECT_EQ(Edit->Text(), "127.0.0.1") << "the setter fills the box again";
  Edit->OctetEdit(1)->SetSelStart(3);
  Type(1, "\b\b\b");
  EXPECT_EQ(Edit->Text(), "") << "not 1.0.0.1";
  Type(1, "10");
  EXPECT_TRUE(Edit->Complete());
  EXPECT_EQ(Edit->Text(), "10.0.0.1");
  EXPECT_EQ(Edit->IPLong(), 16777226u);
  // The number it held before is no reason to leave the box empty.
  Edit->OctetEdit(2)->SelectAll();
  Type(2, "\b");
  Edit->SetIPLong(16777226u);
  EXPECT_EQ(EditTexts(), "10|0|0|1");
  EXPECT_EQ(Edit->Text(), "10.0.0.1");
}

// Keys sent where the keyboard sends them: to the focused window, through
// the dialog keys as the message loop does.
TEST_F(IPv4EditTest, DotsAndTabMoveOnAsTyped) {
  auto* after = new TEdit(Form);
  after->SetBounds(8, 40, 96, 21);
  after->SetParent(Form);
  Pump();
  auto press = [&](const std::string& Keys) {
    for (char c : Keys) {
      MSG m{GetFocus(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1, 0, {}};
      if (!IsDialogMessageA(Form->Handle(), &m)) DispatchMessageA(&m);
    }
  };
  auto tab = [&] {
    for (UINT msg : {WM_KEYDOWN, WM_KEYUP}) {
      MSG m{GetFocus(), msg, VK_TAB, 1, 0, {}};
      if (!IsDialogMessageA(Form->Handle(), &m)) DispatchMessageA(&m);
    }
    Pump();
  };
  Edit->SetFocus();
  Pump();
  Edit->OctetEdit(1)->SelectAll();
  press("203.0.113.210");
  EXPECT_EQ(EditTexts(), "203|0|113|210");
  EXPECT_EQ(Edit->Text(), "203.0.113.210");
  EXPECT_EQ(GetFocus(), Edit->OctetEdit(4)->Handle());

  // A zero typed after a zero stays one zero.
  Edit->OctetEdit(4)->SetFocus();
  Edit->OctetEdit(2)->SetFocus();
  Edit->OctetEdit(2)->SetSelStart(1);
  press("0");
  EXPECT_EQ(Edit->OctetEdit(2)->GetText(), "0");

  // Tab goes octet by octet, and from the last to the next control.
  for (int from = 1; from <= 4; ++from) {
    SCOPED_TRACE(from);
    Edit->OctetEdit(from)->SetFocus();
    Pump();
    tab();
    EXPECT_EQ(GetFocus(), from < 4 ? Edit->OctetEdit(from + 1)->Handle() : after->Handle());
  }
}
