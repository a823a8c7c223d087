// Recorded print pages: where commands go, what they keep, what they free.
#include <gtest/gtest.h>

#include "services/print/RptPages.h"
#include "rtl/Errors.h"

namespace {
// A picture stand-in that counts its copies alive.
struct TCountedPicture : TObject {
  explicit TCountedPicture(int& Alive) : FAlive(Alive) { ++FAlive; }
  ~TCountedPicture() override { --FAlive; }
  int& FAlive;
};
}  // namespace

TEST(RptPages, CommandsGoToTheLastPageStarted) {
  TRptPages pages;
  EXPECT_THROW(pages.AddSimple(rkNextLine), EListError);
  pages.NewPage();
  pages.AddText("one", clWhite, 1.0f, -1);
  pages.AddSimple(rkNewPage);  // starts page 2, stores nothing
  pages.AddSimple(rkTopOfPage);
  pages.AddText("two", clWhite, 1.2f, 0.5f);
  ASSERT_EQ(pages.PageCount(), 2);
  EXPECT_EQ(pages.PagesStarted(), 2);
  ASSERT_EQ(pages.GetPage(1)->Count(), 1);
  EXPECT_EQ(pages.GetPage(1)->GetCommand(1)->Kind, rkText);
  ASSERT_EQ(pages.GetPage(2)->Count(), 2);
  EXPECT_EQ(pages.GetPage(2)->GetCommand(1)->Kind, rkTopOfPage);
  auto* text = dynamic_cast<TRptText*>(pages.GetPage(2)->GetCommand(2));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text, "two");
  EXPECT_FLOAT_EQ(text->X, 0.5f);
  EXPECT_FLOAT_EQ(text->Y, 1.2f);
  EXPECT_EQ(pages.GetPage(3), nullptr);
  EXPECT_EQ(pages.GetPage(0), nullptr);
  EXPECT_EQ(pages.GetPage(1)->GetCommand(2), nullptr);
}

TEST(RptPages, CommandsKeepCopiesOfTheirArguments) {
  TRptPages pages;
  pages.NewPage();
  std::string name = "Arial";
  pages.AddFont(name, 12, clRed, 1);
  pages.AddHeaderInf(2, "Title", clBlue, 1, 16, name, 1, 0.85f);
  pages.AddPageNumber("Page %d", 2, clBlack, 0, 8, name, true, 0.5f);
  name = "changed";
  const std::vector<TRptPoint> three = {{1, 2}, {3, 4}, {5, 6}};
  pages.AddPolygon(three);
  pages.AddArc(1, 2, 3, 4, 5, 6, 7, 8);
  auto* font = dynamic_cast<TRptFont*>(pages.GetPage(1)->GetCommand(1));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Font, (TRptFontDesc{"Arial", 12, 1, clRed}));
  auto* header = dynamic_cast<TRptBandInf*>(pages.GetPage(1)->GetCommand(2));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Kind, rkHeaderInf);
  EXPECT_EQ(header->Line, 2);
  EXPECT_EQ(header->Text, "Title");
  EXPECT_EQ(header->Font.Name, "Arial");
  auto* number = dynamic_cast<TRptPageNumber*>(pages.GetPage(1)->GetCommand(3));
  ASSERT_TRUE(number);
  EXPECT_EQ(number->Format, "Page %d");
  EXPECT_TRUE(number->ShowTotal);
  auto* polygon = dynamic_cast<TRptPolygon*>(pages.GetPage(1)->GetCommand(4));
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->Count(), 3);
  EXPECT_EQ(polygon->Points[2].Y, 6);
  auto* arc = dynamic_cast<TRptCoords*>(pages.GetPage(1)->GetCommand(5));
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->Kind, rkArc);
  EXPECT_EQ((*arc)[7], 8);
}

TEST(RptPages, FreeingThePagesFreesWhatCommandsOwn) {
  int alive = 0;
  {
    TRptPages pages;
    pages.NewPage();
    pages.AddGraphic(std::make_unique<TCountedPicture>(alive), -1, -1, -1, -1);
    pages.NewPage();
    pages.AddGraphic(std::make_unique<TCountedPicture>(alive), 1, 1, 2, 2);
    pages.AddGraphic(nullptr, 1, 1, 2, 2);  // a picture that could not be copied
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}
