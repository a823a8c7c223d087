// TFlatMenuStyler under Wine: the menus of its form become owner-drawn
// (separators too) and are measured through the form's messages; an
// item's own draw handler is kept unless overriding is asked for; the
// handlers come off again; items are painted with the gradient on a high
// colour display and plainly on a 256-colour one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>
#include <cmath>
#include <string>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"
#include "ui/ToolBar.h"
#include "widgets/FlatMenuStyler.h"

namespace {

class FlatMenuStylerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 320, 200);
    Bar = new TMainMenu(Form);
    File = Item(Bar->Items(), "&File");
    Open = Item(*File, "&Open");
    Line = Item(*File, "-");
    Exit = Item(*File, "E&xit");
    Exit->SetShortCut(scCtrl | 'Q');
    Form->SetMenu(Bar);
    Popup = new TPopupMenu(Form);
    Own = Item(Popup->Items(), "Own");
    Own->OnDrawItem = [this](TObject*, TCanvas&, const TRectI&, bool) { ++OwnDraws; };
    Plain = Item(Popup->Items(), "Plain");
    Form->Show();
    Pump();
    Styler = new TFlatMenuStyler(Form);
  }
  void TearDown() override {
    TFlatMenuStyler::SetDisplayBitsOverride(0);
    Form->Free();
  }
  TMenuItem* Item(TMenuItem& Parent, const std::string& Caption) {
    auto* i = new TMenuItem(Form);
    i->SetCaption(Caption);
    Parent.Add(i);
    return i;
  }
  // What the form answers when the system measures the item.
  SIZE Measured(TMenuItem* I) {
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_MENU;
    m.itemData = reinterpret_cast<ULONG_PTR>(I);
    SendMessageA(Form->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
    return {static_cast<LONG>(m.itemWidth), static_cast<LONG>(m.itemHeight)};
  }
  bool OwnerDrawn(TMenuItem* I) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(I->Parent()->Handle(), I->Command(), FALSE, &mi);
    return (mi.fType & MFT_OWNERDRAW) != 0;
  }
  SIZE Extent(const std::string& Text) {
    HDC dc = CreateCompatibleDC(nullptr);
    TCanvas c;
    c.SetHandle(dc);
    c.Font().Assign(Styler->Font());
    const SIZE s = c.TextExtent(Text);
    c.SetHandle(nullptr);
    DeleteDC(dc);
    return s;
  }
  int32_t TextWidth(const std::string& Text) { return Extent(Text).cx; }
  int32_t TextHeight(const std::string& Text) { return Extent(Text).cy; }
  TForm* Form = nullptr;
  TMainMenu* Bar = nullptr;
  TPopupMenu* Popup = nullptr;
  TMenuItem *File = nullptr, *Open = nullptr, *Line = nullptr, *Exit = nullptr, *Own = nullptr, *Plain = nullptr;
  TFlatMenuStyler* Styler = nullptr;
  int OwnDraws = 0;
};

TEST_F(FlatMenuStylerTest, ItemsAreMeasuredWithTheIconStrip) {
  Styler->SetActive(true);
  for (TMenuItem* i : {File, Open, Line, Exit, Plain}) EXPECT_TRUE(OwnerDrawn(i)) << i->Caption();
  EXPECT_EQ(Measured(Line).cy, 4) << "a separator is 4 high";
  const int32_t amp = TextWidth("&");
  const SIZE open = Measured(Open);
  EXPECT_EQ(open.cx, TextWidth("&Open") - amp + 24 + 10);
  const int32_t th = TextHeight("&Open");
  EXPECT_EQ(open.cy, th + static_cast<int32_t>(std::nearbyint(0.75 * th)));
  EXPECT_EQ(Measured(File).cx, TextWidth("&File") - amp + 10) << "the bar has no icon strip";
  EXPECT_EQ(Measured(Exit).cx, TextWidth("E&xitWWWCtrl+Q") - amp + 24 + 10) << "room for the shortcut";
  Styler->IconWidth = 30;
  EXPECT_EQ(Measured(Plain).cx, TextWidth("Plain") + 30 + 10);
}

TEST_F(FlatMenuStylerTest, AnItemsOwnHandlerIsKept) {
  Styler->SetActive(true);
  EXPECT_FALSE(Styler->IsStyled(Own));
  EXPECT_TRUE(Styler->IsStyled(Plain));
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_MENU;
  d.itemData = reinterpret_cast<ULONG_PTR>(Own);
  HDC dc = CreateCompatibleDC(nullptr);
  d.hDC = dc;
  d.rcItem = {0, 0, 100, 20};
  SendMessageA(Form->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  EXPECT_EQ(OwnDraws, 1);
  // Overriding takes it; switching off gives the items back their look.
  Styler->SetOverrideOwnerDraw(true);
  EXPECT_TRUE(Styler->IsStyled(Own));
  Styler->SetActive(false);
  for (TMenuItem* i : {Open, Line, Plain}) {
    EXPECT_FALSE(Styler->IsStyled(i)) << i->Caption();
    EXPECT_FALSE(OwnerDrawn(i)) << i->Caption();
  }
  EXPECT_FALSE(Own->OnDrawItem) << "taken over, so cleared";
  DeleteDC(dc);
}

TEST_F(FlatMenuStylerTest, PaintsByDisplayDepth) {
  Styler->SetActive(true);
  Styler->Gradient = true;
  // A 32-bit picture of the item, read back pixel by pixel.
  auto paint = [&](bool Selected) {
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    bmp.SetSize(120, 20);
    Styler->DrawItem(Plain, bmp.Canvas(), {0, 0, 120, 20}, Selected);
    auto at = [&bmp](int32_t X, int32_t Y) { return static_cast<TColor>(ColorToRGB(bmp.Canvas().Pixel(X, Y)) & 0xFFFFFF); };
    return std::array<TColor, 3>{at(0, 1), at(110, 1), at(60, 1)};
  };
  const TColor strip = LightenColor(clBtnFace, 16);
  const auto high = paint(false);
  EXPECT_EQ(high[0], strip) << std::hex << high[0];
  EXPECT_EQ(high[1], LightenColor(strip, 96)) << "lightened across the item";
  const auto selected = paint(true);
  EXPECT_EQ(selected[2], LightenColor(clHighlight, 68)) << "the selection fill";
  EXPECT_EQ(selected[0], static_cast<TColor>(ColorToRGB(clHighlight))) << "framed";

  // A disabled item's caption in the disabled colour, not the font's.
  Plain->SetEnabled(false);
  {
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    bmp.SetSize(120, 20);
    Styler->DrawItem(Plain, bmp.Canvas(), {0, 0, 120, 20}, false);
    TColor darkest = 0xFFFFFF;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 30; x < 120; ++x) {
        const TColor c = ColorToRGB(bmp.Canvas().Pixel(x, y)) & 0xFFFFFF;
        if ((c & 0xFF) < (darkest & 0xFF)) darkest = c;
      }
    EXPECT_EQ(darkest, LightenColor(clGrayText, 10)) << std::hex << darkest;
  }
  Plain->SetEnabled(true);

  TFlatMenuStyler::SetDisplayBitsOverride(8);
  const auto low = paint(false);
  EXPECT_EQ(low[0], static_cast<TColor>(ColorToRGB(clBtnFace))) << "the strip in the button face";
  EXPECT_EQ(low[1], 0xFFFFFF) << "no gradient: white";
  EXPECT_EQ(low[2], 0xFFFFFF);
}

// A 120 x 20 picture of an item as the styler draws it.
std::unique_ptr<TBitmap> Painted(TFlatMenuStyler* Styler, TMenuItem* Item, bool Selected = false) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(TPixelFormat::pf32bit);
  bmp->SetSize(120, 20);
  Styler->DrawItem(Item, bmp->Canvas(), {0, 0, 120, 20}, Selected);
  return bmp;
}

TColor At(TBitmap& B, int32_t X, int32_t Y) { return static_cast<TColor>(ColorToRGB(B.Canvas().Pixel(X, Y)) & 0xFFFFFF); }

// The columns holding text-dark pixels (darker than the fills).
std::vector<int32_t> InkColumns(TBitmap& B) {
  std::vector<int32_t> columns;
  for (int32_t x = 0; x < B.Width(); ++x)
    for (int32_t y = 0; y < B.Height(); ++y)
      if (((At(B, x, y) >> 8) & 0xFF) < 0x60) {
        columns.push_back(x);
        break;
      }
  return columns;
}

TEST_F(FlatMenuStylerTest, RightToLeftMenusHaveTheStripOnTheRight) {
  Styler->SetActive(true);
  Plain->SetShortCut(scCtrl | 'P');
  const TColor strip = LightenColor(clBtnFace, 16), back = LightenColor(clBtnFace, 86);
  struct TCase {
    TBiDiMode Mode;
    const char* Name;
  };
  for (const TCase& c : {TCase{TBiDiMode::bdLeftToRight, "left to right"}, TCase{TBiDiMode::bdRightToLeft, "right to left"}}) {
    Popup->SetBiDiMode(c.Mode);
    const bool rtl = c.Mode != TBiDiMode::bdLeftToRight;
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoA(Popup->Handle(), Plain->Command(), FALSE, &mi));
    EXPECT_EQ((mi.fType & (MFT_RIGHTORDER | MFT_RIGHTJUSTIFY)) != 0, rtl) << c.Name;
    auto b = Painted(Styler, Plain);
    EXPECT_EQ(At(*b, rtl ? 118 : 1, 1), strip) << c.Name;
    EXPECT_EQ(At(*b, rtl ? 1 : 118, 1), back) << c.Name;
    // The caption beside the strip, the shortcut at the other edge.
    const std::vector<int32_t> ink = InkColumns(*b);
    ASSERT_FALSE(ink.empty()) << c.Name;
    if (rtl) {
      EXPECT_LT(ink.back(), 120 - 24 - 8 + 1) << c.Name << ": the caption ends before the strip";
      EXPECT_GE(ink.front(), 10) << c.Name << ": the shortcut 10 pixels in";
      EXPECT_LT(ink.front(), 30) << c.Name;
    } else {
      EXPECT_GE(ink.front(), 24 + 8) << c.Name;
      EXPECT_GT(ink.back(), 80) << c.Name;
      EXPECT_LE(ink.back(), 120 - 10) << c.Name;
    }
    // The gradient starts at the strip's outer edge.
    Styler->Gradient = true;
    auto g = Painted(Styler, Plain);
    EXPECT_EQ(At(*g, rtl ? 119 : 0, 1), strip) << c.Name;
    EXPECT_EQ(At(*g, rtl ? 0 : 119, 1), LightenColor(strip, 96)) << c.Name;
    Styler->Gradient = false;
    // A checked item's box sits in the strip.
    Plain->SetChecked(true);
    auto k = Painted(Styler, Plain);
    EXPECT_EQ(At(*k, rtl ? 111 : 15, 13), LightenColor(clHighlight, 75)) << c.Name << ": the box's fill";
    Plain->SetChecked(false);
  }
  // Open, as the user sees it (PRBW_SHOT_DIR keeps the picture).
  Popup->SetBiDiMode(TBiDiMode::bdRightToLeft);
  Popup->OnPopup = [](TObject*) {
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR Id, DWORD) {
      KillTimer(nullptr, Id);
      Shot("flat_menu_right_to_left");
      EndMenu();
    });
  };
  Popup->Popup(Form->Left() + 60, Form->Top() + 60);
  Popup->OnPopup = nullptr;
}

class FlatToolBarStylerTest : public FlatMenuStylerTest {
 protected:
  void SetUp() override {
    FlatMenuStylerTest::SetUp();
    Images = new TImageList(Form);
    TBitmap red;
    red.SetPixelFormat(TPixelFormat::pf24bit);
    red.SetSize(16, 16);
    red.Canvas().Brush().SetColor(clWhite);
    red.Canvas().FillRect({0, 0, 16, 16});
    red.Canvas().Brush().SetColor(static_cast<TColor>(RGB(200, 0, 0)));
    red.Canvas().FillRect({2, 2, 14, 14});
    Images->AddMasked(red, clWhite);
    Tools = new TToolBar(Form);
    Tools->SetImages(Images);
    Tools->SetParent(Form);
    auto add = [&](TToolButtonStyle Style, int32_t Image) {
      auto* b = new TToolButton(Form);
      b->SetStyle(Style);
      b->SetImageIndex(Image);
      b->SetToolBar(Tools);
      return b;
    };
    Btn = add(TToolButtonStyle::tbsButton, 0);
    Check = add(TToolButtonStyle::tbsCheck, 0);
    add(TToolButtonStyle::tbsSeparator, -1);
    Drop = add(TToolButtonStyle::tbsDropDown, 0);
    auto* menu = new TPopupMenu(Form);
    Item(menu->Items(), "Recent");
    Menu = add(TToolButtonStyle::tbsButton, 0);
    Menu->SetDropdownMenu(menu);
    Pump();
  }
  std::unique_ptr<TBitmap> Drawn(TToolButton* B, uint32_t State, int32_t W = 24) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(TPixelFormat::pf32bit);
    bmp->SetSize(W, 22);
    bmp->Canvas().Brush().SetColor(clFuchsia);
    bmp->Canvas().FillRect({0, 0, W, 22});
    Styler->DrawToolButton(Tools, B, bmp->Canvas(), {0, 0, W, 22}, State);
    return bmp;
  }
  TImageList* Images = nullptr;
  TToolBar* Tools = nullptr;
  TToolButton *Btn = nullptr, *Check = nullptr, *Drop = nullptr, *Menu = nullptr;
};

TEST_F(FlatToolBarStylerTest, ToolbarsTakeTheHandlerAndBecomeFlat) {
  ASSERT_FALSE(Tools->Flat());
  // The control asks its owner to draw each button.
  std::vector<TToolButton*> asked;
  Tools->OnCustomDrawButton = [&](TToolBar*, TToolButton* B, TCustomDrawState, bool& DefaultDraw) {
    asked.push_back(B);
    DefaultDraw = true;
  };
  Tools->Repaint();
  Pump();
  EXPECT_NE(std::find(asked.begin(), asked.end(), Btn), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), Menu), asked.end());
  Styler->SetActive(true);
  EXPECT_TRUE(Tools->Flat());
  EXPECT_FALSE(Styler->IsStyled(Tools)) << "its own handler is kept";
  Styler->SetOverrideOwnerDraw(true);
  EXPECT_TRUE(Styler->IsStyled(Tools));
  Styler->SetActive(false);
  EXPECT_FALSE(Tools->OnCustomDrawButton);
  // Without a handler of its own: taken, and given back.
  Styler->SetOverrideOwnerDraw(false);
  Styler->SetActive(true);
  EXPECT_TRUE(Styler->IsStyled(Tools));
  Check->SetDown(true);
  Tools->Repaint();
  Shot("flat_toolbar");
}

TEST_F(FlatToolBarStylerTest, ButtonsAreFilledByTheirState) {
  Styler->SetActive(true);
  const TColor bar = static_cast<TColor>(ColorToRGB(clMenu) & 0xFFFFFF);
  const TColor selection = LightenColor(clHighlight, 68), light = LightenColor(clHighlight, 75),
               dark = LightenColor(clHighlight, 50), border = static_cast<TColor>(ColorToRGB(clHighlight) & 0xFFFFFF);
  struct TCase {
    const char* Name;
    TToolButton* Button;
    uint32_t State;
    TColor Fill;
    bool Outlined;
  };
  const TCase cases[] = {
      {"at rest: the bar under it", Btn, 0, clFuchsia, false},
      {"hot", Btn, cdsHot, selection, true},
      {"hot and pressed", Btn, cdsHot | cdsSelected, dark, true},
      {"pressed", Btn, cdsSelected, selection, true},
      {"checked", Check, cdsChecked, light, true},
      {"checked and hot", Check, cdsChecked | cdsHot, dark, true},
  };
  for (const TCase& c : cases) {
    auto b = Drawn(c.Button, c.State);
    EXPECT_EQ(At(*b, 20, 10), c.Fill) << c.Name;
    EXPECT_EQ(At(*b, 0, 10) == border, c.Outlined) << c.Name;
  }
  // The image: faded at rest, as it is when hot (raised a pixel over its
  // shadow), greyed when disabled.
  const TColor red = static_cast<TColor>(RGB(200, 0, 0));
  auto rest = Drawn(Btn, 0);
  EXPECT_EQ(At(*rest, 12, 11), LightenColor(red, 30));
  auto hot = Drawn(Btn, cdsHot);
  EXPECT_EQ(At(*hot, 5, 5), red) << "raised: its corner a pixel up and left";
  EXPECT_EQ(At(*hot, 17, 17), DarkenColor(selection, 50)) << "the shadow";
  Btn->SetEnabled(false);
  auto off = Drawn(Btn, cdsDisabled);
  EXPECT_EQ(At(*off, 12, 11), GreyColor(red, 60));
  Btn->SetEnabled(true);
  // A drop-down button: two outlines and a black arrow 10 pixels in.
  auto drop = Drawn(Drop, cdsHot, 36);
  EXPECT_EQ(At(*drop, 36 - 14, 10), border) << "the outlines of body and arrow part";
  EXPECT_EQ(At(*drop, 36 - 10, 10), TColor(0)) << "the arrow";
  // A menu button at rest in the bar's colour, open like the menu bar's item.
  EXPECT_EQ(At(*Drawn(Menu, 0), 20, 10), LightenColor(bar, 0));
  auto open = Drawn(Menu, cdsSelected);
  EXPECT_EQ(At(*open, 2, 10), LightenColor(clBtnFace, 16)) << "the strip's colour";
  EXPECT_NE(At(*open, 0, 10), At(*open, 2, 10)) << "outlined";
}

}  // namespace
