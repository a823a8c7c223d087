// TFlatMenuStyler under Wine: the menus of its form become owner-drawn
// (separators too) and are measured through the form's messages; an
// item's own draw handler is kept unless overriding is asked for; the
// handlers come off again; items are painted with the gradient on a high
// colour display and plainly on a 256-colour one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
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

}  // namespace
