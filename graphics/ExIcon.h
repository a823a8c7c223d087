// Multi-image icons and cursors as graphics: TExIcon for .ico, TExCursor
// for .cur (with hot spots), each a list of shared image records of which
// one is current. The bytes are graphics/IconFormat's; this half converts
// between them and GDI bitmaps, icons and the clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/IconFormat.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "ui/SharedImage.h"

// One image of an icon or cursor: its bytes (see IconFormat.h) and/or the
// system icon it was made from, and its palette.
class TExIconImage : public TSharedImage {
 public:
  explicit TExIconImage(bool IsIcon);
  ~TExIconImage() override;

  bool IsIcon() const { return FImage.IsIcon; }
  HICON Handle() const { return FHandle.Get(); }
  // Takes ownership of Icon (the image then has no data until asked for it).
  void SetHandle(HICON Icon);
  bool HasData() const { return !FImage.Data.empty(); }
  // The bytes, made from the icon handle first when there are none; raises
  // EInvalidGraphic "Invalid Icon or Cursor" when there is neither.
  const TIconImageData& Data();
  const TIconImageData& Record() const { return FImage; }
  int32_t Width() const { return FImage.Width; }
  int32_t Height() const { return FImage.Height; }
  TIconPixelFormat PixelFormat() const { return FImage.PixelFormat; }
  // The palette for 1-, 4- and 8-bit data, made from the colour table when
  // not ready yet; the image keeps it.
  HPALETTE Palette();

 protected:
  void FreeHandle() override;

 private:
  friend class TExIconCursor;
  friend class TExIcon;
  friend class TExCursor;
  void MakeDataFromHandle();

  TIconImageData FImage;
  TOwnedIcon FHandle;
  TOwnedGdi<HPALETTE> FPalette;
  bool FPaletteReady = false;
};

class TExIconCursor : public TGraphic {
 public:
  ~TExIconCursor() override;
  PRBW_CLASS(TExIconCursor)

  void Assign(const TPersistent& Source) override;
  void Draw(TCanvas& Canvas, const TRectI& R) override;
  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  // A new size rebuilds the current image from itself.
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  bool Transparent() const { return true; }
  HPALETTE Palette();
  // Its entry count picks the pixel format (up to 2: 1 bit, 16: 4 bits,
  // 256: 8 bits) and the image is rebuilt; any other count leaves the
  // image as it is without a palette. Not a palette: the system's error.
  void SetPalette(HPALETTE Value);

  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  // CF_DIB only; other formats are ignored.
  void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette) override;
  void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) override;

  int32_t ImageCount() const { return static_cast<int32_t>(FImages.size()); }
  // ERangeError outside 0 .. ImageCount - 1.
  int32_t CurrentImage() const { return FCurrent; }
  void SetCurrentImage(int32_t Index);
  TExIconImage& Image(int32_t Index) const;
  TIconPixelFormat PixelFormat() const;
  // A new format selects its palette (shared 2-colour, system 16-colour,
  // shared 256-colour, or none) and rebuilds the current image.
  void SetPixelFormat(TIconPixelFormat Value);
  // The current image becomes the system icon or cursor Icon (owned from
  // then on), at its own size; its bytes are made from it when needed.
  void SetHandle(HICON Icon);
  // Cursors: x in the low 16 bits, y in the high 16 bits.
  uint32_t HotSpot();
  void SetHotSpot(uint16_t X, uint16_t Y);

  // Treated as transparent when a picture becomes an image and when the
  // icon becomes a bitmap.
  TColor TransparentColor = static_cast<TColor>(0xF8E6FE);  // RGB(254, 230, 248)

 protected:
  explicit TExIconCursor(bool IsIcon);
  void AssignTo(TPersistent& Dest) const override;
  bool IsIconClass() const { return FIsIcon; }
  // Replaces every image (each with one reference held here).
  void SetImages(std::vector<TExIconImage*> Images);
  // Converts Source into the current image at its size, format and palette.
  void ConvertFrom(TGraphic& Source);
  TExIconImage* NewImage() const { return new TExIconImage(FIsIcon); }

 private:
  void ConvertFrom(TGraphic& Source, int32_t W, int32_t H, TIconPixelFormat Format, HPALETTE Palette);
  void ReplaceCurrent(TExIconImage* Image);
  void ReleaseAll();

  bool FIsIcon;
  std::vector<TExIconImage*> FImages;
  int32_t FCurrent = 0;
};

// The system icon size, 4 bits per pixel.
class TExIcon : public TExIconCursor {
 public:
  TExIcon();
  PRBW_CLASS(TExIcon)
};

// The system cursor size, 1 bit per pixel; files are real .cur files.
class TExCursor : public TExIconCursor {
 public:
  TExCursor();
  PRBW_CLASS(TExCursor)
  // Raise EInvalidGraphic "Invalid cursor" for a file that is not one.
  void LoadFromFile(const std::string& FileName) override;
  void SaveToFile(const std::string& FileName) override;
};

// The unit's shared palette of a format: 2 colours, the system's 16, or
// the 256 icons are reduced to; none for the others. Owned by the unit.
HPALETTE SharedFormatPalette(TIconPixelFormat Format);

// Puts TExIcon in the picture registry for "ico" and TExCursor for "cur".
void RegisterIconCursorFormats();
