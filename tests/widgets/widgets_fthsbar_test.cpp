// The shortcut bar on a form under Wine: panels and buttons declared in a
// description, clicks on tabs and buttons through mouse messages, hot
// tracking, the scroll arrows and their repeat, and the colours. With
// PRBW_SCREENSHOT_DIR set, the bar's two looks are saved as bitmaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "widgets/Classes.h"
#include "widgets/fthsbar/FthSBar.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/WinUtil.h"

namespace {

std::string Description() {
  std::string buttons;
  const char* names[] = {"Main Monitor", "Machine", "CPU", "Memory", "Printers", "Display", "Power",
                         "Media", "Drive Map", "Drive Data", "Devices", "CMOS", "Hardware Ports"};
  for (int i = 0; i < 13; ++i)
    buttons += std::string("item { Text = \"") + names[i] + "\" ImageIndex = " + std::to_string(i % 4) +
               " Tag = " + std::to_string(i) + " OnClick = OutlookButtonClick }\n";
  return R"(
BarForm: TForm {
  Caption = "Shortcut bar"
  ClientWidth = 320
  ClientHeight = 400
  Font.Name = "Tahoma"
  Font.Height = -11
  img: TImageList { Width = 16 Height = 16 }
  big: TImageList { Width = 32 Height = 32 }
  OutlookBar1: TFourthShortcutBar {
    Width = 136
    SmallImages = img
    Images = big
    Panels {
      item { Text = "Explore System" SmallImages = True Tag = 10 OnClick = PanelClick
        Buttons { )" + buttons + R"( } }
      item { Text = "Explore Windows" SmallImages = True OnClick = PanelClick }
      item { Text = "Reports" OnClick = PanelClick
        Buttons {
          item { Text = "Text Report" ImageIndex = 1 OnClick = OutlookButtonClick }
          item { Text = "Export to HTML" ImageIndex = 2 OnClick = OutlookButtonClick }
        } }
    }
  }
}
)";
}

class TBarForm : public TForm {
 public:
  explicit TBarForm(TComponent* AOwner) : TForm(AOwner) {
    BindField("OutlookBar1", Bar);
    BindField("img", Img);
    BindField("big", Big);
    Handlers().Add("OutlookButtonClick", this, &TBarForm::OutlookButtonClick);
    Handlers().Add("PanelClick", this, &TBarForm::PanelClick);
    LoadDescriptionText(Description(), "shortcut bar test");
  }
  void OutlookButtonClick(TObject* Sender) {
    auto* b = dynamic_cast<TFourthShortcutBarButton*>(Sender);
    Clicks.push_back(b ? "button " + b->Text() : "?");
  }
  void PanelClick(TObject* Sender) {
    auto* p = dynamic_cast<TFourthShortcutBarPanel*>(Sender);
    Clicks.push_back(p ? "panel " + p->Text() : "?");
  }
  TFourthShortcutBar* Bar = nullptr;
  TImageList *Img = nullptr, *Big = nullptr;
  std::vector<std::string> Clicks;
};

// Coloured squares, one per image.
void FillImages(TImageList& List) {
  const TColor colours[] = {clRed, clGreen, clBlue, clOlive};
  for (TColor c : colours) {
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf24bit);
    bmp.SetSize(List.Width(), List.Height());
    bmp.Canvas().Brush().SetColor(clFuchsia);
    bmp.Canvas().FillRect({0, 0, List.Width(), List.Height()});
    bmp.Canvas().Brush().SetColor(c);
    bmp.Canvas().FillRect({2, 2, List.Width() - 2, List.Height() - 2});
    List.AddMasked(bmp, clFuchsia);
  }
}

class ShortcutBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    Form = new TBarForm(Application);
    FillImages(*Form->Img);
    FillImages(*Form->Big);
    Form->ShowForm();
    Bar = Form->Bar;
    Bar->Rebuild();
    Pump();
  }
  void TearDown() override { Form->Free(); }
  void Mouse(UINT Msg, int32_t X, int32_t Y, WPARAM Keys = 0) {
    SendMessageA(Bar->Handle(), Msg, Keys, MAKELPARAM(X, Y));
  }
  void Click(int32_t X, int32_t Y) {
    Mouse(WM_LBUTTONDOWN, X, Y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, X, Y);
  }
  TBarForm* Form = nullptr;
  TFourthShortcutBar* Bar = nullptr;
};

TEST_F(ShortcutBarTest, DeclaredInTheDescription) {
  EXPECT_EQ(Bar->Align(), TAlign::alLeft);
  EXPECT_EQ(Bar->Width(), 136);
  EXPECT_EQ(Bar->Height(), 400);
  EXPECT_EQ(Bar->TabHeight(), 22);
  EXPECT_TRUE(Bar->UseSystemFont());
  EXPECT_EQ(Bar->SmallImages(), Form->Img);
  ASSERT_EQ(Bar->Panels().Count(), 3);
  TFourthShortcutBarPanel* p = Bar->Panels().Items(0);
  EXPECT_EQ(p->Text(), "Explore System");
  EXPECT_TRUE(p->SmallImages());
  EXPECT_EQ(p->Tag(), 10);
  ASSERT_EQ(p->Buttons().Count(), 13);
  EXPECT_EQ(p->Buttons().Items(12)->Text(), "Hardware Ports");
  EXPECT_EQ(p->Buttons().Items(12)->Tag(), 12);
  EXPECT_EQ(p->Buttons().Items(12)->Panel(), p);
  EXPECT_EQ(p->Bar(), Bar);
  EXPECT_FALSE(Bar->Panels().Items(2)->SmallImages());
  EXPECT_EQ(Bar->PanelIndex(), 0);
  // Tabs and rectangles as the layout put them: 400 - 3 * 22 - 2 for the
  // buttons, (330 + 1) / 25 = 13 small buttons fit.
  EXPECT_EQ(RectText(p->TabRect), RectText({1, 1, 135, 23}));
  EXPECT_EQ(RectText(Bar->Panels().Items(2)->TabRect), RectText({1, 377, 135, 399}));
  EXPECT_EQ(Bar->Layout().LastVisible, 12);
  EXPECT_EQ(RectText(p->Buttons().Items(0)->ItemRect), RectText({4, 26, 131, 51}));
  EXPECT_FALSE(Bar->Layout().ShowDown);
}

TEST_F(ShortcutBarTest, ButtonsAndTabsFireTheirClicks) {
  // A button's image, then its text.
  Click(10, 30);
  Click(100, 55);
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"button Main Monitor", "button Machine"}));
  // Pressing an image and releasing elsewhere still clicks that button.
  Form->Clicks.clear();
  Mouse(WM_LBUTTONDOWN, 10, 30, MK_LBUTTON);
  EXPECT_EQ(Bar->PressedButton(), 0);
  Mouse(WM_LBUTTONUP, 120, 390);
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"button Main Monitor"}));
  EXPECT_EQ(Bar->PressedButton(), -1);
  // The third tab opens its panel and fires the panel's click.
  Form->Clicks.clear();
  Mouse(WM_LBUTTONDOWN, 60, 385, MK_LBUTTON);
  EXPECT_EQ(Bar->PressedTab(), 2);
  Mouse(WM_LBUTTONUP, 60, 385);
  EXPECT_EQ(Bar->PanelIndex(), 2);
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"panel Reports"}));
  // Large buttons below the three tabs: 13-pixel-ish text + 32 + 25 high.
  const TFthLayout& l = Bar->Layout();
  ASSERT_EQ(l.Buttons.size(), 2u);
  EXPECT_EQ(l.Buttons[0].Item.Top, 1 + 3 * 22 + 1 + 2);
  Form->Clicks.clear();
  Click(l.Buttons[1].Image.Left + 3, l.Buttons[1].Image.Top + 3);
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"button Export to HTML"}));
  // A panel without buttons: an empty area, clicks there do nothing.
  Form->Clicks.clear();
  Click(60, 34);  // its tab, second from the top
  EXPECT_EQ(Bar->PanelIndex(), 1);
  EXPECT_TRUE(Bar->Layout().Buttons.empty());
  Click(60, 100);
  EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"panel Explore Windows"}));
  EXPECT_FALSE(Bar->Layout().ShowUp || Bar->Layout().ShowDown);
}

TEST_F(ShortcutBarTest, HotTracking) {
  Mouse(WM_MOUSEMOVE, 60, 10);
  EXPECT_EQ(Bar->HotTab(), 0);
  EXPECT_EQ(Bar->Cursor(), crHandPoint);
  Mouse(WM_MOUSEMOVE, 60, 60);
  EXPECT_EQ(Bar->HotTab(), -1);
  EXPECT_EQ(Bar->HotButton(), 1);
  EXPECT_EQ(Bar->Cursor(), crDefault);
  // With the left button held nothing lights up.
  Mouse(WM_MOUSEMOVE, 60, 85, MK_LBUTTON);
  EXPECT_EQ(Bar->HotButton(), 1);
  // Opening another panel clears the hot state.
  Bar->SetPanelIndex(2);
  EXPECT_EQ(Bar->HotButton(), -1);
  EXPECT_EQ(Bar->HotTab(), -1);
  SendMessageA(Bar->Handle(), WM_MOUSELEAVE, 0, 0);
}

TEST_F(ShortcutBarTest, ArrowsScroll) {
  // A shorter form: fewer buttons fit, the down arrow shows.
  Form->SetClientHeight(250);
  Pump();
  const TFthLayout& l = Bar->Layout();
  // 180 pixels for the buttons: 7 would fit, 6 above the down arrow.
  ASSERT_EQ(l.LastVisible, 5);
  ASSERT_TRUE(l.ShowDown);
  ASSERT_FALSE(l.ShowUp);
  const int visible = l.LastVisible + 1;
  const TRectI down = l.DownArrow;
  // A single click scrolls exactly one button.
  Click(down.Left + 5, down.Top + 5);
  EXPECT_EQ(Bar->FirstVisible(), 1);
  EXPECT_TRUE(Bar->Layout().ShowUp);
  EXPECT_EQ(Bar->Panels().Items(0)->Buttons().Items(0)->ItemRect.Height(), 0);
  // A double click on it scrolls twice and clicks no button below it.
  Form->Clicks.clear();
  Click(down.Left + 5, down.Top + 5);
  Mouse(WM_LBUTTONDBLCLK, down.Left + 5, down.Top + 5, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, down.Left + 5, down.Top + 5);
  EXPECT_EQ(Bar->FirstVisible(), 3);
  // A release over an arrow that was not pressed there clicks nothing.
  Mouse(WM_LBUTTONUP, down.Left + 5, down.Top + 5);
  EXPECT_EQ(Bar->FirstVisible(), 3);
  EXPECT_TRUE(Form->Clicks.empty());
  // Held: each tick scrolls one until the last button shows, then the
  // arrow goes and the ticks stop.
  Mouse(WM_LBUTTONDOWN, down.Left + 5, down.Top + 5, MK_LBUTTON);
  EXPECT_EQ(Bar->HeldArrow(), TFthArrow::Down);
  for (int i = 0; i < 20; ++i) Bar->RepeatTick();
  EXPECT_EQ(Bar->FirstVisible(), 13 - visible);
  EXPECT_FALSE(Bar->Layout().ShowDown);
  Mouse(WM_LBUTTONUP, down.Left + 5, down.Top + 5);
  EXPECT_EQ(Bar->HeldArrow(), TFthArrow::None);
  EXPECT_EQ(Bar->FirstVisible(), 13 - visible);
  // The up arrow with its timer: at least one tick in 700 ms, plus the release.
  const TRectI up = Bar->Layout().UpArrow;
  Mouse(WM_LBUTTONDOWN, up.Left + 5, up.Top + 5, MK_LBUTTON);
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 700) Pump();
  Mouse(WM_LBUTTONUP, up.Left + 5, up.Top + 5);
  EXPECT_LE(Bar->FirstVisible(), 13 - visible - 2);
  // A full layout scrolls back to the first button.
  Bar->Rebuild();
  EXPECT_EQ(Bar->FirstVisible(), 0);
}

TEST_F(ShortcutBarTest, PanelsChangeLaysOut) {
  Bar->Panels().Items(0)->Buttons().Items(0)->SetText("Monitor");
  EXPECT_EQ(Bar->Panels().Items(0)->Buttons().Items(0)->Text(), "Monitor");
  Bar->Panels().Add()->SetText("Graphics Tools");
  EXPECT_EQ(Bar->Layout().Tabs.size(), 4u);
  Bar->Panels().Delete(0);
  EXPECT_EQ(Bar->Panels().Items(0)->DisplayName(), "Explore Windows");
  Bar->Panels().Items(0)->SetText("");
  EXPECT_EQ(Bar->Panels().Items(0)->DisplayName(), "TFourthShortcutBarPanel");
  // Many panels: only 128 get tabs.
  Bar->Panels().BeginUpdate();
  for (int i = 0; i < 140; ++i) Bar->Panels().Add();
  Bar->Panels().EndUpdate();
  EXPECT_EQ(Bar->Layout().Tabs.size(), 128u);
  Bar->Panels().Clear();
  EXPECT_TRUE(Bar->Layout().Tabs.empty());
  Form->Clicks.clear();
  Click(50, 50);
  Mouse(WM_MOUSEMOVE, 50, 50);
  Bar->Repaint();
  EXPECT_TRUE(Form->Clicks.empty());
}

TEST_F(ShortcutBarTest, ImageListFreedIsForgotten) {
  delete Form->Img;
  Form->Img = nullptr;
  EXPECT_EQ(Bar->SmallImages(), nullptr);
  EXPECT_TRUE(Bar->Layout().Buttons.empty());
  Bar->Repaint();
}

TEST_F(ShortcutBarTest, ColoursKeepTheirDefaultsUnlessReleased) {
  TFourthShortcutBarColors& c = Bar->Colors();
  EXPECT_TRUE(c.UseDefault());
  EXPECT_EQ(c.Background(), clBtnShadow);
  c.SetBackground(clNavy);
  EXPECT_EQ(c.Background(), clBtnShadow);
  c.SetUseDefault(false);
  c.SetBackground(clNavy);
  EXPECT_EQ(c.Background(), clNavy);
  ASSERT_TRUE(SetPropertyByPath(Form, "OutlookBar1.Colors.Face", "clSilver"));
  EXPECT_EQ(c.Face(), clSilver);
  c.SetUseDefault(true);
  EXPECT_EQ(c.Background(), clBtnShadow);
  EXPECT_EQ(c.Face(), clBtnFace);
  ASSERT_TRUE(SetPropertyByPath(Form, "OutlookBar1.Style", "sbs2002"));
  EXPECT_EQ(Bar->Style(), TFourthShortcutBarStyle::sbs2002);
}

TEST_F(ShortcutBarTest, AssignCopiesPanels) {
  TFourthShortcutBar copy(nullptr);
  copy.Assign(*Bar);
  ASSERT_EQ(copy.Panels().Count(), 3);
  EXPECT_EQ(copy.Panels().Items(0)->Buttons().Count(), 13);
  EXPECT_EQ(copy.Panels().Items(2)->Buttons().Items(1)->Text(), "Export to HTML");
  EXPECT_TRUE(static_cast<bool>(copy.Panels().Items(2)->Buttons().Items(1)->OnClick));
}

// Saves what the screen shows of the form.
void SaveScreenshot(TForm& Form, const std::string& Name) {
  const char* dir = std::getenv("PRBW_SCREENSHOT_DIR");
  if (!dir) return;
  RECT r;
  GetWindowRect(Form.Handle(), &r);
  TBitmap bmp;
  bmp.SetPixelFormat(TPixelFormat::pf24bit);
  bmp.SetSize(r.right - r.left, r.bottom - r.top);
  HDC screen = GetDC(nullptr);
  BitBlt(bmp.Canvas().Handle(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  bmp.SaveToFile(std::string(dir) + "\\" + Name + ".bmp");
}

// Rows of a button's text area (right of its image) that hold ink, grouped
// into the text lines they form.
int TextLines(TFourthShortcutBar& Bar, int Index) {
  Bar.Repaint();
  Pump();
  TFourthShortcutBarButton* button = Bar.Panels().Items(0)->Buttons().Items(Index);
  const TRectI item = button->ItemRect;
  HDC dc = GetDC(Bar.Handle());
  const COLORREF background = GetPixel(dc, item.Right - 1, item.Top + 1);
  int lines = 0;
  bool previous = false;
  for (int y = item.Top; y < item.Bottom; ++y) {
    bool ink = false;
    for (int x = button->ImageRect.Right + 2; x < item.Right && !ink; ++x) ink = GetPixel(dc, x, y) != background;
    lines += ink && !previous;
    previous = ink;
  }
  ReleaseDC(Bar.Handle(), dc);
  return lines;
}

TEST_F(ShortcutBarTest, LongCaptionsGoOnOverASecondLine) {
  ASSERT_EQ(Bar->Width(), 136);
  TFourthShortcutBarButtons& buttons = Bar->Panels().Items(0)->Buttons();
  EXPECT_EQ(TextLines(*Bar, 0), 1);  // "Main Monitor"
  buttons.Items(0)->SetText("Offline Web Page Catalog");
  EXPECT_EQ(TextLines(*Bar, 0), 2);
  // Wide enough again: one line.
  Bar->SetWidth(260);
  EXPECT_EQ(TextLines(*Bar, 0), 1);
}

TEST_F(ShortcutBarTest, Screenshots) {
  Form->SetClientHeight(300);
  Pump();
  Mouse(WM_MOUSEMOVE, 60, 81);  // a hot button
  Click(Bar->Layout().DownArrow.Left + 4, Bar->Layout().DownArrow.Top + 4);
  Mouse(WM_MOUSEMOVE, 60, 56);
  Bar->Repaint();
  Pump();
  SaveScreenshot(*Form, "fthsbar_2000");
  Bar->SetStyle(TFourthShortcutBarStyle::sbs2002);
  Bar->Repaint();
  Pump();
  SaveScreenshot(*Form, "fthsbar_2002");
  Bar->SetPanelIndex(2);
  Bar->SetStyle(TFourthShortcutBarStyle::sbs2000);
  Bar->Repaint();
  Pump();
  SaveScreenshot(*Form, "fthsbar_large");
}

}  // namespace
