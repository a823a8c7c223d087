#include "ui/JPEGImage.h"

#include <cstring>

#include "ui/JpegFormat.h"

namespace {

int Denominator(TJPEGScale Scale) {
  switch (Scale) {
    case TJPEGScale::jsHalf: return 2;
    case TJPEGScale::jsQuarter: return 4;
    case TJPEGScale::jsEighth: return 8;
    default: return 1;
  }
}

std::unique_ptr<TBitmap> ToBitmap(const TBmpImage& Image) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(TPixelFormat::pf24bit);
  bmp->SetSize(Image.Width, Image.Height);
  const size_t stride = TBmpImage::Stride(Image.Width, 24);
  for (int32_t y = 0; y < Image.Height; ++y)
    std::memcpy(bmp->ScanLine(y), Image.Bits.data() + static_cast<size_t>(Image.Height - 1 - y) * stride, stride);
  return bmp;
}

std::vector<uint8_t> Compress(const TBitmap& Source, int32_t Quality) {
  if (Source.Empty()) throw EInvalidGraphicOperation("Cannot save an empty bitmap as JPEG");
  TBitmap copy;
  copy.Assign(Source);
  copy.SetPixelFormat(TPixelFormat::pf24bit);
  GdiFlush();
  TBmpImage img;
  img.Width = copy.Width();
  img.Height = copy.Height();
  img.BitCount = 24;
  const size_t stride = TBmpImage::Stride(img.Width, 24);
  img.Bits.resize(stride * static_cast<size_t>(img.Height));
  for (int32_t y = 0; y < img.Height; ++y)
    std::memcpy(img.Bits.data() + static_cast<size_t>(img.Height - 1 - y) * stride, copy.ScanLine(y), stride);
  return EncodeJpeg(img, Quality);
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

int32_t TJPEGImage::Width() const { return FBitmap ? FBitmap->Width() : 0; }
int32_t TJPEGImage::Height() const { return FBitmap ? FBitmap->Height() : 0; }

void TJPEGImage::Decode() {
  if (FData.empty()) {
    FBitmap.reset();
    return;
  }
  FBitmap = ToBitmap(DecodeJpeg(FData.data(), FData.size(), Denominator(FScale)));
}

void TJPEGImage::Assign(const TPersistent& Source) {
  if (auto* j = dynamic_cast<const TJPEGImage*>(&Source)) {
    if (j == this) return;
    FData = j->FData;
    FScale = j->FScale;
    FQuality = j->FQuality;
    if (j->FBitmap) {
      auto copy = std::make_unique<TBitmap>();
      copy->Assign(*j->FBitmap);
      FBitmap = std::move(copy);
    } else {
      FBitmap.reset();
    }
    Changed();
    return;
  }
  if (auto* b = dynamic_cast<const TBitmap*>(&Source)) {
    std::vector<uint8_t> data = Compress(*b, FQuality);
    // What a reader of the file will see, not the uncompressed source.
    std::unique_ptr<TBitmap> decoded = ToBitmap(DecodeJpeg(data.data(), data.size(), Denominator(FScale)));
    FData = std::move(data);
    FBitmap = std::move(decoded);
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TJPEGImage::Draw(TCanvas& Canvas, const TRectI& R) {
  if (FBitmap) FBitmap->Draw(Canvas, R);
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size() - Stream.Position();
  if (size <= 0 || size > (int64_t{256} << 20)) throw EInvalidGraphic("JPEG image is not valid: bad stream size");
  std::vector<uint8_t> data(static_cast<size_t>(size));
  Stream.ReadBuffer(data.data(), size);
  std::unique_ptr<TBitmap> decoded = ToBitmap(DecodeJpeg(data.data(), data.size(), Denominator(FScale)));
  FData = std::move(data);
  FBitmap = std::move(decoded);
  Changed();
}

void TJPEGImage::SaveToStream(TStream& Stream) {
  if (FData.empty()) throw EInvalidGraphicOperation("Cannot save an empty JPEG image");
  Stream.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TJPEGImage::SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) {
  Bitmap().SaveToClipboardFormat(Format, Data, Palette);
}

void TJPEGImage::SetScale(TJPEGScale Value) {
  if (Value == FScale) return;
  FScale = Value;
  Decode();
  Changed();
}

void TJPEGImage::SetCompressionQuality(int32_t Value) {
  if (Value < 1 || Value > 100) throw EInvalidGraphicOperation("JPEG quality must be 1 to 100");
  FQuality = Value;
}

TBitmap& TJPEGImage::Bitmap() {
  if (!FBitmap) throw EInvalidGraphicOperation("The JPEG image is empty");
  return *FBitmap;
}

void RegisterJPEGFileFormat() {
  auto make = [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); };
  TPicture::RegisterFileFormat("jpg", "JPEG Image File", make);
  TPicture::RegisterFileFormat("jpeg", "JPEG Image File", make);
}
