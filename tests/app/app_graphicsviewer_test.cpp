// The graphics viewer on the main form: each rotate button turns the way
// its hint says, thumbnails of the folder chosen in the tree, a chosen
// thumbnail shown, a save refreshing that thumbnail, and the buttons'
// answers without a picture.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "graphics/ExIcon.h"
#include "graphics/GraphicsViews.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "shell/Classes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "rtl/WinScope.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "ui/JPEGImage.h"
#include "ui/ShellCtrls.h"
#include "widgets/Classes.h"

namespace {

// A picture of W x H whose pixel (x, y) is RGB(x * 40, y * 40, 200).
void WriteGrid(const std::string& Path, int W, int H) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) b.Canvas().SetPixel(x, y, static_cast<TColor>(RGB(x * 40, y * 40, 200)));
  b.SaveToFile(Path);
}
void Select(TListView& List, int Row, bool On) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = On ? LVIS_SELECTED : 0;
  SendMessageA(List.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&item));
}

TColor Grid(int x, int y) { return static_cast<TColor>(RGB(x * 40, y * 40, 200)); }

class GraphicsViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    RegisterJPEGFileFormat();
    RegisterIconCursorFormats();
    Boxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    Form->Show();
    Pump();
  }
  static void TearDownTestSuite() {
    Form->Free();
    Boxes.reset();
  }
  void SetUp() override {
    Folder = GetTempPath() + "prbw-viewer-" + std::to_string(GetCurrentProcessId());
    RemoveTestTree(Folder);
    CreateDirectoryA(Folder.c_str(), nullptr);
    // As the shortcut bar opens it: built, and its panel in front.
    Form->OpenView(TViewId::GraphicsViewer);
    Pump();
    View = Form->Views().FindAs<TGraphicsViewerView>(TViewId::GraphicsViewer);
    ASSERT_TRUE(View && View->Viewer());
  }
  void TearDown() override {
    Form->BuildView(NoView);
    RemoveTestTree(Folder);
  }
  TBitmap& Shown() { return View->Viewer()->Bitmap(); }
  static TPRBWForm* Form;
  static std::unique_ptr<TBoxRecorder> Boxes;
  TGraphicsViewerView* View = nullptr;
  std::string Folder;
};
TPRBWForm* GraphicsViewerTest::Form = nullptr;
std::unique_ptr<TBoxRecorder> GraphicsViewerTest::Boxes;

TEST_F(GraphicsViewerTest, RotateButtonsTurnTheWayTheirHintsSay) {
  WriteGrid(Folder + "\\grid.bmp", 3, 2);
  View->LoadPictureFile(Folder + "\\grid.bmp");
  ASSERT_EQ(View->Button(1)->Hint(), "Rotate Left");
  ASSERT_EQ(View->Button(2)->Hint(), "Rotate Right");
  View->Button(1)->Click();  // anticlockwise: the top-right pixel comes top-left
  ASSERT_EQ(Shown().Width(), 2);
  ASSERT_EQ(Shown().Height(), 3);
  EXPECT_EQ(Shown().Canvas().Pixel(0, 0), Grid(2, 0));
  EXPECT_TRUE(View->Viewer()->Modified);
  View->Button(2)->Click();  // clockwise, back
  EXPECT_EQ(Shown().Canvas().Pixel(0, 0), Grid(0, 0));
  View->Button(2)->Click();  // clockwise: the bottom-left pixel comes top-left
  EXPECT_EQ(Shown().Canvas().Pixel(0, 0), Grid(0, 1));
  View->Button(5)->Click();  // inverted
  EXPECT_EQ(Shown().Canvas().Pixel(0, 0), static_cast<TColor>(RGB(255, 255 - 40, 55)));
}

TEST_F(GraphicsViewerTest, FolderChosenInTheTreeGivesThumbnailsAndAChoiceShowsThePicture) {
  for (int i = 0; i < 3; ++i) WriteGrid(Folder + "\\p" + std::to_string(i) + ".bmp", 4 + i, 3);
  ASSERT_TRUE(View->Tree()->SetPath(Folder));
  Form->Named<TButton>("IconsInFileBtn")->Click();  // "List Graphics"
  TListView* thumbs = View->Thumbnails();
  for (int i = 0; i < 500 && thumbs->Items().Count() < 3; ++i) PumpFor(10);
  ASSERT_EQ(thumbs->Items().Count(), 3);
  EXPECT_EQ(View->Images()->Count(), 3);
  const std::string name = thumbs->Items()[0]->Caption();
  ASSERT_EQ(name.size(), 6u) << name;
  Select(*thumbs, 0, true);
  Pump();
  const std::string path = Folder + "\\" + name;
  EXPECT_TRUE(SameText(View->Viewer()->CurrentFile, path)) << View->Viewer()->CurrentFile;
  EXPECT_EQ(View->Viewer()->ThumbnailIndex, 0);
  EXPECT_EQ(Shown().Width(), 4 + (name[1] - '0'));

  // Saved under the name of a shown thumbnail: that one is remade and selected.
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), path);
  Select(*thumbs, 0, false);
  View->Button(3)->Click();
  View->SaveImageAs(path);
  EXPECT_NE(SendMessageA(thumbs->Handle(), LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
  EXPECT_FALSE(View->Viewer()->Modified);
}

// A picture wider than the panel scrolls: the bar spans it and its last
// columns come into sight; a narrower one afterwards leaves none scrolled.
TEST_F(GraphicsViewerTest, WidePictureScrollsToItsEnd) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(10000, 100);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect({0, 0, 9950, 100});
  b.Canvas().Brush().SetColor(clBlue);
  b.Canvas().FillRect({9950, 0, 10000, 100});
  b.SaveToFile(Folder + "\\wide.bmp");
  View->LoadPictureFile(Folder + "\\wide.bmp");
  Pump();
  auto* box = Form->SlotAs<TScrollBox>(TViewSlot::ScrollBox);
  auto* image = Form->SlotAs<TImage>(TViewSlot::Image);
  ASSERT_TRUE(box && image);
  EXPECT_EQ(image->Width(), 10000);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(box->Handle(), SB_HORZ, &si));
  EXPECT_EQ(si.nMax, 9999);
  RECT rc;
  GetClientRect(box->Handle(), &rc);
  EXPECT_EQ(si.nPage, static_cast<UINT>(rc.right));
  SendMessageA(box->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  Pump();
  EXPECT_EQ(image->Left(), rc.right - 10000);
  EXPECT_EQ(box->HorzPosition(), 10000 - rc.right);
  {
    TWindowDC dc(box->Handle());
    box->Update();
    EXPECT_EQ(GetPixel(dc.Get(), rc.right - 10, 50), RGB(0, 0, 255)) << "the picture's last columns in sight";
  }
  Shot("viewer-wide-scrolled");
  // A small picture next: back at the start, no bar.
  WriteGrid(Folder + "\\grid.bmp", 3, 2);
  View->LoadPictureFile(Folder + "\\grid.bmp");
  Pump();
  EXPECT_EQ(box->HorzPosition(), 0);
  EXPECT_EQ(image->Left(), 0);
}

// The save dialog offers the picture's own type.
TEST_F(GraphicsViewerTest, SaveDialogOffersThePicturesOwnType) {
  WriteGrid(Folder + "\\grid.bmp", 3, 2);
  TJPEGImage jpeg;
  {
    TBitmap grid;
    grid.LoadFromFile(Folder + "\\grid.bmp");
    jpeg.Assign(grid);
  }
  jpeg.SaveToFile(Folder + "\\grid.jpg");
  std::vector<std::string> asked;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool) {
    asked.push_back(D.DefaultExt);
    return false;
  });
  for (const char* f : {"grid.jpg", "grid.bmp"}) {
    View->LoadPictureFile(Folder + "\\" + f);
    View->Button(11)->Click();
  }
  SetFileDialogSink(old);
  EXPECT_EQ(asked, (std::vector<std::string>{"jpg", "bmp"}));
}

TEST_F(GraphicsViewerTest, ButtonsWithoutAPictureSaySo) {
  Boxes->Boxes.clear();
  for (int n : {9, 10, 11}) View->Button(n)->Click();
  EXPECT_EQ(Boxes->Texts(), (std::vector<std::string>{"No image selected..", "No image selected..", "No image selected.."}));
}

}  // namespace
