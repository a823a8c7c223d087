// Screen capture under Wine's virtual desktop: the grabber's four modes
// (the two interactive ones driven by SendInput while their form runs),
// its clipboard and palette rules, and the view saving numbered bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Helpers.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "graphics/GraphicsViewerView.h"
#include "graphics/GraphicsViews.h"
#include "graphics/ScreenCaptureView.h"
#include "graphics/ScreenGrab.h"
#include "rtl/DateTime.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "tests/graphics/GraphicPanelFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

// Input played one event per timer tick, so it reaches the capture form
// while that form's modal loop runs.
class TInputPlayer {
 public:
  static void Play(std::vector<INPUT> Events) {
    Pending = std::move(Events);
    Next = 0;
    Timer = SetTimer(nullptr, 0, 30, Tick);
  }
  static bool Done() { return Next >= Pending.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (Next < Pending.size()) SendInput(1, &Pending[Next++], sizeof(INPUT));
    if (Next >= Pending.size() && Timer) {
      KillTimer(nullptr, Timer);
      Timer = 0;
    }
  }
  static inline std::vector<INPUT> Pending;
  static inline size_t Next = 0;
  static inline UINT_PTR Timer = 0;
};

INPUT Mouse(int X, int Y, DWORD Flags = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = X * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = Y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | Flags;
  return in;
}

INPUT Key(WORD Vk, bool Up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = Vk;
  in.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// A drag with the left button from (X0, Y0) to (X1, Y1).
std::vector<INPUT> Drag(int X0, int Y0, int X1, int Y1) {
  std::vector<INPUT> v{Mouse(X0, Y0), Mouse(X0, Y0, MOUSEEVENTF_LEFTDOWN)};
  for (int i = 1; i <= 4; ++i) v.push_back(Mouse(X0 + (X1 - X0) * i / 4, Y0 + (Y1 - Y0) * i / 4));
  v.push_back(Mouse(X1, Y1, MOUSEEVENTF_LEFTUP));
  return v;
}

COLORREF Pixel(TBitmap& B, int X, int Y) { return GetPixel(B.Canvas().Handle(), X, Y); }

bool SamePixels(TBitmap& A, TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int y = 0; y < A.Height(); y += 3)
    for (int x = 0; x < A.Width(); x += 3)
      if (Pixel(A, x, y) != Pixel(B, x, y)) return false;
  return true;
}

// The width and height in a BMP file's header.
std::pair<int32_t, int32_t> BmpSize(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  char header[26] = {};
  in.read(header, sizeof header);
  if (!in || header[0] != 'B' || header[1] != 'M') return {0, 0};
  int32_t w = 0, h = 0;
  std::memcpy(&w, header + 18, 4);
  std::memcpy(&h, header + 22, 4);
  return {w, h < 0 ? -h : h};
}

class ScreenCaptureTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    // A red window at a known place: what the captures must see.
    Marker = new TForm(Application);
    Marker->SetBorderStyle(TFormBorderStyle::bsNone);
    Marker->SetColor(clRed);
    Marker->SetBounds(300, 200, 160, 120);
    Marker->Show();
    Pump(10);
    Grabber = new TScreenGrabber(Application);
    Grabber->Delay = 0;
    Grabber->OnCapture = [this](TObject*) { ++Captures; };
  }
  void TearDown() override {
    SetScreenRasterCapsProbe({});
    Grabber->Free();
    Marker->Free();
    Pump();
  }
  TForm* Marker = nullptr;
  TScreenGrabber* Grabber = nullptr;
  int Captures = 0;
};

TEST_F(ScreenCaptureTest, DesktopAtScreenSizeWithWhatTheScreenShows) {
  auto shot = Grabber->CaptureDesktop();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shot->Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(Pixel(*shot, 380, 260), RGB(255, 0, 0));
  EXPECT_EQ(Captures, 1);
  // The caller's copy stays when the grabber takes the next one.
  EXPECT_NE(shot.get(), &Grabber->Work());
  EXPECT_TRUE(SamePixels(*shot, Grabber->Work()));
}

TEST_F(ScreenCaptureTest, ActiveWindowIsTheForegroundWindow) {
  SetForegroundWindow(Marker->Handle());
  Pump();
  auto shot = Grabber->CaptureActiveWindow();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 160);
  EXPECT_EQ(shot->Height(), 120);
  EXPECT_EQ(Pixel(*shot, 80, 60), RGB(255, 0, 0));
}

// The user was in another program's window and came to ours to capture
// it: with ours minimised, that window is the one taken, not our caption.
TEST_F(ScreenCaptureTest, ActiveWindowIsTheOneActiveBeforeTheProgramMinimisedItself) {
  auto* other = new TForm(Application);
  other->SetCaption("Another program");
  other->SetColor(clLime);
  other->SetBounds(520, 300, 240, 180);
  other->Show();
  SetForegroundWindow(other->Handle());
  Pump(10);
  TForm* oldMain = Application->MainForm();
  Application->SetMainForm(Marker);
  SetForegroundWindow(Marker->Handle());
  Pump(10);
  auto shot = Grabber->CaptureActiveWindow();
  Application->SetMainForm(oldMain);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 240);
  EXPECT_EQ(shot->Height(), 180);
  EXPECT_EQ(Pixel(*shot, 120, 120), RGB(0, 255, 0));
  other->Free();
}

// A screen whose picture finds no memory says so in plain words.
TEST_F(ScreenCaptureTest, AScreenTooLargeForMemorySaysSo) {
  TBitmap dest;
  HDC screen = GetDC(nullptr);
  try {
    CopyScreenArea(dest, screen, 0, 0, 70000, 70000);
    ADD_FAILURE() << "a picture of 70000 x 70000 was made";
  } catch (const EOutOfMemory& E) {
    EXPECT_EQ(E.Message, "Not enough memory for a 70000 x 70000 picture");
  }
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(dest.Empty());
}

TEST_F(ScreenCaptureTest, ClipboardTakesTheCaptureOnlyWhenAuto) {
  Clipboard().SetAsText("keep me");
  Grabber->Auto = false;
  ASSERT_TRUE(Grabber->CaptureDesktop());
  EXPECT_EQ(Clipboard().AsText(), "keep me");
  EXPECT_FALSE(Clipboard().HasFormat(CF_BITMAP));
  Grabber->Auto = true;
  ASSERT_TRUE(Grabber->CaptureDesktop());
  EXPECT_TRUE(Clipboard().HasFormat(CF_BITMAP) || Clipboard().HasFormat(CF_DIB));
  EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));
}

TEST_F(ScreenCaptureTest, PaletteScreenGivesAnEightBitPictureWithTheSystemPalette) {
  auto plain = Grabber->CaptureDesktop();
  EXPECT_EQ(plain->PixelFormat(), TPixelFormat::pf24bit);
  SetScreenRasterCapsProbe([](HDC) { return RC_PALETTE | RC_BITBLT; });
  auto shot = Grabber->CaptureDesktop();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->PixelFormat(), TPixelFormat::pf8bit);
  // The palette is the one the system reports for the screen, or where it
  // keeps none (a true-colour screen, as here) the default palette's.
  PALETTEENTRY expected[256] = {};
  HDC screen = GetDC(nullptr);
  UINT count = GetSystemPaletteEntries(screen, 0, 256, expected);
  ReleaseDC(nullptr, screen);
  if (count < 2) count = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, expected);
  const auto palette = shot->PaletteEntries();
  ASSERT_GE(count, 2u);
  ASSERT_GE(palette.size(), count);
  for (UINT i = 0; i < count; ++i)
    EXPECT_EQ(RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue),
              RGB(expected[i].peRed, expected[i].peGreen, expected[i].peBlue))
        << i;
  EXPECT_EQ(shot->Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shot->Height(), GetSystemMetrics(SM_CYSCREEN));
  // Red is one of the palette's colours: the marker keeps it.
  EXPECT_EQ(Pixel(*shot, 380, 260), RGB(255, 0, 0));
}

TEST_F(ScreenCaptureTest, RectanglesDraggedEitherWayCaptureAlike) {
  TInputPlayer::Play(Drag(340, 230, 500, 290));
  auto forward = Grabber->CaptureRect();
  // The windows under the capture form paint again before the next.
  Pump(10);
  TInputPlayer::Play(Drag(500, 290, 340, 230));
  auto backward = Grabber->CaptureRect();
  ASSERT_TRUE(forward && backward);
  EXPECT_EQ(forward->Width(), 160);
  EXPECT_EQ(forward->Height(), 60);
  EXPECT_TRUE(SamePixels(*forward, *backward));
  // Its top-left lies on the marker, its right part beyond it; no frame
  // is in the picture.
  EXPECT_EQ(Pixel(*forward, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(*forward, 100, 30), RGB(255, 0, 0));
  EXPECT_NE(Pixel(*forward, 150, 30), RGB(255, 0, 0));
  EXPECT_EQ(Captures, 2);
}

TEST_F(ScreenCaptureTest, ClickWithoutDragOrEscapeCapturesNothing) {
  Clipboard().SetAsText("keep me");
  TInputPlayer::Play({Mouse(350, 250), Mouse(350, 250, MOUSEEVENTF_LEFTDOWN), Mouse(350, 250, MOUSEEVENTF_LEFTUP)});
  EXPECT_FALSE(Grabber->CaptureRect());
  TInputPlayer::Play({Mouse(350, 250), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true)});
  EXPECT_FALSE(Grabber->CaptureRect());
  TInputPlayer::Play({Mouse(350, 250), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true)});
  EXPECT_FALSE(Grabber->CaptureObject());
  EXPECT_EQ(Captures, 0);
  EXPECT_EQ(Clipboard().AsText(), "keep me");
}

TEST_F(ScreenCaptureTest, ObjectIsTheWindowClicked) {
  TInputPlayer::Play({Mouse(380, 260), Mouse(380, 260, MOUSEEVENTF_RIGHTDOWN), Mouse(380, 260, MOUSEEVENTF_RIGHTUP)});
  auto shot = Grabber->CaptureObject();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 160);
  EXPECT_EQ(shot->Height(), 120);
  EXPECT_EQ(Pixel(*shot, 80, 60), RGB(255, 0, 0));
}

TEST_F(ScreenCaptureTest, MinimizeHidesTheMainFormWhileCapturingAndRestoresIt) {
  TForm* oldMain = Application->MainForm();
  Application->SetMainForm(Marker);
  bool iconicDuring = false;
  Grabber->OnCapture = [&](TObject*) { iconicDuring = IsIconic(Marker->Handle()) != 0; };
  auto shot = Grabber->CaptureDesktop();
  EXPECT_TRUE(iconicDuring);
  EXPECT_FALSE(IsIconic(Marker->Handle()));
  // Out of the way: the marker is not in its own picture.
  EXPECT_NE(Pixel(*shot, 380, 260), RGB(255, 0, 0));
  // A cancelled capture restores it too.
  TInputPlayer::Play({Mouse(350, 250), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true)});
  EXPECT_FALSE(Grabber->CaptureRect());
  EXPECT_FALSE(IsIconic(Marker->Handle()));
  // Off: the main form stays on show.
  Grabber->Minimize = false;
  Grabber->CaptureDesktop();
  EXPECT_FALSE(iconicDuring);
  Application->SetMainForm(oldMain);
}

// The view on the graphics panel of a bare form.
class ScreenCaptureViewTest : public ScreenCaptureTest {
 protected:
  void SetUp() override {
    ScreenCaptureTest::SetUp();
    Folder = GetTempPath() + "prbw_capture_" + std::to_string(CurrentProcessId()) + "\\new\\";
    Form = NewGraphicPanelForm();
    Host.Form = Form;
    Host.Shown = static_cast<int>(TViewId::ScreenCapture);
    Views = std::make_unique<TViewRegistry>();
    RegisterGraphicsViews(*Views);
    Views->Install(Host);
    View = dynamic_cast<TScreenCaptureView*>(Views->Find(TViewId::ScreenCapture));
    ASSERT_NE(View, nullptr);
    ASSERT_TRUE(View->Ready());
    View->Build(Host);
    View->Grabber()->Delay = 0;
    View->Grabber()->Auto = false;
    Host.Named<TEdit>("CaptureFolderEdit")->SetText(Folder);
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    RemoveTestTree(ExtractFilePath(ExcludeTrailingBackslash(Folder)));
    ScreenCaptureTest::TearDown();
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((Folder + "*.bmp").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
  }
  void Choose(int Index) { Host.Named<TRadioGroup>("ScreenCaptureRG")->SetItemIndex(Index); }
  std::string Stem() const { return FormatDateTime("yymmdd", Date()); }

  TForm* Form = nullptr;
  TTestViewHost Host;
  std::unique_ptr<TViewRegistry> Views;
  TScreenCaptureView* View = nullptr;
  std::string Folder;
};

TEST_F(ScreenCaptureViewTest, EachCaptureIsSavedAsTheNextNumberedBitmap) {
  auto* choices = Host.Named<TRadioGroup>("ScreenCaptureRG");
  EXPECT_EQ(choices->ItemIndex(), 0);
  EXPECT_EQ(Host.Named<TButton>("CaptureScreenBtn")->Caption(), "Click to capture");
  // The folder is made on the first capture.
  Host.Named<TButton>("CaptureScreenBtn")->Click();
  Pump();
  EXPECT_EQ(Files(), std::vector<std::string>{Stem() + "00.bmp"});
  EXPECT_EQ(BmpSize(Folder + Stem() + "00.bmp"),
            std::make_pair(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  auto* image = Host.SlotAs<TImage>(TViewSlot::Image);
  EXPECT_EQ(image->Picture().Width(), GetSystemMetrics(SM_CXSCREEN));
  // A rectangle next, then one cancelled: it saves nothing.
  Choose(3);
  TInputPlayer::Play(Drag(310, 210, 350, 240));
  View->CaptureScreenBtnClick(nullptr);
  EXPECT_EQ(BmpSize(Folder + Stem() + "01.bmp"), std::make_pair(40, 30));
  TInputPlayer::Play({Mouse(350, 250), Key(VK_ESCAPE, false), Key(VK_ESCAPE, true)});
  View->CaptureScreenBtnClick(nullptr);
  EXPECT_EQ(Files().size(), 2u);
  EXPECT_EQ(Captures, 0) << "the view's own grabber";
}

// The capture folder's thumbnails come from the graphics viewer's thread;
// choosing one shows it as the viewer would.
TEST_F(ScreenCaptureViewTest, ThumbnailsShowTheCaptureFolderAfterACapture) {
  auto* viewer = Views->FindAs<TGraphicsViewerView>(TViewId::GraphicsViewer);
  ASSERT_NE(viewer, nullptr);
  TListView* thumbs = View->Thumbnails();
  ASSERT_NE(thumbs, nullptr);
  EXPECT_EQ(thumbs->LargeImages(), viewer->Thread().GetImageList());
  Choose(3);
  TInputPlayer::Play(Drag(300, 200, 333, 222));
  View->CaptureScreenBtnClick(nullptr);
  for (int i = 0; i < 500 && thumbs->Items().Count() < 1; ++i) PumpFor(10);
  ASSERT_EQ(thumbs->Items().Count(), 1);
  EXPECT_EQ(viewer->Thread().FileNames(), std::vector<std::string>{Stem() + "00.bmp"});
  EXPECT_TRUE(SameText(IncludeTrailingBackslash(viewer->Thread().Folders()[0]), Folder)) << viewer->Thread().Folders()[0];
  EXPECT_EQ(viewer->Thread().GetImageList()->Count(), 1);
  // Another picture on show, then the capture chosen.
  auto* image = Host.SlotAs<TImage>(TViewSlot::Image);
  image->Picture().Assign(TBitmap());
  LVITEMA item{};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(thumbs->Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  Pump();
  ASSERT_NE(viewer->Viewer(), nullptr);
  EXPECT_TRUE(SameText(viewer->Viewer()->CurrentFile, Folder + Stem() + "00.bmp")) << viewer->Viewer()->CurrentFile;
  EXPECT_EQ(image->Picture().Width(), 33);
  EXPECT_EQ(image->Picture().Height(), 22);
}

// A capture owes nothing to the picture shown before it: saved by the
// viewer it keeps its own colours, not the two of a 1-bit picture.
TEST_F(ScreenCaptureViewTest, ACaptureForgetsThePictureShownBeforeIt) {
  auto* viewer = Views->FindAs<TGraphicsViewerView>(TViewId::GraphicsViewer);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(ForceDirectories(Folder));
  const std::string twoColours = Folder + "mono.bmp", saved = Folder + "saved.bmp";
  {
    TBitmap mono;
    mono.SetPixelFormat(TPixelFormat::pf1bit);
    mono.SetSize(8, 8);
    mono.SaveToFile(twoColours);
  }
  viewer->LoadPictureFile(twoColours);
  ASSERT_NE(viewer->Viewer(), nullptr);
  ASSERT_EQ(viewer->Viewer()->PixelFormatCode, TPictureViewer::Code1Bit);
  Choose(3);
  TInputPlayer::Play(Drag(300, 200, 340, 230));
  View->CaptureScreenBtnClick(nullptr);
  EXPECT_EQ(viewer->Viewer()->PixelFormatCode, TPictureViewer::CodeDevice);
  EXPECT_EQ(viewer->Viewer()->CurrentFile, "");
  viewer->Viewer()->SaveImageAs(saved);
  TFileStream in(saved, fmOpenRead);
  uint8_t header[30] = {};
  in.ReadBuffer(header, sizeof header);
  EXPECT_EQ(header[28], 24) << "bits per pixel";
}

// Opened, the view shows the capture folder's thumbnails, not those of
// the folder the viewer browsed last.
TEST_F(ScreenCaptureViewTest, OpeningTheViewShowsTheCaptureFolder) {
  auto* viewer = Views->FindAs<TGraphicsViewerView>(TViewId::GraphicsViewer);
  ASSERT_NE(viewer, nullptr);
  const std::string elsewhere = ExtractFilePath(ExcludeTrailingBackslash(Folder)) + "viewer";
  ASSERT_TRUE(ForceDirectories(Folder));
  ASSERT_TRUE(ForceDirectories(elsewhere));
  TBitmap picture;
  picture.SetSize(10, 10);
  picture.SaveToFile(Folder + Stem() + "00.bmp");
  picture.SaveToFile(elsewhere + "\\v1.bmp");
  picture.SaveToFile(elsewhere + "\\v2.bmp");
  viewer->Thread().BrowseFolder(elsewhere);
  for (int i = 0; i < 500 && viewer->Thread().FileNames().size() < 2; ++i) PumpFor(10);
  ASSERT_EQ(viewer->Thread().FileNames().size(), 2u);

  Host.TearDownSlots();
  View->Build(Host);
  TListView* thumbs = View->Thumbnails();
  for (int i = 0; i < 500 && viewer->Thread().FileNames() != std::vector<std::string>{Stem() + "00.bmp"}; ++i)
    PumpFor(10);
  Pump();
  EXPECT_EQ(viewer->Thread().FileNames(), std::vector<std::string>{Stem() + "00.bmp"});
  EXPECT_EQ(thumbs->Items().Count(), 1);
  Shot("capture-view-opened");
}

TEST_F(ScreenCaptureViewTest, AFullDaySaysSoAndOverwritesNothing) {
  ASSERT_TRUE(ForceDirectories(Folder));
  for (int i = 0; i <= 99; ++i) std::ofstream(Folder + Stem() + Format("%.2d", i) + ".bmp") << "old";
  int captured = 0;
  View->Grabber()->OnCapture = [&captured](TObject*) { ++captured; };
  try {
    View->CaptureScreenBtnClick(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_NE(std::string(E.what()).find("All capture names of the day are taken"), std::string::npos) << E.what();
  }
  EXPECT_EQ(captured, 0);
  EXPECT_EQ(Files().size(), 100u);
  std::ifstream first(Folder + Stem() + "00.bmp");
  std::string text;
  first >> text;
  EXPECT_EQ(text, "old");
}

}  // namespace
