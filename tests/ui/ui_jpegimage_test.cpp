// TJPEGImage: loading by extension, scaled decoding, saving the bytes it
// read or a compressed bitmap, and a damaged file keeping the old picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "rtl/Streams.h"
#include "ui/JPEGImage.h"

namespace {

const std::string Halves = std::string(PRBW_TEST_DATA) + "\\graphics\\halves.jpg";

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TColor PixelAt(TBitmap& b, int x, int y) { return b.Canvas().Pixel(x, y); }

class JPEGImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterJPEGFileFormat(); }
};

TEST_F(JPEGImageTest, PictureLoadsJpgAndJpegByExtension) {
  TPicture pic;
  pic.LoadFromFile(Halves);
  auto* j = dynamic_cast<TJPEGImage*>(pic.Graphic());
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(pic.Width(), 96);
  EXPECT_EQ(pic.Height(), 64);
  TBitmap& b = j->Bitmap();
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_GT(GetRValue(PixelAt(b, 2, 2)), 200);
  EXPECT_GT(GetBValue(PixelAt(b, 93, 61)), 200);
  EXPECT_NE(TPicture::GraphicFilter().find("*.jpeg"), std::string::npos);
}

TEST_F(JPEGImageTest, ScaleDecodesAgainAtTheFraction) {
  TJPEGImage j;
  j.SetScale(TJPEGScale::jsEighth);
  j.LoadFromFile(Halves);
  EXPECT_EQ(j.Width(), 12);
  EXPECT_EQ(j.Height(), 8);
  j.SetScale(TJPEGScale::jsHalf);
  EXPECT_EQ(j.Width(), 48);
  j.SetScale(TJPEGScale::jsFullSize);
  EXPECT_EQ(j.Width(), 96);
}

TEST_F(JPEGImageTest, SavingUnchangedWritesTheSameBytes) {
  TJPEGImage j;
  j.LoadFromFile(Halves);
  TStringStream out;
  j.SaveToStream(out);
  EXPECT_EQ(out.DataString(), ReadAll(Halves));
}

TEST_F(JPEGImageTest, DamagedFileRaisesAndKeepsThePicture) {
  TJPEGImage j;
  j.LoadFromFile(Halves);
  const std::string good = ReadAll(Halves);
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("\xFF\xD8\xFF\xE0junk", 8),
                                 std::string("not a picture")}) {
    TStringStream in(bad);
    EXPECT_THROW(j.LoadFromStream(in), EInvalidGraphic) << bad.size();
    EXPECT_EQ(j.Width(), 96);
  }
  TStringStream out;
  j.SaveToStream(out);
  EXPECT_EQ(out.DataString(), good);
}

TEST_F(JPEGImageTest, BitmapIsCompressedAtTheQuality) {
  TBitmap src;
  src.SetPixelFormat(TPixelFormat::pf24bit);
  src.SetSize(40, 30);
  src.Canvas().Brush().SetColor(clLime);
  src.Canvas().FillRect(TRectI{0, 0, 40, 30});
  size_t sizes[2];
  int qualities[2] = {5, 100};
  for (int i = 0; i < 2; ++i) {
    TJPEGImage j;
    j.SetCompressionQuality(qualities[i]);
    j.Assign(src);
    EXPECT_EQ(j.Width(), 40);
    EXPECT_EQ(j.Height(), 30);
    EXPECT_GT(GetGValue(PixelAt(j.Bitmap(), 20, 15)), 200);
    TStringStream out;
    j.SaveToStream(out);
    sizes[i] = out.DataString().size();
    TJPEGImage back;
    TStringStream in(out.DataString());
    back.LoadFromStream(in);
    EXPECT_EQ(back.Width(), 40);
  }
  EXPECT_LT(sizes[0], sizes[1]);
  // Pictures of other depths are converted on the way.
  src.SetPixelFormat(TPixelFormat::pf4bit);
  TJPEGImage fromFour;
  fromFour.Assign(src);
  EXPECT_EQ(fromFour.Width(), 40);
  TJPEGImage empty;
  TStringStream out;
  EXPECT_THROW(empty.SaveToStream(out), EInvalidGraphicOperation);
  EXPECT_THROW(empty.SetCompressionQuality(0), EInvalidGraphicOperation);
}

}  // namespace
