// The graphics viewer's loader on pictures it cannot or can only partly
// show: a GIF declaring a frame of gigabytes (in 35 bytes, or with 100 KB
// of data) is refused with the picture error naming its size while the
// process stays far below half a gigabyte, and a GIF cut short is shown as
// far as it goes with the codec's warning kept for the status line.
#include <gtest/gtest.h>

#include "rtl/win32.h"
#define PSAPI_VERSION 1
#include <psapi.h>

#include <fstream>
#include <string>
#include <vector>

#include "graphics/ExIcon.h"
#include "graphics/GifPicture.h"
#include "graphics/PictureViewer.h"
#include "rtl/Files.h"
#include "tests/graphics/CutGif.h"
#include "tests/support/TestFiles.h"
#include "ui/JPEGImage.h"

namespace {

using Bytes = std::string;

void Add16(Bytes& b, int v) {
  b.push_back(char(v & 255));
  b.push_back(char(v >> 8));
}

// Screen, two global colours, one frame of W x H; DataBlocks sub-blocks of
// 255 bytes of LZW data, or a clear and end code when none.
Bytes Gif(int ScreenW, int ScreenH, int W, int H, int DataBlocks) {
  Bytes b = "GIF89a";
  Add16(b, ScreenW);
  Add16(b, ScreenH);
  b += std::string("\x80\0\0\0\0\0\xFF\xFF\xFF", 9);
  b += ',';
  Add16(b, 0);
  Add16(b, 0);
  Add16(b, W);
  Add16(b, H);
  b += std::string("\0\2", 2);
  if (DataBlocks == 0) b += std::string("\x02\x44\x01", 3);
  for (int i = 0; i < DataBlocks; ++i) b += char(255) + std::string(255, '\0');
  b += std::string("\0;", 2);
  return b;
}

class ViewerLimitsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterJPEGFileFormat();
    RegisterIconCursorFormats();
    GifCodecStartup();
  }
  void SetUp() override {
    Folder = GetTempPath() + "prbw-viewer-limits-" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTestTree(Folder);
    CreateDirectoryA(Folder.c_str(), nullptr);
  }
  void TearDown() override { RemoveTestTree(Folder); }
  std::string Write(const std::string& Name, const Bytes& Content) {
    std::ofstream(Folder + Name, std::ios::binary) << Content;
    return Folder + Name;
  }
  std::string Folder;
  TPicture Picture;
  TPictureViewer Viewer{Picture};
};

TEST_F(ViewerLimitsTest, GigabyteFramesAreRefusedWithTheirSizeInBoundedMemory) {
  const Bytes tiny = Gif(65535, 65535, 65535, 65535, 0);
  ASSERT_EQ(tiny.size(), 35u);
  const Bytes large = Gif(1, 1, 65308, 65386, 400);
  ASSERT_GT(large.size(), 100000u);
  const std::string shown = Write("shown.gif", Gif(4, 4, 4, 4, 0));
  Viewer.LoadPictureFile(shown);
  struct {
    std::string File, Size;
  } cases[] = {{Write("tiny.gif", tiny), "65535 x 65535"}, {Write("large.gif", large), "65308 x 65386"}};
  for (const auto& c : cases) {
    try {
      Viewer.LoadPictureFile(c.File);
      ADD_FAILURE() << c.File << ": loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message.find("Picture of " + c.Size + " pixels is too large"), std::string::npos)
          << c.File << ": " << e.Message;
    }
    // The program goes on with the picture it showed.
    EXPECT_EQ(Viewer.CurrentFile, shown);
    EXPECT_EQ(Viewer.Bitmap().Width(), 4);
  }
  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  const SIZE_T limit = SIZE_T{500} << 20;
  EXPECT_LT(counters.PeakWorkingSetSize, limit) << counters.PeakWorkingSetSize;
  EXPECT_LT(counters.PeakPagefileUsage, limit) << counters.PeakPagefileUsage;
  RecordProperty("PeakWorkingSetMB", static_cast<int>(counters.PeakWorkingSetSize >> 20));
  RecordProperty("PeakPagefileMB", static_cast<int>(counters.PeakPagefileUsage >> 20));
}

TEST_F(ViewerLimitsTest, GifCutShortIsShownWithTheCodecsWarning) {
  const std::string whole = Write("whole.gif", Gif(4, 4, 4, 4, 0));
  Viewer.LoadPictureFile(whole);
  EXPECT_EQ(Viewer.LoadWarnings, "");
  const std::string cut = Write("cut.gif", CutGif());
  Viewer.LoadPictureFile(cut);
  EXPECT_EQ(Viewer.CurrentFile, cut);
  EXPECT_EQ(Viewer.Bitmap().Width(), 16);
  EXPECT_EQ(Viewer.LoadWarnings, "Premature end of data");
  // The next load starts afresh.
  Viewer.LoadPictureFile(whole);
  EXPECT_EQ(Viewer.LoadWarnings, "");
}

}  // namespace
