// TFlatMenuStyler under Wine: the menus of its form become owner-drawn
// (separators too) and are measured through the form's messages; an
// item's own draw handler is kept unless overriding is asked for; the
// handlers come off again; items are painted with the gradient on a high
// colour display and plainly on a 256-colour one; items' images (of the
// menu's list, the parent item's or their own) widen and heighten them and
// are drawn faded, raised, greyed or framed by the item's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"
#include "ui/ToolBar.h"
#include "widgets/flatmenu/FlatMenuStyler.h"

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
  // Item painted unselected into a 120 x 20 picture: each pixel's colour
  // from column FromX on.
  void EachPixel(TMenuItem* Item, int32_t FromX, const std::function<void(TColor)>& Each) {
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    bmp.SetSize(120, 20);
    Styler->DrawItem(Item, bmp.Canvas(), {0, 0, 120, 20}, false);
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = FromX; x < 120; ++x) Each(static_cast<TColor>(ColorToRGB(bmp.Canvas().Pixel(x, y)) & 0xFFFFFF));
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

// The default item (the tray menu's first) is measured and drawn bold.
TEST_F(FlatMenuStylerTest, TheDefaultItemIsBold) {
  Styler->SetActive(true);
  auto inked = [&] {
    int n = 0;
    const TColor ink = static_cast<TColor>(ColorToRGB(Styler->Font().Color()) & 0xFFFFFF);
    EachPixel(Plain, 30, [&](TColor c) { n += c == ink; });
    return n;
  };
  const int32_t plainWidth = Measured(Plain).cx;
  const int plainInk = inked();
  Plain->SetDefault(true);
  TFont bold;
  bold.Assign(Styler->Font());
  bold.SetStyle(bold.Style() | fsBold);
  HDC dc = CreateCompatibleDC(nullptr);
  TCanvas c;
  c.SetHandle(dc);
  c.Font().Assign(bold);
  const int32_t boldWidth = c.TextWidth("Plain");
  c.SetHandle(nullptr);
  DeleteDC(dc);
  EXPECT_EQ(Measured(Plain).cx, boldWidth + 24 + 10);
  EXPECT_GT(Measured(Plain).cx, plainWidth);
  EXPECT_GT(inked(), plainInk) << "its caption drawn in a heavier face";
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
    TColor darkest = 0xFFFFFF;
    EachPixel(Plain, 30, [&](TColor c) {
      if ((c & 0xFF) < (darkest & 0xFF)) darkest = c;
    });
    EXPECT_EQ(darkest, LightenColor(clGrayText, 10)) << std::hex << darkest;
  }
  Plain->SetEnabled(true);

  TFlatMenuStyler::SetDisplayBitsOverride(8);
  const auto low = paint(false);
  EXPECT_EQ(low[0], static_cast<TColor>(ColorToRGB(clBtnFace))) << "the strip in the button face";
  EXPECT_EQ(low[1], 0xFFFFFF) << "no gradient: white";
  EXPECT_EQ(low[2], 0xFFFFFF);
}

// A 120 x Height picture of an item as the styler draws it.
std::unique_ptr<TBitmap> Painted(TFlatMenuStyler* Styler, TMenuItem* Item, bool Selected = false, int32_t Height = 20) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(TPixelFormat::pf32bit);
  bmp->SetSize(120, Height);
  Styler->DrawItem(Item, bmp->Canvas(), {0, 0, 120, Height}, Selected);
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

// W x H: Frame round a block of Colour 2 pixels in.
void Framed(TBitmap& B, int32_t W, int32_t H, TColor Frame, TColor Colour) {
  B.SetPixelFormat(TPixelFormat::pf24bit);
  B.SetSize(W, H);
  B.Canvas().Brush().SetColor(Frame);
  B.Canvas().FillRect({0, 0, W, H});
  B.Canvas().Brush().SetColor(Colour);
  B.Canvas().FillRect({2, 2, W - 2, H - 2});
  B.FreeCanvas();
}

// A list of one W x H image: a block of Colour in a transparent frame.
TImageList* ListOf(TComponent* Owner, int32_t W, int32_t H, TColor Colour) {
  auto* list = new TImageList(Owner);
  list->SetWidth(W);
  list->SetHeight(H);
  TBitmap b;
  Framed(b, W, H, clWhite, Colour);
  list->AddMasked(b, clWhite);
  return list;
}

constexpr TColor Red = 0x0000C8, Blue = 0xC80000;

TEST_F(FlatMenuStylerTest, ItemImagesWidenAndHeightenItems) {
  Styler->SetActive(true);
  TImageList* small = ListOf(Form, 16, 16, Red);
  TImageList* wide = ListOf(Form, 32, 20, Red);
  Bar->SetImages(small);
  Popup->SetImages(small);
  const int32_t amp = TextWidth("&"), th = TextHeight("Plain");
  const int32_t textHigh = th + static_cast<int32_t>(std::nearbyint(0.75 * th));
  auto size = [](int32_t W, int32_t H) { return std::array<int32_t, 2>{W, H}; };
  auto measured = [&](TMenuItem* I) {
    const SIZE s = Measured(I);
    return size(s.cx, s.cy);
  };
  struct TCase {
    const char* Name;
    std::function<void()> Set;
    TMenuItem* Item;
    std::array<int32_t, 2> Want;
  };
  const TCase cases[] = {
      {"the menu's image, narrower than the strip", [&] { Plain->SetImageIndex(0); }, Plain,
       size(TextWidth("Plain") + 24 + 10, std::max(textHigh, 16 + 4))},
      {"an index past the list: no image", [&] { Plain->SetImageIndex(1); }, Plain,
       size(TextWidth("Plain") + 24 + 10, textHigh)},
      {"the menu bar's image: no strip", [&] { File->SetImageIndex(0); }, File, size(TextWidth("&File") - amp + 16 + 10, std::max(textHigh, 20))},
      {"the parent item's images come first", [&] {
         Open->SetImageIndex(0);
         File->SetSubMenuImages(wide);
       }, Open, size(TextWidth("&Open") - amp + 32 + 10, std::max(textHigh, 24))},
      {"a bitmap of its own", [&] { Framed(Exit->Bitmap(), 20, 30, clWhite, Blue); }, Exit,
       size(TextWidth("E&xitWWWCtrl+Q") - amp + 24 + 10, 34)},
      {"the index before the bitmap", [&] { Exit->SetImageIndex(0); }, Exit,
       size(TextWidth("E&xitWWWCtrl+Q") - amp + 32 + 10, std::max(textHigh, 24))},
      {"the parent's images freed: the menu's again", [&] { wide->Free(); }, Open,
       size(TextWidth("&Open") - amp + 24 + 10, std::max(textHigh, 20))},
      {"a separator has none", [&] { Line->SetImageIndex(0); }, Line, size(TextWidth("-") + 24 + 10, 4)},
  };
  for (const TCase& c : cases) {
    c.Set();
    const auto got = measured(c.Item);
    EXPECT_EQ(got, c.Want) << c.Name << ": " << got[0] << " x " << got[1];
  }
  EXPECT_EQ(File->SubMenuImages(), nullptr);
  small->Free();
  EXPECT_EQ(Popup->Images(), nullptr);
  EXPECT_EQ(Bar->Images(), nullptr);
}

TEST_F(FlatMenuStylerTest, ItemImagesAreDrawnByTheItemsState) {
  Styler->SetActive(true);
  Popup->SetImages(ListOf(Form, 16, 16, Red));
  Plain->SetImageIndex(0);
  const TColor strip = LightenColor(clBtnFace, 16), back = LightenColor(clBtnFace, 86),
               selection = LightenColor(clHighlight, 68), light = LightenColor(clHighlight, 75),
               dark = LightenColor(clHighlight, 50), border = static_cast<TColor>(ColorToRGB(clHighlight) & 0xFFFFFF);
  struct TProbe {
    int32_t X, Y;
    TColor Want;
    const char* What;
  };
  struct TCase {
    const char* Name;
    std::function<void(bool On)> Set;
    bool Selected;
    std::vector<TProbe> Probes;
  };
  // The item is 120 x 24: the image sits in the middle of the 24-pixel
  // strip at (4, 4), its red block from 6 to 17.
  const TCase cases[] = {
      {"at rest", [](bool) {}, false,
       {{10, 10, LightenColor(Red, 30), "faded"}, {5, 5, strip, "its frame transparent"}, {110, 2, back, "background"}}},
      {"on a 256-colour display", [](bool On) { TFlatMenuStyler::SetDisplayBitsOverride(On ? 8 : 0); }, false,
       {{10, 10, Red, "not faded"}}},
      {"selected", [](bool) {}, true,
       {{5, 5, Red, "raised a pixel up and left"},
        {17, 17, DarkenColor(selection, 50), "its shadow 2 pixels right and down"},
        {4, 4, selection, "the selection through the frame"}}},
      {"disabled", [&](bool On) { Plain->SetEnabled(!On); }, false, {{10, 10, GreyColor(Red, 60), "greyed"}}},
      {"disabled and selected", [&](bool On) { Plain->SetEnabled(!On); }, true,
       {{10, 10, GreyColor(Red, 70), "greyed more"}, {5, 5, strip, "no highlight"}}},
      {"checked", [&](bool On) { Plain->SetChecked(On); }, false,
       {{10, 10, Red, "not faded"}, {1, 12, border, "a rectangle round the image"}, {4, 12, light, "filled"},
        {1, 2, border, "its corner"}}},
      {"checked and selected", [&](bool On) { Plain->SetChecked(On); }, true,
       {{17, 17, Red, "not raised"}, {4, 12, dark, "the darker fill"}}},
      {"a checked radio item", [&](bool On) {
         Plain->SetRadioItem(On);
         Plain->SetChecked(On);
       }, false,
       {{1, 12, border, "a rounded rectangle"}, {1, 2, strip, "its corner rounded off"}, {4, 12, light, "filled"}}},
      {"right to left", [&](bool On) { Popup->SetBiDiMode(On ? TBiDiMode::bdRightToLeft : TBiDiMode::bdLeftToRight); },
       false, {{110, 10, LightenColor(Red, 30), "in the strip on the right"}, {10, 10, back, "nothing on the left"}}},
  };
  for (const TCase& c : cases) {
    c.Set(true);
    auto b = Painted(Styler, Plain, c.Selected, 24);
    c.Set(false);
    for (const TProbe& p : c.Probes)
      EXPECT_EQ(At(*b, p.X, p.Y), p.Want) << c.Name << ": " << p.What << std::hex << " " << At(*b, p.X, p.Y);
  }

  // Wider than the strip: the strip widens to the image + 4, the image 2
  // pixels in from its edge and 4 below the top, the caption beyond it.
  Popup->SetImages(ListOf(Form, 30, 20, Red));
  {
    auto b = Painted(Styler, Plain, false, 24);
    EXPECT_EQ(At(*b, 32, 1), strip) << "the strip";
    EXPECT_EQ(At(*b, 36, 1), back);
    EXPECT_EQ(At(*b, 4, 6), LightenColor(Red, 30)) << "the image's first red pixel";
    EXPECT_EQ(At(*b, 3, 6), strip);
    EXPECT_EQ(At(*b, 4, 5), strip);
    int32_t first = -1;
    for (int32_t x = 34; x < 120 && first < 0; ++x)
      for (int32_t y = 0; y < 24; ++y)
        if (((At(*b, x, y) >> 8) & 0xFF) < 0x60) {
          first = x;
          break;
        }
    EXPECT_GE(first, 34 + 8) << "the caption 8 pixels past the strip";
    EXPECT_LT(first, 34 + 12);
  }
  // A bitmap of its own: its bottom-left colour is transparent.
  Plain->SetImageIndex(-1);
  Framed(Plain->Bitmap(), 16, 16, static_cast<TColor>(RGB(0, 255, 0)), Blue);
  {
    auto b = Painted(Styler, Plain, false, 24);
    EXPECT_EQ(At(*b, 10, 10), LightenColor(Blue, 30));
    EXPECT_EQ(At(*b, 5, 5), strip);
    auto s = Painted(Styler, Plain, true, 24);
    EXPECT_EQ(At(*s, 17, 17), DarkenColor(selection, 50)) << "the silhouette of what is not transparent";
    EXPECT_EQ(At(*s, 4, 4), selection);
  }
}

TEST_F(FlatMenuStylerTest, AMenuWithImages) {
  Styler->SetActive(true);
  Styler->Gradient = true;
  // Four little pictures on white, which is transparent.
  auto* images = new TImageList(Form);
  auto add = [&](const std::function<void(TCanvas&)>& Draw) {
    TBitmap b;
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(16, 16);
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect({0, 0, 16, 16});
    Draw(b.Canvas());
    b.FreeCanvas();
    images->AddMasked(b, clWhite);
  };
  auto fill = [](TCanvas& C, TColor Colour, const TRectI& R) {
    C.Brush().SetColor(Colour);
    C.Pen().SetColor(clBlack);
    C.Rectangle(R);
  };
  add([&](TCanvas& C) {  // a folder
    fill(C, static_cast<TColor>(RGB(240, 200, 40)), {1, 3, 8, 6});
    fill(C, static_cast<TColor>(RGB(250, 220, 80)), {1, 5, 15, 14});
  });
  add([&](TCanvas& C) {  // a disk
    fill(C, static_cast<TColor>(RGB(30, 60, 200)), {1, 1, 15, 15});
    fill(C, clWhite, {4, 2, 12, 7});
  });
  add([&](TCanvas& C) {  // a printer
    fill(C, clWhite, {4, 1, 12, 6});
    fill(C, static_cast<TColor>(RGB(128, 128, 128)), {1, 6, 15, 13});
  });
  add([&](TCanvas& C) {  // a grid
    for (int i = 0; i < 4; ++i) fill(C, static_cast<TColor>(RGB(0, 150, 0)), {1 + i * 3, 1 + i * 3, 15 - i * 3, 15 - i * 3});
  });
  auto* menu = new TPopupMenu(Form);
  menu->SetImages(images);
  auto entry = [&](const std::string& Caption, int Image) {
    TMenuItem* i = Item(menu->Items(), Caption);
    i->SetImageIndex(Image);
    return i;
  };
  entry("&Open...", 0);
  entry("&Save", 1)->SetShortCut(scCtrl | 'S');
  entry("&Print", 2)->SetEnabled(false);
  entry("-", -1);
  entry("Show &grid", 3)->SetChecked(true);
  TMenuItem* own = entry("&Own picture", -1);
  Framed(own->Bitmap(), 16, 16, clFuchsia, static_cast<TColor>(RGB(200, 0, 0)));
  Styler->SetActive(true);
  // Open, the second item selected (PRBW_SHOT_DIR keeps the picture).
  menu->OnPopup = [](TObject*) {
    SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR Id, DWORD) {
      KillTimer(nullptr, Id);
      if (HWND m = FindWindowA("#32768", nullptr)) {
        PostMessageA(m, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(m, WM_KEYDOWN, VK_DOWN, 0);
      }
      SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR Id2, DWORD) {
        KillTimer(nullptr, Id2);
        Shot("flat_menu_images");
        EndMenu();
      });
    });
  };
  menu->Popup(Form->Left() + 40, Form->Top() + 40);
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
