// GDI wrappers: fonts, pens, brushes, the canvas over a device context,
// and the picture classes (TBitmap as a DIB section, TIcon, TPicture with
// its registry of formats by file extension and clipboard format).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Events.h"
#include "rtl/Properties.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/UITypes.h"

// Font styles as a bit set.
enum : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint32_t;
extern const TIdentMap FontStyleIdents;  // elements fsBold=0 ...

// A GDI object made on demand from its properties and remade after a
// change. Whoever selects the handle into a device context listens to
// OnChange and deselects it there: the old handle is freed only afterwards.
class TGraphicsObject : public TPublishedPersistent {
 public:
  ~TGraphicsObject() override;
  PRBW_CLASS(TGraphicsObject)
  TNotifyEvent OnChange;

 protected:
  void Changed();
  void FreeHandle();
  TOwnedGdiObject FHandle;
};

class TFont : public TGraphicsObject {
 public:
  TFont();
  PRBW_CLASS(TFont)
  const TPropertyTable* PropertyTable() const override;
  static const TPropertyTable& ClassProperties();
  void Assign(const TPersistent& Source) override;

  HFONT Handle();
  // Takes over the description of an existing font (the handle is not kept).
  void SetHandle(HFONT Font);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Character height in pixels; negative as Windows wants it.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);
  // Points, from the screen's pixels per inch.
  int32_t Size() const;
  void SetSize(int32_t Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  uint8_t Charset() const { return FCharset; }
  void SetCharset(uint8_t Value);

 private:
  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TFontStyles FStyle = 0;
  TColor FColor = clWindowText;
  uint8_t FCharset = DEFAULT_CHARSET;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
extern const TIdentMap PenStyleIdents;

class TPen : public TGraphicsObject {
 public:
  PRBW_CLASS(TPen)
  const TPropertyTable* PropertyTable() const override;
  void Assign(const TPersistent& Source) override;
  HPEN Handle();
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);

 private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
extern const TIdentMap BrushStyleIdents;

class TBrush : public TGraphicsObject {
 public:
  PRBW_CLASS(TBrush)
  const TPropertyTable* PropertyTable() const override;
  void Assign(const TPersistent& Source) override;
  HBRUSH Handle();
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
};

class TGraphic;

// Drawing on a device context with the canvas's own pen, brush and font,
// selected before each operation and deselected before they change or the
// context goes.
class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  PRBW_CLASS(TCanvas)

  HDC Handle() const { return FHandle; }
  // Attaches a context made elsewhere (nullptr detaches; the context is not freed).
  void SetHandle(HDC DC);

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }

  void MoveTo(int32_t X, int32_t Y);
  void LineTo(int32_t X, int32_t Y);
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRectI& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRectI& R);
  void FrameRect(const TRectI& R);
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // A rectangle with corners rounded by an ellipse of X3 by Y3.
  void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
  void Polygon(const std::vector<POINT>& Points);
  void Polyline(const std::vector<POINT>& Points);
  void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  void TextOut(int32_t X, int32_t Y, const std::string& Text);
  // Text at X, Y clipped to R, the rest of R filled with the brush.
  void TextRect(const TRectI& R, int32_t X, int32_t Y, const std::string& Text);
  // DrawTextA with Format (DT_END_ELLIPSIS, DT_WORDBREAK ...); returns the text height.
  int32_t DrawText(const std::string& Text, TRectI& R, UINT Format);
  SIZE TextExtent(const std::string& Text);
  int32_t TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
  int32_t TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
  void Draw(int32_t X, int32_t Y, TGraphic& Graphic);
  void StretchDraw(const TRectI& R, TGraphic& Graphic);
  void CopyRect(const TRectI& Dest, TCanvas& Source, const TRectI& SourceRect);
  TColor Pixel(int32_t X, int32_t Y);
  void SetPixel(int32_t X, int32_t Y, TColor Color);
  POINT PenPos() const { return FPenPos; }
  TRectI ClipRect() const;

  TNotifyEvent OnChange;

 protected:
  // Selects the current pen, brush and font into the context.
  void RequireState();
  void Deselect();

 private:
  HDC FHandle = nullptr;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  HGDIOBJ FOldPen = nullptr, FOldBrush = nullptr, FOldFont = nullptr;
  POINT FPenPos{0, 0};
};

// A picture of some format.
class TGraphic : public TPersistent {
 public:
  PRBW_CLASS(TGraphic)
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void Draw(TCanvas& Canvas, const TRectI& R) = 0;
  // Raise EInvalidGraphic for data the format cannot read.
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  // Virtual for formats whose files differ from their streamed form.
  virtual void LoadFromFile(const std::string& FileName);
  virtual void SaveToFile(const std::string& FileName);
  // Clipboard: the default refuses with EInvalidGraphicOperation.
  virtual void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette);
  virtual void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette);
  TNotifyEvent OnChange;

 protected:
  void Changed() { FireEvent(OnChange, this); }
};

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// A DIB section with a memory context for its canvas. Rows are stored
// bottom-up; ScanLine(0) is the top row.
class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;
  PRBW_CLASS(TBitmap)
  void Assign(const TPersistent& Source) override;

  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  bool Empty() const override { return !FBitmap; }
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
  // Keeps the picture's top-left part.
  void SetSize(int32_t NewWidth, int32_t NewHeight);
  TPixelFormat PixelFormat() const { return FFormat; }
  void SetPixelFormat(TPixelFormat Value);
  int BitCount() const;
  // Raises ERangeError for a row outside the picture.
  uint8_t* ScanLine(int32_t Row);
  size_t Stride() const;
  // Palette of 1-, 4- and 8-bit pictures in RGBQUAD order.
  std::vector<RGBQUAD> PaletteEntries() const;
  void SetPaletteEntries(const std::vector<RGBQUAD>& Entries);
  // Those colours as a logical palette, made on first need and kept until
  // they change; owned by the bitmap. nullptr for true colour.
  HPALETTE Palette();

  HBITMAP Handle() const { return FBitmap.Get(); }
  // Takes ownership of Bitmap (a DIB section or device bitmap), copying it into a DIB.
  void SetHandle(HBITMAP Bitmap);
  // Gives the handle away; the bitmap is empty afterwards.
  HBITMAP ReleaseHandle();
  TCanvas& Canvas();
  void FreeCanvas();

  void Draw(TCanvas& Canvas, const TRectI& R) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette) override;
  void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) override;

  bool Transparent = false;
  TColor TransparentColor = clDefault;

 private:
  void Create(int32_t W, int32_t H, int BitCount, const std::vector<RGBQUAD>* Palette);
  void Destroy();
  void DropPalette();
  TOwnedGdi<HBITMAP> FBitmap;
  TOwnedGdi<HPALETTE> FPalette;
  uint8_t* FBits = nullptr;
  int32_t FWidth = 0, FHeight = 0;
  TPixelFormat FFormat = TPixelFormat::pfDevice;
  TOwnedDC FDC;
  HGDIOBJ FOldBitmap = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

class TIcon : public TGraphic {
 public:
  ~TIcon() override;
  PRBW_CLASS(TIcon)
  void Assign(const TPersistent& Source) override;
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  bool Empty() const override { return !FIcon; }
  HICON Handle() const { return FIcon.Get(); }
  // Takes ownership of Icon.
  void SetHandle(HICON Icon);
  HICON ReleaseHandle();
  void Draw(TCanvas& Canvas, const TRectI& R) override;
  // The first image of an .ico file.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;

 private:
  TOwnedIcon FIcon;
  int32_t FWidth = 0, FHeight = 0;
};

// An enhanced metafile: recorded GDI calls played into the rectangle it is
// drawn in. Its size is its picture frame's in screen pixels.
class TMetafile : public TGraphic {
 public:
  ~TMetafile() override;
  PRBW_CLASS(TMetafile)
  void Assign(const TPersistent& Source) override;
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  bool Empty() const override { return !FHandle; }
  HENHMETAFILE Handle() const { return FHandle; }
  // Takes ownership of Metafile. Its records and frame are checked first
  // (ui/EmfFormat.h): one the system could not play safely, or whose
  // frame is reversed or too large, is deleted and raises EInvalidGraphic
  // naming the fault; the picture held before stays.
  void SetHandle(HENHMETAFILE Metafile);
  HENHMETAFILE ReleaseHandle();
  // Plays the records into R of DC; false when the system could not.
  bool Play(HDC DC, const TRectI& R) const;
  void Draw(TCanvas& Canvas, const TRectI& R) override;
  // The bytes of an .emf file, checked before the system sees them;
  // anything else raises EInvalidGraphic naming the fault.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;

 private:
  // Holds a metafile already checked, of that size in pixels.
  void Adopt(HENHMETAFILE Metafile, int32_t Width, int32_t Height);
  HENHMETAFILE FHandle = nullptr;
  int32_t FWidth = 0, FHeight = 0;
};

// Holds one graphic of any registered class.
class TPicture : public TPublishedPersistent {
 public:
  TPicture();
  ~TPicture() override;
  PRBW_CLASS(TPicture)
  void Assign(const TPersistent& Source) override;

  using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
  // Extension without the dot ("bmp"), case-insensitive; a later
  // registration of the same extension replaces the earlier one.
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description, TGraphicFactory Factory);
  static void UnregisterFileFormat(const std::string& Extension);
  // A new graphic of the class registered for Extension, or none.
  static std::unique_ptr<TGraphic> NewGraphicFor(const std::string& Extension);
  static void RegisterClipboardFormat(UINT Format, TGraphicFactory Factory);
  static bool SupportsClipboardFormat(UINT Format);
  // "Bitmaps (*.bmp)|*.bmp|..." for open dialogs.
  static std::string GraphicFilter();

  // Picks the class by extension; raises EInvalidGraphic "Unknown picture
  // file extension (.xyz)" when none is registered.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette);

  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> Value);
  // The graphic as a bitmap, replacing any other kind with an empty bitmap.
  TBitmap& Bitmap();
  TIcon& Icon();
  int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }
  TNotifyEvent OnChange;

 private:
  void Changed() { FireEvent(OnChange, this); }
  std::unique_ptr<TGraphic> FGraphic;
};

// Pixels per inch of the screen (LOGPIXELSY).
int32_t ScreenPixelsPerInch();
