// TFontListBox under Wine: the screen's faces without "Default", the
// TrueType switch (also after the window is made again), the item height
// from the font size, names drawn 16 pixels in with the mark on TrueType
// faces only, symbol faces named in the list's font, and a click that
// gives every form the picked face.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "ui/Forms.h"
#include "tests/support/UITestSupport.h"
#include "widgets/FontListBox.h"

namespace {

std::vector<std::string> Names(TFontListBox& Box) {
  std::vector<std::string> v;
  for (int i = 0; i < Box.Items().Count(); ++i) v.push_back(Box.Items()[i]);
  return v;
}

class FontListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 400, 500);
    Box = new TFontListBox(Form);
    Box->SetBounds(0, 0, 380, 460);
    Box->SetParent(Form);
    Form->Show();
    Pump();
  }
  void TearDown() override { Form->Free(); }
  TForm* Form = nullptr;
  TFontListBox* Box = nullptr;
};

TEST_F(FontListBoxTest, FacesAndTheTrueTypeSwitch) {
  const std::vector<std::string> all = Names(*Box);
  ASSERT_GT(all.size(), 3u);
  EXPECT_NE(Box->Items().IndexOf("Tahoma"), -1);
  EXPECT_EQ(Box->Items().IndexOf("Default"), -1);
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(CompareText(all[i - 1], all[i]), 0) << all[i];
  EXPECT_EQ(Box->ItemIndex(), 0);
  bool someOther = false;
  for (const std::string& f : all) someOther = someOther || !Box->IsTrueType(f);
  ASSERT_TRUE(someOther) << "no raster or vector face to filter";

  Box->SetItemIndex(2);
  Box->SetTTonly(true);
  EXPECT_EQ(Box->ItemIndex(), 0);
  const std::vector<std::string> trueType = Names(*Box);
  EXPECT_LT(trueType.size(), all.size());
  EXPECT_NE(Box->Items().IndexOf("Tahoma"), -1);
  for (const std::string& f : trueType) EXPECT_TRUE(Box->IsTrueType(f)) << f;
  // A window made again lists by the same switch.
  Box->SetMultiSelect(true);
  Pump();
  EXPECT_EQ(Names(*Box), trueType);
  Box->SetTTonly(false);
  EXPECT_EQ(Names(*Box), all);
}

TEST_F(FontListBoxTest, ItemHeightFollowsTheFontSize) {
  Box->Font().SetSize(9);
  EXPECT_EQ(Box->ItemHeight(), 18);
  Box->Font().SetSize(14);
  EXPECT_EQ(Box->ItemHeight(), 28);
  EXPECT_EQ(Box->ItemRect(0).Bottom - Box->ItemRect(0).Top, 28);
}

// Every name starts 16 pixels in, with or without the TrueType mark.
TEST_F(FontListBoxTest, NamesDrawnSixteenPixelsIn) {
  // In the list's own font, so every name leaves ink.
  Box->SetUseItemFont(false);
  Box->SetItemIndex(-1);
  int trueType = -1, other = -1;
  for (int i = 0; i < Box->Items().Count(); ++i) {
    if (Box->IsTrueType(Box->Items()[i])) {
      if (trueType < 0) trueType = i;
    } else if (other < 0) {
      other = i;
    }
  }
  ASSERT_GE(trueType, 0);
  ASSERT_GE(other, 0);
  for (const int index : {trueType, other}) {
    SCOPED_TRACE(Box->Items()[index]);
    Box->SetTopIndex(index);
    Pump();
    UpdateWindow(Box->Handle());
    const TRectI r = Box->ItemRect(index);
    const int32_t width = r.Width(), height = r.Height();
    ASSERT_GT(height, 0);
    HDC screen = GetDC(Box->Handle());
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.Left, r.Top, SRCCOPY);
    const COLORREF background = GetPixel(memory, width - 1, height - 1);
    bool markInk = false, gapInk = false, textInk = false;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (GetPixel(memory, x, y) == background) continue;
        if (x >= 2 && x < 14 && y >= 2 && y < 14) markInk = true;
        else gapInk = true;
      }
      for (int x = 16; x < 40 && x < width; ++x) textInk = textInk || GetPixel(memory, x, y) != background;
    }
    EXPECT_EQ(markInk, index == trueType);
    EXPECT_FALSE(gapInk);
    EXPECT_TRUE(textInk);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(Box->Handle(), screen);
  }
}

// Which pixels of an item differ from its background, row by row.
std::vector<std::vector<bool>> ItemInk(TFontListBox& Box, int Index) {
  Box.SetTopIndex(Index);
  Pump();
  UpdateWindow(Box.Handle());
  const TRectI r = Box.ItemRect(Index);
  std::vector<std::vector<bool>> ink(static_cast<size_t>(r.Height()), std::vector<bool>(static_cast<size_t>(r.Width())));
  HDC screen = GetDC(Box.Handle());
  const COLORREF background = GetPixel(screen, r.Right - 1, r.Bottom - 1);
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      ink[static_cast<size_t>(y)][static_cast<size_t>(x)] = GetPixel(screen, r.Left + x, r.Top + y) != background;
  ReleaseDC(Box.Handle(), screen);
  return ink;
}

// Symbol faces cannot spell their names: the name is drawn in the list's
// font as it would be without the item fonts, the face's sample after it.
TEST_F(FontListBoxTest, SymbolFacesNamedInTheListsFont) {
  for (const char* face : {"Marlett", "Symbol", "Wingdings"}) {
    SCOPED_TRACE(face);
    ASSERT_NE(Box->Items().IndexOf(face), -1);
    EXPECT_TRUE(Box->IsSymbolFace(face));
  }
  EXPECT_FALSE(Box->IsSymbolFace("Tahoma"));
  Box->SetItemIndex(-1);
  const int marlett = Box->Items().IndexOf("Marlett");
  Box->SetUseItemFont(false);
  const auto plain = ItemInk(*Box, marlett);
  Box->SetUseItemFont(true);
  const auto own = ItemInk(*Box, marlett);
  ASSERT_EQ(plain.size(), own.size());
  int nameEnd = 0;  // the plain name's last inked column
  for (const auto& row : plain)
    for (size_t x = 0; x < row.size(); ++x)
      if (row[x]) nameEnd = std::max(nameEnd, static_cast<int>(x));
  ASSERT_GT(nameEnd, 16);
  bool sample = false;
  for (size_t y = 0; y < own.size(); ++y) {
    for (int x = 0; x <= nameEnd; ++x)
      EXPECT_EQ(own[y][static_cast<size_t>(x)], plain[y][static_cast<size_t>(x)]) << x << "," << y;
    for (size_t x = static_cast<size_t>(nameEnd) + 2; x < own[y].size(); ++x) sample = sample || own[y][x];
  }
  EXPECT_TRUE(sample);
}

// Type 1 symbol faces with an encoding of their own are symbol faces too;
// a face with a tall ascent (the math face) still draws inside its row.
TEST_F(FontListBoxTest, Type1SymbolsAndTallFaces) {
  for (const char* face : {"Standard Symbols PS", "D050000L"}) {
    SCOPED_TRACE(face);
    ASSERT_NE(Box->Items().IndexOf(face), -1);
    EXPECT_TRUE(Box->IsSymbolFace(face));
  }
  for (const char* face : {"Nimbus Sans", "DejaVu Sans", "DejaVu Math TeX Gyre"}) EXPECT_FALSE(Box->IsSymbolFace(face)) << face;
  const int math = Box->Items().IndexOf("DejaVu Math TeX Gyre");
  ASSERT_NE(math, -1);
  Box->SetItemIndex(-1);
  Box->SetUseItemFont(true);
  int inked = 0;
  for (const auto& row : ItemInk(*Box, math))
    for (size_t x = 16; x < row.size(); ++x) inked += row[x];
  EXPECT_GT(inked, 20);
}

TEST_F(FontListBoxTest, AClickGivesEveryFormThePickedFace) {
  auto* other = new TForm(Application);
  const std::string before = other->Font().Name();
  const int tahoma = Box->Items().IndexOf("Tahoma");
  ASSERT_NE(tahoma, -1);
  // Without UpdateAllForms the forms keep their faces.
  Box->SetItemIndex(tahoma == 0 ? 1 : 0);
  Box->Click();
  EXPECT_EQ(other->Font().Name(), before);
  Box->UpdateAllForms = true;
  Box->SetItemIndex(tahoma);
  Box->Click();
  EXPECT_EQ(other->Font().Name(), "Tahoma");
  EXPECT_EQ(Form->Font().Name(), "Tahoma");
  other->Free();
}

}  // namespace
