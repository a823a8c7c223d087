// The graphics viewer's picture: loading by extension, the edits, and
// saving in the format a file name's extension says. It works on the
// picture of the viewer's image control (held as a 24-bit bitmap) and
// keeps what the load learned of the file (class, depth, palette,
// transparent colour) for the save.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Graphics.h"

// Where a picture of Width x Height is printed on a page: as wide as the
// page when it is wider than high, else as high, as long as it then stays
// on the page (else the other way); centred.
TRectI PrintRect(int32_t Width, int32_t Height, int32_t PageWidth, int32_t PageHeight);

class TPictureViewer {
 public:
  explicit TPictureViewer(TPicture& Picture) : FPicture(Picture) {}
  TPictureViewer(const TPictureViewer&) = delete;
  TPictureViewer& operator=(const TPictureViewer&) = delete;

  // The class library's pixel format numbers of the loaded picture.
  enum : int { CodeDevice = 0, Code1Bit = 1, Code4Bit = 2, Code8Bit = 3, Code24Bit = 6 };

  bool HasPicture() const;
  // The viewer's bitmap; raises EInvalidGraphicOperation without a picture.
  TBitmap& Bitmap();
  // Raises the picture error for a file no registered format reads; the
  // picture and state shown before stay. What the codec warned of while it
  // read (a GIF cut short is shown as far as it goes) is in LoadWarnings.
  void LoadPictureFile(const std::string& FileName);
  // Shows Graphic (an icon, a GIF, any picture) as a load of a file of that
  // class would, without a file.
  void ShowGraphic(TGraphic& Graphic);
  // No picture, nothing known of one.
  void Clear();
  // The picture was put in from elsewhere (a capture): nothing learned of a
  // file applies to it.
  void PictureFromElsewhere();
  // Writes the picture in the format FileName's extension names, or in
  // its own where no format has that extension.
  void SaveImageAs(const std::string& FileName);
  // ".BMP", ".GIF", ".ICO", ".CUR", ".JPG" or ".JPEG" (any case): a new
  // picture of the class registered for it; anything else none.
  static std::unique_ptr<TGraphic> GraphicForExtension(const std::string& Extension);

  // The extension the loaded picture's class is registered for ("jpg",
  // "gif", "ico", "cur"); "bmp" for a bitmap and a picture from elsewhere.
  std::string DefaultExtension() const;

  void FlipHorizontally();
  void FlipVertically();
  // A quarter turn (a cursor's hot spot turns with it).
  void Rotate(bool Clockwise);
  // Code4Bit: the system's 16 colours; Code8Bit: the shared 256; Code1Bit
  // (the "monochrome" button): 256 greys. Dithered (Floyd-Steinberg) and
  // drawn back over the picture, whose see-through pixels stay so.
  void ReduceColors(int Code);
  // The whole picture printed on one page of Printer() (PrintRect).
  void Print();

  std::string CurrentFile;
  int ThumbnailIndex = -1;
  int PixelFormatCode = CodeDevice;
  std::string GraphicClass;
  std::vector<RGBQUAD> Palette;
  TColor TransparentColor = clDefault;
  // An icon or cursor: the picture control leaves its transparent colour out.
  bool Transparent = false;
  bool Modified = false;
  // The codec's warnings of the last load, each once, "; " between; empty
  // when it had none.
  std::string LoadWarnings;
  // A save keeps the one picture shown: the loaded file's images (an
  // icon's or cursor's) or frames (a GIF's), and that file.
  int ImageCount = 1;
  std::string ImageNoun = "images";
  std::string SourceFile;
  // "1 of 4 frames saved" where a save keeps less than the picture's file
  // holds, else "".
  std::string KeptText() const;
  // Saving as FileName would replace the picture's own file with less than
  // it holds: the question to ask first, else "".
  std::string LossQuestion(const std::string& FileName) const;
  // A cursor's hot spot, kept when it is saved as a cursor.
  bool HasHotSpot = false;
  int32_t HotSpotX = 0, HotSpotY = 0;

 private:
  void Load(const std::string& FileName);
  // Shows Graphic: the state is Graphic's own from then on, set only once
  // nothing can fail.
  void Take(TGraphic& Graphic);
  void ResetState();
  void Mirror(bool Horizontal, bool Vertical);
  // The picture (24 bits) in the colours of the loaded depth: itself when
  // the palette copy fits a depth of 1, 4 or 8 bits, else a copy dithered
  // into the copy or the depth's shared palette (Owned); Table is that
  // palette, empty above 8 bits.
  TBitmap& PrepareBitmapForSave(std::unique_ptr<TBitmap>& Owned, std::vector<RGBQUAD>& Table);
  // A bitmap for a .bmp file in the loaded depth: palette colours keep their
  // own entries. Colours shown that the palette lacks (an icon's see-through
  // ground, in its transparent colour) get entries of their own, in a
  // deeper bitmap where the depth has no room.
  std::unique_ptr<TBitmap> BitmapForSave();
  TPicture& FPicture;
};
