// TJPEGImage: a JPEG picture over libjpeg. It keeps the file's bytes and
// the picture decoded at the chosen scale; saving writes the bytes as they
// came unless a bitmap was assigned, which is compressed at
// CompressionQuality.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Graphics.h"

enum class TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage();
  ~TJPEGImage() override;
  PRBW_CLASS(TJPEGImage)
  // From another JPEG picture or from a bitmap (compressed at once).
  void Assign(const TPersistent& Source) override;

  int32_t Width() const override;
  int32_t Height() const override;
  bool Empty() const override { return FData.empty(); }
  void Draw(TCanvas& Canvas, const TRectI& R) override;
  // Raises EInvalidGraphic for a damaged file and keeps the old picture.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) override;

  // Decoding at a fraction of the size; a change decodes again.
  TJPEGScale Scale() const { return FScale; }
  void SetScale(TJPEGScale Value);
  // 1 to 100, used when a bitmap is compressed.
  int32_t CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(int32_t Value);
  // The decoded picture, 24 bits; raises EInvalidGraphicOperation when empty.
  TBitmap& Bitmap();

 private:
  void Decode();
  std::vector<uint8_t> FData;
  std::unique_ptr<TBitmap> FBitmap;
  TJPEGScale FScale = TJPEGScale::jsFullSize;
  int32_t FQuality = 90;
};

// Adds "jpg" and "jpeg" to TPicture's file formats.
void RegisterJPEGFileFormat();
