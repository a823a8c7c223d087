// The graphics viewer on the main form: each rotate button turns the way
// its hint says, thumbnails of the folder chosen in the tree, a chosen
// thumbnail shown, a save refreshing that thumbnail, and the buttons'
// answers without a picture.
#include <gtest/gtest.h>

#include "app/Main.h"
#include <cstdlib>
#include <fstream>

#include "graphics/ExIcon.h"
#include "graphics/GifPicture.h"
#include "graphics/GraphicsViews.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "shell/Classes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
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

// A GIF of 16 x 16 cut inside its pixel data; one claiming 65535 x 65535.
std::string CutGif() {
  TGifImage image;
  for (uint32_t c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFFFFu}) image.GlobalColorMap().AppendColor(c);
  auto* frame = new TGifFrame(&image);
  image.Add(frame);
  frame->SetBounds(0, 0, 16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) frame->SetPixel(x, y, uint8_t((x * 7 + y * 3 + x * y) % 4));
  TStringStream out;
  image.SaveToStream(out);
  return out.DataString().substr(0, out.DataString().size() * 2 / 3);
}
const std::string HugeGif("GIF89a\xFF\xFF\xFF\xFF\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\xFF\xFF\xFF\xFF\0\2\2\x44\x01\0;", 35);

// With PRBW_SHOT_DIR: a picture of the error box the user gets, then OK.
void CALLBACK ShootAndCloseBox(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  Shot("viewer-huge-gif-box");
  if (HWND box = GetActiveWindow()) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(GraphicsViewerTest, StatusLineCarriesTheCodecsWarningAndAHugePictureIsRefused) {
  const std::string cut = Folder + "\\cut.gif", huge = Folder + "\\huge.gif";
  std::ofstream(cut, std::ios::binary) << CutGif();
  std::ofstream(huge, std::ios::binary) << HugeGif;
  View->LoadPictureFile(cut);
  EXPECT_EQ(Shown().Width(), 16);
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), cut + " - Premature end of data");
  try {
    View->LoadPictureFile(huge);
    ADD_FAILURE() << "huge.gif loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message.find("65535 x 65535"), std::string::npos) << e.Message;
    if (std::getenv("PRBW_SHOT_DIR")) {
      Shot("viewer-cut-gif");
      Boxes.reset();
      SetTimer(nullptr, 0, 500, ShootAndCloseBox);
      Application->HandleException(e);
      Boxes = std::make_unique<TBoxRecorder>();
    }
  }
  // What was shown stays, and says so.
  EXPECT_EQ(Shown().Width(), 16);
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), cut + " - Premature end of data");
}

TEST_F(GraphicsViewerTest, ButtonsWithoutAPictureSaySo) {
  Boxes->Boxes.clear();
  for (int n : {9, 10, 11}) View->Button(n)->Click();
  EXPECT_EQ(Boxes->Texts(), (std::vector<std::string>{"No image selected..", "No image selected..", "No image selected.."}));
}

}  // namespace
