// The graphics viewer on the main form: each rotate button turns the way
// its hint says, thumbnails of the folder chosen in the tree, a chosen
// thumbnail shown, a save refreshing that thumbnail, and the buttons'
// answers without a picture; the icon extractor over a damaged program.
// With PRBW_SHOT_DIR set, the later steps leave a picture of the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/Main.h"
#include <cstdlib>
#include <fstream>

#include "graphics/ExIcon.h"
#include "graphics/GifPicture.h"
#include "graphics/GraphicsViewerView.h"
#include "graphics/GraphicsViews.h"
#include "graphics/IconExtractorView.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "shell/Classes.h"
#include "tests/graphics/AnimatedGif.h"
#include "tests/graphics/CutGif.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "rtl/WinScope.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ImgList.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "ui/JPEGImage.h"
#include "ui/ShellCtrls.h"
#include "widgets/sortlist/SortListView.h"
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

// A picture filling a thumbnail's inner square in one colour.
void WriteSolid(const std::string& Path, TColor Colour) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(52, 52);
  b.Canvas().Brush().SetColor(Colour);
  b.Canvas().FillRect({0, 0, 52, 52});
  b.SaveToFile(Path);
}

RECT ItemRect(HWND List, int Item, int Part) {
  RECT r{};
  r.left = Part;
  SendMessageA(List, LVM_GETITEMRECT, static_cast<WPARAM>(Item), reinterpret_cast<LPARAM>(&r));
  return r;
}

class GraphicsViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    RegisterJPEGFileFormat();
    RegisterIconCursorFormats();
    // As the program's start-up does: GIF files open by their extension.
    GifCodecStartup();
    Boxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    Form->Show();
    Pump();
  }
  static void TearDownTestSuite() {
    Form->Free();
    Boxes.reset();
    GifCodecShutdown();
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

// A GIF of four 8 x 8 frames, each one colour.
void WriteFourFrames(const std::string& Path) {
  TGifPicture gif;
  for (TColor colour : {clRed, clLime, clBlue, clWhite}) {
    TBitmap frame;
    frame.SetPixelFormat(TPixelFormat::pf8bit);
    frame.SetSize(8, 8);
    frame.Canvas().Brush().SetColor(colour);
    frame.Canvas().FillRect({0, 0, 8, 8});
    gif.Add(frame);
  }
  gif.SaveToFile(Path);
}

std::string FileBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WindowTextOf(HWND Window) {
  char text[512] = {};
  GetWindowTextA(Window, text, sizeof text);
  return text;
}

// The filter of Filter ("Bitmaps (*.bmp)|*.bmp|...") at 1-based Index.
std::string FilterAt(const std::string& Filter, int Index) {
  const std::vector<TFilterEntry> entries = SplitFilter(Filter);
  return Index >= 1 && static_cast<size_t>(Index) <= entries.size() ? entries[static_cast<size_t>(Index) - 1].Patterns : "";
}

// The save dialog asks before it replaces a file and offers the picture's
// own type: that type chosen, a name typed without an extension gets its
// extension, not the first of "All".
TEST_F(GraphicsViewerTest, SaveDialogAsksBeforeReplacingAndOffersThePicturesOwnType) {
  WriteGrid(Folder + "\\grid.bmp", 3, 2);
  for (const char* ext : {"jpg", "gif", "ico", "cur"}) {
    View->LoadPictureFile(Folder + "\\grid.bmp");
    View->SaveImageAs(Folder + "\\grid." + ext);
  }
  struct Asked {
    std::string DefaultExt, Chosen;
    bool Prompt;
  };
  std::vector<Asked> asked;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool Save) {
    EXPECT_TRUE(Save);
    asked.push_back({D.DefaultExt, FilterAt(D.Filter, D.FilterIndex), (D.Options & ofOverwritePrompt) != 0});
    return false;
  });
  for (const char* ext : {"jpg", "gif", "ico", "cur", "bmp"}) {
    View->LoadPictureFile(Folder + "\\grid." + ext);
    View->Button(11)->Click();
  }
  SetFileDialogSink(old);
  ASSERT_EQ(asked.size(), 5u);
  const char* want[] = {"jpg", "gif", "ico", "cur", "bmp"};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(want[i]);
    EXPECT_EQ(asked[i].DefaultExt, want[i]);
    EXPECT_EQ(asked[i].Chosen, std::string("*.") + want[i]);
    EXPECT_TRUE(asked[i].Prompt) << "a file of that name is replaced without a question";
  }
}

// A four-frame GIF saved as one picture: the status line says what was
// kept, and over the GIF itself the question says so before anything is
// written.
TEST_F(GraphicsViewerTest, ASaveKeepingOneOfFourFramesSaysSoAndAsksOverTheFileItself) {
  const std::string gifFile = Folder + "\\four.gif", copy = Folder + "\\copy.gif";
  WriteFourFrames(gifFile);
  auto bytes = FileBytes;
  const std::string four = bytes(gifFile);
  std::string chosen;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool) {
    D.FileName = chosen;
    return true;
  });
  View->LoadPictureFile(gifFile);
  // Elsewhere: no question, the status line says what was kept.
  chosen = copy;
  Boxes->Boxes.clear();
  View->Button(11)->Click();
  EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"Image saved to file.."});
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), copy + " - 1 of 4 frames saved");
  // Over the GIF itself: asked first; No writes nothing.
  chosen = gifFile;
  Boxes->Boxes.clear();
  Boxes->Answer = IDNO;
  View->Button(11)->Click();
  ASSERT_EQ(Boxes->Boxes.size(), 1u);
  EXPECT_EQ(Boxes->Boxes[0].Text.rfind("Only 1 of the 4 frames of \"" + gifFile + "\" can be saved", 0), 0u)
      << Boxes->Boxes[0].Text;
  EXPECT_EQ(Boxes->Boxes[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(bytes(gifFile), four);
  // Yes: written, and said.
  Boxes->Boxes.clear();
  Boxes->Answer = IDYES;
  View->Button(11)->Click();
  Boxes->Answer = IDNO;
  ASSERT_EQ(Boxes->Boxes.size(), 2u);
  EXPECT_EQ(Boxes->Boxes[1].Text, "Image saved to file..");
  EXPECT_NE(bytes(gifFile), four);
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), gifFile + " - 1 of 4 frames saved");
  // The file holds the one frame now: nothing more to lose.
  Boxes->Boxes.clear();
  View->Button(11)->Click();
  EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"Image saved to file.."});
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), gifFile);
  SetFileDialogSink(old);
}

// The save dialog, the system's question before a file is replaced and the
// viewer's own about what would be lost, as the user meets them: a timer
// answers each (and with PRBW_SHOT_DIR takes its picture).
struct TSaveScript {
  int Step = 0, Ticks = 0;
  HWND LastFront = nullptr;
  std::vector<std::string> Met;
  std::string Question;
};
TSaveScript* Script = nullptr;

std::string TextsOf(HWND Dialog) {
  std::string text = WindowTextOf(Dialog);
  EnumChildWindows(
      Dialog,
      [](HWND Child, LPARAM Param) -> BOOL {
        *reinterpret_cast<std::string*>(Param) += "|" + WindowTextOf(Child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

void DriveSaveStep();

void CALLBACK DriveSave(HWND, UINT, UINT_PTR, DWORD) {
  // A picture pumps messages: no second step inside the first.
  static bool inside = false;
  if (inside) return;
  inside = true;
  DriveSaveStep();
  inside = false;
}

void DriveSaveStep() {
  // The dialog or box in front: the enabled one of this thread's.
  HWND front = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND W, LPARAM Param) -> BOOL {
        char cls[32] = {};
        GetClassNameA(W, cls, sizeof cls);
        if (IsWindowVisible(W) && IsWindowEnabled(W) && std::string(cls) == "#32770") {
          *reinterpret_cast<HWND*>(Param) = W;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&front));
  if (!Script || Script->Step > 2) return;
  TSaveScript& s = *Script;
  if (++s.Ticks > 100) {
    // Something else came, or nothing did: out of the modal loops.
    if (front) {
      PostMessageA(front, WM_COMMAND, IDNO, 0);
      PostMessageA(front, WM_COMMAND, IDCANCEL, 0);
    }
    return;
  }
  // Answered once it has stood a tick: a dialog just made may not have
  // made all its parts yet.
  const bool settled = front && front == s.LastFront;
  s.LastFront = front;
  if (!settled) return;
  const std::string text = TextsOf(front);
  if (s.Step == 0 && text.find("already exists") == std::string::npos) {
    Shot("viewer-save-dialog");
    s.Met.push_back("save dialog");
    PostMessageA(front, WM_COMMAND, IDOK, 0);  // the name it proposes: the picture's own
  } else if (s.Step == 1 && text.find("already exists") != std::string::npos) {
    Shot("viewer-replace-prompt");
    s.Met.push_back("replace prompt");
    PostMessageA(front, WM_COMMAND, IDYES, 0);
  } else if (s.Step == 2 && text.find("Only 1 of the 4 frames") != std::string::npos) {
    Shot("viewer-kept-less-question");
    s.Met.push_back("kept-less question");
    s.Question = text;
    PostMessageA(front, WM_COMMAND, IDNO, 0);
  } else {
    return;
  }
  ++s.Step;
  s.Ticks = 0;
}

TEST_F(GraphicsViewerTest, TheSystemAsksBeforeReplacingAndTheViewerSaysWhatWouldBeLost) {
  const std::string gifFile = Folder + "\\four.gif";
  WriteFourFrames(gifFile);
  const std::string before = FileBytes(gifFile);
  ASSERT_TRUE(View->Tree()->SetPath(Folder));
  Form->Named<TButton>("IconsInFileBtn")->Click();  // "List Graphics"
  TListView* thumbs = View->Thumbnails();
  for (int i = 0; i < 500 && thumbs->Items().Count() < 1; ++i) PumpFor(10);
  ASSERT_EQ(thumbs->Items().Count(), 1);
  Select(*thumbs, 0, true);
  Pump();
  ASSERT_TRUE(SameText(View->Viewer()->CurrentFile, gifFile)) << View->Viewer()->CurrentFile;
  TSaveScript script;
  Script = &script;
  Boxes.reset();  // the real boxes
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, DriveSave);
  View->Button(11)->Click();
  KillTimer(nullptr, timer);
  Script = nullptr;
  Boxes = std::make_unique<TBoxRecorder>();
  EXPECT_EQ(script.Met, (std::vector<std::string>{"save dialog", "replace prompt", "kept-less question"}));
  EXPECT_NE(UpperCase(script.Question).find(UpperCase(gifFile)), std::string::npos) << script.Question;
  EXPECT_EQ(FileBytes(gifFile), before) << "written although the answer was No";
}

// Folder after folder, more pictures than before and fewer: every
// thumbnail has a place of its own, the keyboard and the scroll bar reach
// the last one, and it is drawn there.
TEST_F(GraphicsViewerTest, EveryThumbnailIsReachableAndDrawnFolderAfterFolder) {
  const std::string one = Folder + "\\one.bmp";
  WriteSolid(one, clBlue);
  TListView* thumbs = View->Thumbnails();
  const HWND list = thumbs->Handle();
  const int counts[] = {18, 500, 1, 45};
  // All there before the tree lists the folder.
  for (int count : counts) {
    const std::string sub = Folder + "\\" + std::to_string(count);
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(CopyFileA(one.c_str(), (sub + "\\p" + std::to_string(1000 + i) + ".bmp").c_str(), FALSE));
  }
  for (int count : counts) {
    SCOPED_TRACE(count);
    const std::string sub = Folder + "\\" + std::to_string(count);
    ASSERT_TRUE(View->Tree()->SetPath(sub));
    Form->Named<TButton>("IconsInFileBtn")->Click();  // "List Graphics"
    for (int i = 0; i < 3000 && (View->Thread().FileNames().size() != static_cast<size_t>(count) ||
                                 thumbs->Items().Count() != count);
         ++i)
      PumpFor(10);
    ASSERT_EQ(thumbs->Items().Count(), count);
    ASSERT_EQ(View->Images()->Count(), count);
    Pump();
    std::set<std::pair<LONG, LONG>> places;
    for (int i = 0; i < count; ++i) {
      const RECT r = ItemRect(list, i, LVIR_BOUNDS);
      places.insert({r.left, r.top});
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(count)) << "items drawn over one another";
    // End on the keyboard focuses the last one.
    SetFocus(list);
    SendMessageA(list, WM_KEYDOWN, VK_END, 0);
    SendMessageA(list, WM_KEYUP, VK_END, 0);
    Pump();
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), count - 1);
    // Unselected, so that it is drawn in its own colours.
    Select(*thumbs, -1, false);
    // The scroll bar's end shows it whole.
    SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
    Pump();
    UpdateWindow(list);
    RECT client{};
    GetClientRect(list, &client);
    const RECT icon = ItemRect(list, count - 1, LVIR_ICON);
    EXPECT_TRUE(icon.left >= 0 && icon.top >= 0 && icon.right <= client.right && icon.bottom <= client.bottom)
        << icon.left << "," << icon.top << "-" << icon.right << "," << icon.bottom << " in " << client.right << "x"
        << client.bottom;
    HDC dc = GetDC(list);
    const COLORREF middle = GetPixel(dc, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    ReleaseDC(list, dc);
    EXPECT_EQ(middle, RGB(0, 0, 255)) << "the last thumbnail is not drawn";
    Shot("viewer-thumbnails-" + std::to_string(count));
  }
}

// A picture that cannot be read: the box names it, and the status line
// names it too, not the picture shown before.
TEST_F(GraphicsViewerTest, APictureThatCannotBeReadIsNamedInTheBoxAndOnTheStatusLine) {
  WriteSolid(Folder + "\\a.bmp", clBlue);
  std::ofstream(Folder + "\\b.bmp", std::ios::binary) << "BM not a picture";
  ASSERT_TRUE(View->Tree()->SetPath(Folder));
  Form->Named<TButton>("IconsInFileBtn")->Click();
  TListView* thumbs = View->Thumbnails();
  for (int i = 0; i < 500 && thumbs->Items().Count() < 2; ++i) PumpFor(10);
  ASSERT_EQ(thumbs->Items().Count(), 2);
  const int good = thumbs->Items()[0]->Caption() == "a.bmp" ? 0 : 1;
  Select(*thumbs, good, true);
  Pump();
  ASSERT_EQ(Form->StatusBar1->Panel(3)->Text(), Folder + "\\a.bmp");
  Boxes->Boxes.clear();
  Select(*thumbs, good, false);
  Select(*thumbs, 1 - good, true);
  Pump();
  const std::string bad = Folder + "\\b.bmp";
  ASSERT_EQ(Boxes->Texts().size(), 1u);
  EXPECT_NE(Boxes->Texts()[0].find(bad), std::string::npos) << Boxes->Texts()[0];
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), bad);
  // The picture before it is not shown in its place, nor saved under its
  // name.
  EXPECT_FALSE(View->Viewer()->HasPicture());
  EXPECT_TRUE(View->Viewer()->CurrentFile.empty());
  Shot("viewer-unreadable-picture");
  int dialogs = 0;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog&, bool) { return ++dialogs, false; });
  Boxes->Boxes.clear();
  View->Button(11)->Click();
  SetFileDialogSink(old);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"No image selected.."});
  // Opened by name as well, also under an extension no format has.
  for (const std::string& file : {bad, Folder + "\\c.xyz"}) {
    std::ofstream(file, std::ios::binary) << "x";
    try {
      View->LoadPictureFile(file);
      ADD_FAILURE() << file << " loaded";
    } catch (const Exception& E) {
      EXPECT_NE(E.Message.find(file), std::string::npos) << E.Message;
    }
  }
}

// A program cut in half (the system's icon reader would run off its end
// and end the program): the folder search skips it, lists the icons of
// the whole copy beside it and names the cut one on the status line.
TEST_F(GraphicsViewerTest, IconsInFolderSkipACutProgramAndNameIt) {
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string notepad = std::string(windows) + "\\notepad.exe";
  std::ifstream in(notepad, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100000u) << notepad;
  const std::string cut = Folder + "\\cut.exe";
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  ASSERT_TRUE(CopyFileA(notepad.c_str(), (Folder + "\\whole.exe").c_str(), FALSE));

  Form->OpenView(TViewId::IconExtractor);
  Pump();
  auto* extractor = Form->Views().FindAs<TIconExtractorView>(TViewId::IconExtractor);
  ASSERT_TRUE(extractor && extractor->Folders());
  ASSERT_TRUE(extractor->Folders()->SetPath(Folder));
  Form->Named<TButton>("IconsInFolderBtn")->Click();
  Pump();
  EXPECT_EQ(extractor->DamagedFiles(), std::vector<std::string>{cut});
  EXPECT_GE(extractor->Images()->Count(), 1) << "the whole copy's icons";
  const std::string status = Form->StatusBar1->Panel(3)->Text();
  EXPECT_EQ(status.rfind("Skipped " + cut + ": The file is damaged: section \".rsrc\" runs past the end of the file", 0), 0u)
      << status;
  Shot("iconextractor-cut-program");
}

// A GIF claiming 65535 x 65535.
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
  // The status line names the picture the box spoke of, and the one before
  // is not shown as if it were that one.
  EXPECT_FALSE(View->Viewer()->HasPicture());
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), huge);
}

// Every button that works on the picture says so alike when there is none.
TEST_F(GraphicsViewerTest, ButtonsWithoutAPictureSaySo) {
  ASSERT_FALSE(View->Viewer()->HasPicture());
  for (int n = 1; n <= 11; ++n) {
    Boxes->Boxes.clear();
    View->Button(n)->Click();
    EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"No image selected.."}) << View->Button(n)->Hint();
  }
}

// Lists Dir in the tree and waits for its Count thumbnails.
void ListFolder(TGraphicsViewerView& View, TPRBWForm& Form, const std::string& Dir, int Count) {
  ASSERT_TRUE(View.Tree()->SetPath(Dir));
  Form.Named<TButton>("IconsInFileBtn")->Click();  // "List Graphics"
  TListView* thumbs = View.Thumbnails();
  for (int i = 0; i < 3000 && (View.Thread().FileNames().size() != static_cast<size_t>(Count) ||
                               thumbs->Items().Count() != Count);
       ++i)
    PumpFor(10);
  ASSERT_EQ(thumbs->Items().Count(), Count);
}

int RowNamed(TListView& List, const std::string& Name) {
  for (int i = 0; i < List.Items().Count(); ++i)
    if (List.Items()[i]->Caption() == Name) return i;
  return -1;
}

// List Graphics on a folder of animated GIFs: each gets its first frame,
// in bounded memory, and nothing keeps playing afterwards.
TEST_F(GraphicsViewerTest, ListingAnimatedGifsStaysInBoundedMemory) {
  const auto& shapes = AnimatedGifShapes();
  for (const TAnimatedGifShape& shape : shapes) WriteAnimatedGif(Folder + "\\" + shape.Name + ".gif", shape);
  TWorkingSetPeak peak;
  ASSERT_TRUE(View->Tree()->SetPath(Folder));
  Form->Named<TButton>("IconsInFileBtn")->Click();  // "List Graphics"
  TListView* thumbs = View->Thumbnails();
  for (int i = 0; i < 3000 && thumbs->Items().Count() != static_cast<int>(shapes.size()); ++i) {
    PumpFor(10);
    peak.Sample();
  }
  ASSERT_EQ(thumbs->Items().Count(), static_cast<int>(shapes.size()));
  for (int i = 0; i < 100; ++i) {
    PumpFor(10);
    peak.Sample();
  }
  EXPECT_LT(peak.Bytes, SIZE_T{300} << 20) << (peak.Bytes >> 20) << " MB";
  RecordProperty("PeakWorkingSetMB", static_cast<int>(peak.Bytes >> 20));
  for (int i = 0; i < thumbs->Items().Count(); ++i) {
    TBitmap img;
    View->Images()->GetBitmap(i, img);
    EXPECT_EQ(img.Canvas().Pixel(32, 32), clRed) << thumbs->Items()[i]->Caption() << ": not its first frame";
  }
  Shot("viewer-animated-gifs");
}

// After another folder is listed, Save proposes no name of that folder's
// files for the picture still shown; a thumbnail chosen there proposes its
// own.
TEST_F(GraphicsViewerTest, SaveProposesTheShownPicturesOwnNameOrNone) {
  const std::string a = Folder + "\\a", b = Folder + "\\b";
  ASSERT_TRUE(CreateDirectoryA(a.c_str(), nullptr) && CreateDirectoryA(b.c_str(), nullptr));
  for (const char* name : {"one.bmp", "two.bmp"}) WriteGrid(a + "\\" + name, 3, 2);
  for (const char* name : {"three.bmp", "four.bmp"}) WriteGrid(b + "\\" + name, 4, 2);
  std::vector<std::string> proposed;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool) {
    proposed.push_back(D.FileName);
    return false;
  });
  TListView* thumbs = View->Thumbnails();
  ListFolder(*View, *Form, a, 2);
  Select(*thumbs, RowNamed(*thumbs, "two.bmp"), true);
  Pump();
  View->Button(11)->Click();
  ListFolder(*View, *Form, b, 2);
  View->Button(11)->Click();
  Select(*thumbs, RowNamed(*thumbs, "four.bmp"), true);
  Pump();
  View->Button(11)->Click();
  SetFileDialogSink(old);
  EXPECT_EQ(proposed, (std::vector<std::string>{"two.bmp", "", "four.bmp"}));
}

// Saved over its own file from its thumbnail, a GIF of four frames keeps
// the status line's word of what was kept.
TEST_F(GraphicsViewerTest, SaveOverTheListedFileKeepsWhatWasKeptOnTheStatusLine) {
  const std::string gifFile = Folder + "\\four.gif";
  WriteFourFrames(gifFile);
  ListFolder(*View, *Form, Folder, 1);
  Select(*View->Thumbnails(), 0, true);
  Pump();
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool) {
    D.FileName = gifFile;
    return true;
  });
  Boxes->Boxes.clear();
  Boxes->Answer = IDYES;
  View->Button(11)->Click();
  Boxes->Answer = IDNO;
  SetFileDialogSink(old);
  EXPECT_EQ(Boxes->Texts().back(), "Image saved to file..");
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), gifFile + " - 1 of 4 frames saved");
}

// A cursor of two colours, inverted and saved as a cursor: the file holds
// the colours shown, not the old palette's nearest.
TEST_F(GraphicsViewerTest, InvertedCursorIsSavedAsShown) {
  const std::string cur = Folder + "\\ring.cur", saved = Folder + "\\inverted.cur";
  {
    TBitmap b;
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(32, 32);
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect({0, 0, 32, 32});
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().Pen().SetColor(clRed);
    b.Canvas().Ellipse(6, 6, 26, 26);
    TExCursor c;
    c.SetPixelFormat(ipf1bit);
    TOwnedGdiObject pal(CreatePaletteOf({{255, 0, 0, 0}, {255, 255, 255, 0}}));
    c.SetPalette(static_cast<HPALETTE>(pal.Get()));
    c.Assign(b);
    c.SaveToFile(cur);
  }
  View->LoadPictureFile(cur);
  ASSERT_EQ(Shown().Canvas().Pixel(16, 16), clRed);
  View->Button(5)->Click();  // inverted: a cyan ring
  ASSERT_EQ(Shown().Canvas().Pixel(16, 16), static_cast<TColor>(RGB(0, 255, 255)));
  TBitmap shown;
  shown.Assign(Shown());
  View->SaveImageAs(saved);
  View->LoadPictureFile(saved);
  ASSERT_EQ(Shown().Width(), shown.Width());
  int wrong = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      if (Shown().Canvas().Pixel(x, y) != shown.Canvas().Pixel(x, y) && wrong++ < 3)
        ADD_FAILURE() << x << "," << y << ": " << std::hex << Shown().Canvas().Pixel(x, y) << " saved, "
                      << shown.Canvas().Pixel(x, y) << " shown";
  EXPECT_EQ(wrong, 0);
}

// Icons the viewer does not read are refused naming the file and what it
// holds: an image of 256 x 256 (its directory bytes 0) and a PNG image.
TEST_F(GraphicsViewerTest, IconsItCannotReadAreNamedWithWhatTheyHold) {
  auto icon = [](const std::string& Path, int Bits, const std::string& Data) {
    std::string bytes = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, static_cast<char>(Bits), 0};
    for (uint32_t v : {static_cast<uint32_t>(Data.size()), uint32_t{22}})
      for (int k = 0; k < 4; ++k) bytes += static_cast<char>(v >> (8 * k));
    std::ofstream(Path, std::ios::binary) << bytes + Data;
  };
  // 256 x 256 at one bit: header, two colours, colour rows, mask rows.
  std::string dib(40 + 8 + 2 * 256 * 32, '\0');
  for (auto [at, v] : std::initializer_list<std::pair<int, uint32_t>>{{0, 40}, {4, 256}, {8, 512}, {12, 1 | (1 << 16)}})
    for (int k = 0; k < 4; ++k) dib[at + k] = static_cast<char>(v >> (8 * k));
  for (int k = 0; k < 3; ++k) dib[44 + k] = '\xff';
  icon(Folder + "\\large.ico", 1, dib);
  icon(Folder + "\\png.ico", 32, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x'));
  const struct {
    const char* File;
    const char* Says;
  } cases[] = {
      {"large.ico", "an icon image of 256 x 256 pixels, which this viewer does not read"},
      {"png.ico", "a PNG-compressed icon image, which this viewer does not read"},
  };
  for (const auto& c : cases) {
    const std::string file = Folder + "\\" + c.File;
    try {
      View->LoadPictureFile(file);
      ADD_FAILURE() << c.File << " loaded";
    } catch (const Exception& E) {
      EXPECT_NE(E.Message.find(file), std::string::npos) << E.Message;
      EXPECT_NE(E.Message.find(c.Says), std::string::npos) << E.Message;
    }
  }
}

}  // namespace
