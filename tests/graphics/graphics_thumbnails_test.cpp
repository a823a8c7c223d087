// The thumbnail thread: hand-overs in blocks, placement inside the edge,
// JPEG at an eighth, unreadable files keeping their place, stop and a new
// request during a scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "graphics/BrowserThread.h"
#include "graphics/GifPicture.h"
#include "tests/graphics/AnimatedGif.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/JPEGImage.h"

namespace {

void WritePicture(const std::string& Path, int32_t W, int32_t H, TColor Color) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(W, H);
  b.Canvas().Brush().SetColor(Color);
  b.Canvas().FillRect({0, 0, W, H});
  if (Path.size() > 4 && (Path.substr(Path.size() - 4) == ".JPG" || Path.substr(Path.size() - 5) == ".jpeg")) {
    TJPEGImage j;
    j.Assign(b);
    j.SaveToFile(Path);
  } else {
    b.SaveToFile(Path);
  }
}

bool Near(TColor a, TColor b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(GetRValue(a), GetRValue(b)) < 40 && d(GetGValue(a), GetGValue(b)) < 40 && d(GetBValue(a), GetBValue(b)) < 40;
}

class ThumbnailsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterJPEGFileFormat();
    GifCodecStartup();
  }
  static void TearDownTestSuite() { GifCodecShutdown(); }
  void SetUp() override {
    Root = GetTempPath() + "prbw-thumbs-" + std::to_string(GetCurrentProcessId());
    RemoveTestTree(Root);
    CreateDirectoryA(Root.c_str(), nullptr);
  }
  void TearDown() override { RemoveTestTree(Root); }
  std::string Folder(const std::string& Name) {
    std::string f = Root + "\\" + Name;
    CreateDirectoryA(f.c_str(), nullptr);
    return f;
  }
  // Runs queued hand-overs until Done or ten seconds pass.
  template <class F>
  bool PumpUntil(F Done) {
    for (int i = 0; i < 1000 && !Done(); ++i) CheckSynchronize(10);
    return Done();
  }
  std::string Root;
};

TEST_F(ThumbnailsTest, PictureIsPlacedInsideTheEdgeKeepingItsAspect) {
  struct {
    const char* Name;
    int32_t W, H;
    TRectI Want;
  } cases[] = {
      {"small, unscaled and centred", 40, 30, {12, 17, 52, 47}},
      {"exactly the room", 52, 52, {6, 6, 58, 58}},
      {"wide", 104, 52, {6, 19, 58, 45}},
      {"tall", 52, 104, {19, 6, 45, 58}},
      {"one row", 1000, 1, {6, 31, 58, 32}},
      {"huge", 65535, 65535, {6, 6, 58, 58}},
  };
  for (const auto& c : cases) {
    TRectI r = TBrowserThread::ThumbnailRect(c.W, c.H);
    EXPECT_TRUE(r.Left == c.Want.Left && r.Top == c.Want.Top && r.Right == c.Want.Right && r.Bottom == c.Want.Bottom)
        << c.Name << ": " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

TEST_F(ThumbnailsTest, SmallPictureIsDrawnUnscaledAndCentred) {
  std::string f = Folder("small") + "\\red.bmp";
  WritePicture(f, 40, 30, clRed);
  std::unique_ptr<TBitmap> t = TBrowserThread::MakeThumbnail(f);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 64);
  EXPECT_EQ(t->Height(), 64);
  TCanvas& c = t->Canvas();
  EXPECT_EQ(c.Pixel(12, 17), clRed);
  EXPECT_EQ(c.Pixel(51, 46), clRed);
  EXPECT_NE(c.Pixel(11, 17), clRed);
  EXPECT_NE(c.Pixel(52, 46), clRed);
  EXPECT_NE(c.Pixel(12, 16), clRed);
  EXPECT_NE(c.Pixel(51, 47), clRed);
  // The raised edge: light top-left, dark bottom-right.
  EXPECT_NE(c.Pixel(0, 0), c.Pixel(63, 63));
}

TEST_F(ThumbnailsTest, JpgIsDecodedAtAnEighthAndJpegAtFullSize) {
  // 320 x 80 is 40 x 10 at an eighth (unscaled, centred) and 52 x 13 at full size.
  std::string dir = Folder("jpeg");
  WritePicture(dir + "\\wide.JPG", 320, 80, clBlue);
  WritePicture(dir + "\\wide.jpeg", 320, 80, clBlue);
  std::unique_ptr<TBitmap> eighth = TBrowserThread::MakeThumbnail(dir + "\\wide.JPG");
  std::unique_ptr<TBitmap> full = TBrowserThread::MakeThumbnail(dir + "\\wide.jpeg");
  ASSERT_TRUE(eighth && full);
  EXPECT_TRUE(Near(eighth->Canvas().Pixel(32, 32), clBlue));
  EXPECT_FALSE(Near(eighth->Canvas().Pixel(8, 32), clBlue));
  EXPECT_TRUE(Near(full->Canvas().Pixel(8, 32), clBlue));
  EXPECT_FALSE(Near(full->Canvas().Pixel(8, 24), clBlue));
}

TEST_F(ThumbnailsTest, UnreadableFilesGiveNoneOrABlankThumbnail) {
  std::string dir = Folder("bad");
  MakeTestFile(dir + "\\broken.bmp", 100);
  MakeTestFile(dir + "\\broken.JPG", 100);
  EXPECT_FALSE(TBrowserThread::MakeThumbnail(dir + "\\broken.bmp"));
  EXPECT_FALSE(TBrowserThread::MakeThumbnail(dir + "\\broken.JPG"));
  EXPECT_FALSE(TBrowserThread::MakeThumbnail(dir + "\\missing.bmp"));
}

TEST_F(ThumbnailsTest, KeptBufferHoldsOnlyTheFileInHand) {
  // A scan reads every photo into one buffer: the bytes a larger photo left
  // there must neither complete a cut copy of it nor show in a smaller one.
  std::string dir = Folder("kept");
  WritePicture(dir + "\\big.JPG", 640, 480, clBlue);
  WritePicture(dir + "\\small.JPG", 160, 80, clRed);
  std::string bytes;
  {
    TFileStream in(dir + "\\big.JPG", fmOpenRead);
    bytes.resize(static_cast<size_t>(in.Size()));
    in.ReadBuffer(bytes.data(), in.Size());
    TFileStream out(dir + "\\cut.JPG", fmCreate);
    out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size() / 2));
  }
  std::vector<uint8_t> scratch;
  ASSERT_TRUE(TBrowserThread::MakeThumbnail(dir + "\\big.JPG", &scratch));
  EXPECT_FALSE(TBrowserThread::MakeThumbnail(dir + "\\cut.JPG", &scratch));
  std::unique_ptr<TBitmap> small = TBrowserThread::MakeThumbnail(dir + "\\small.JPG", &scratch);
  ASSERT_TRUE(small);
  // 20 x 10 at an eighth, centred.
  EXPECT_TRUE(Near(small->Canvas().Pixel(32, 32), clRed));
  EXPECT_FALSE(Near(small->Canvas().Pixel(20, 32), clRed));
  EXPECT_FALSE(Near(small->Canvas().Pixel(32, 25), clRed));
}

TEST_F(ThumbnailsTest, FolderIsHandedOverAfterEveryTwentyAndAtTheEnd) {
  std::string dir = Folder("many");
  for (int i = 0; i < 44; ++i) WritePicture(dir + "\\p" + std::to_string(i) + ".bmp", 8, 8, clGreen);
  MakeTestFile(dir + "\\broken.bmp", 10);  // listed, with a blank thumbnail
  MakeTestFile(dir + "\\notes.txt", 10);   // not a picture
  CreateDirectoryA((dir + "\\folder.bmp").c_str(), nullptr);
  TBrowserThread t(false);
  std::vector<size_t> seen;
  t.OnChange = [&](TObject*) {
    seen.push_back(t.FileNames().size());
    EXPECT_EQ(t.Folders().size(), t.FileNames().size());
    EXPECT_EQ(static_cast<size_t>(t.GetImageList()->Count()), t.FileNames().size());
  };
  t.BrowseFolder(dir);
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 3; }));
  PumpFor(300);  // no further hand-over
  EXPECT_EQ(seen, (std::vector<size_t>{20, 40, 45}));
  size_t broken = 0;
  for (size_t i = 0; i < t.FileNames().size(); ++i) {
    EXPECT_EQ(t.Folders()[i], dir);
    if (t.FileNames()[i] == "broken.bmp") broken = i;
  }
  EXPECT_TRUE(std::count(t.FileNames().begin(), t.FileNames().end(), "broken.bmp") == 1);
  // Its image is the blank one, the edge's face colour in the middle.
  TBitmap img;
  t.GetImageList()->GetBitmap(static_cast<int>(broken), img);
  EXPECT_EQ(img.Canvas().Pixel(32, 32), ColorToRGB(clBtnFace));
}

TEST_F(ThumbnailsTest, NewRequestDuringAScanLeavesOnlyTheNewFolder) {
  std::string a = Folder("a"), b = Folder("b");
  for (int i = 0; i < 60; ++i) WritePicture(a + "\\a" + std::to_string(i) + ".bmp", 100, 100, clRed);
  for (int i = 0; i < 3; ++i) WritePicture(b + "\\b" + std::to_string(i) + ".bmp", 8, 8, clRed);
  TBrowserThread t(false);
  int calls = 0;
  t.OnChange = [&](TObject*) {
    if (++calls == 1) t.BrowseFolder(b);
  };
  t.BrowseFolder(a);
  ASSERT_TRUE(PumpUntil([&] { return !t.FileNames().empty() && t.FileNames()[0][0] == 'b'; }));
  PumpFor(300);
  EXPECT_EQ(t.FileNames().size(), 3u);
  EXPECT_EQ(t.GetImageList()->Count(), 3);
  for (const std::string& f : t.Folders()) EXPECT_EQ(f, b);
}

TEST_F(ThumbnailsTest, StopDuringAScanEndsTheThread) {
  std::string dir = Folder("stop");
  for (int i = 0; i < 100; ++i) WritePicture(dir + "\\s" + std::to_string(i) + ".bmp", 200, 200, clRed);
  TBrowserThread t(false);
  int calls = 0;
  t.OnChange = [&](TObject*) {
    if (++calls == 1) t.Stop();
  };
  t.BrowseFolder(dir);
  ASSERT_TRUE(PumpUntil([&] { return t.Finished(); }));
  t.WaitFor();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.FileNames().size(), 20u);
}

// The thumbnail of an animated GIF is its first frame drawn there and
// then: made on a worker thread, it waits for nothing of the main thread
// (a painter of its own would draw through it), which pumps nothing here.
TEST_F(ThumbnailsTest, AnimatedGifThumbnailNeedsNothingOfTheMainThread) {
  const std::string file = Folder("one") + "\\banner.gif";
  WriteAnimatedGif(file, AnimatedGifShapes()[0]);
  std::atomic<bool> made{false};
  std::unique_ptr<TBitmap> thumb;
  std::thread worker([&] {
    thumb = TBrowserThread::MakeThumbnail(file);
    made = true;
  });
  for (int i = 0; i < 500 && !made; ++i) Sleep(10);
  EXPECT_TRUE(made) << "the thumbnail waited for the main thread";
  while (!made) CheckSynchronize(10);
  worker.join();
  ASSERT_TRUE(thumb);
  EXPECT_TRUE(Near(thumb->Canvas().Pixel(32, 32), clRed));
}

// Animated GIFs get their first frame, drawn once: no painter plays on
// after the picture is gone, and memory stays bounded while the main thread
// pumps as the program's does.
TEST_F(ThumbnailsTest, AnimatedGifsGiveTheirFirstFrameInBoundedMemory) {
  std::string dir = Folder("animated");
  const auto& shapes = AnimatedGifShapes();
  for (const TAnimatedGifShape& shape : shapes) WriteAnimatedGif(dir + "\\" + shape.Name + ".gif", shape);
  TBrowserThread t(false);
  bool done = false;
  t.OnChange = [&](TObject*) { done = t.FileNames().size() == shapes.size(); };
  TWorkingSetPeak peak;
  t.BrowseFolder(dir);
  for (int i = 0; i < 6000 && !done; ++i) {
    CheckSynchronize(10);
    peak.Sample();
  }
  ASSERT_TRUE(done);
  // Whatever a thumbnail left running would show now.
  for (int i = 0; i < 200; ++i) {
    CheckSynchronize(10);
    peak.Sample();
  }
  EXPECT_LT(peak.Bytes, SIZE_T{300} << 20) << (peak.Bytes >> 20) << " MB";
  RecordProperty("PeakWorkingSetMB", static_cast<int>(peak.Bytes >> 20));
  ASSERT_EQ(t.GetImageList()->Count(), static_cast<int>(shapes.size()));
  for (size_t i = 0; i < shapes.size(); ++i) {
    TBitmap img;
    t.GetImageList()->GetBitmap(static_cast<int>(i), img);
    EXPECT_TRUE(Near(img.Canvas().Pixel(32, 32), clRed)) << t.FileNames()[i] << ": not its first frame";
  }
}

}  // namespace
