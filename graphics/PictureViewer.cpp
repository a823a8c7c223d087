#include "graphics/PictureViewer.h"

#include <algorithm>

#include "graphics/ExIcon.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/WinScope.h"
#include "ui/WinUtil.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "ui/JPEGImage.h"
#include "ui/Printers.h"

namespace {

std::string ExtensionOf(const std::string& FileName) {
  size_t dot = FileName.find_last_of(".\\/:");
  if (dot == std::string::npos || FileName[dot] != '.') return "";
  return UpperCase(FileName.substr(dot));
}

int CodeOf(TPixelFormat Format) {
  switch (Format) {
    case TPixelFormat::pf1bit: return TPictureViewer::Code1Bit;
    case TPixelFormat::pf4bit: return TPictureViewer::Code4Bit;
    case TPixelFormat::pf8bit: return TPictureViewer::Code8Bit;
    case TPixelFormat::pf24bit: return TPictureViewer::Code24Bit;
    default: return TPictureViewer::CodeDevice;
  }
}

TPixelFormat FormatOf(int Code) {
  switch (Code) {
    case TPictureViewer::Code1Bit: return TPixelFormat::pf1bit;
    case TPictureViewer::Code4Bit: return TPixelFormat::pf4bit;
    case TPictureViewer::Code8Bit: return TPixelFormat::pf8bit;
    default: return TPixelFormat::pf24bit;
  }
}

}  // namespace

TRectI PrintRect(int32_t Width, int32_t Height, int32_t PageWidth, int32_t PageHeight) {
  if (Width <= 0 || Height <= 0) return {0, 0, 0, 0};
  // Full width for a wide picture, full height otherwise, unless that side
  // would then run off the page (a square one on portrait paper): the whole
  // picture always lands on the page.
  bool fullWidth = Height < Width;
  if (fullWidth && int64_t{Height} * PageWidth / Width > PageHeight) fullWidth = false;
  if (!fullWidth && int64_t{Width} * PageHeight / Height > PageWidth) fullWidth = true;
  int32_t w, h;
  if (fullWidth) {
    w = PageWidth;
    h = static_cast<int32_t>(int64_t{Height} * PageWidth / Width);
  } else {
    h = PageHeight;
    w = static_cast<int32_t>(int64_t{Width} * PageHeight / Height);
  }
  int32_t left = (PageWidth - w) / 2, top = (PageHeight - h) / 2;
  return {left, top, left + w, top + h};
}

bool TPictureViewer::HasPicture() const {
  auto* b = dynamic_cast<TBitmap*>(FPicture.Graphic());
  return b && !b->Empty();
}

TBitmap& TPictureViewer::Bitmap() {
  auto* b = dynamic_cast<TBitmap*>(FPicture.Graphic());
  if (!b || b->Empty()) throw EInvalidGraphicOperation("No image selected..");
  return *b;
}

std::unique_ptr<TGraphic> TPictureViewer::GraphicForExtension(const std::string& Extension) {
  std::string ext = UpperCase(Extension);
  if (ext == ".BMP") return std::make_unique<TBitmap>();
  if (ext == ".JPG" || ext == ".JPEG") return std::make_unique<TJPEGImage>();
  if (ext != ".GIF" && ext != ".ICO" && ext != ".CUR") return nullptr;
  // Whatever class the program registered for it (the icon and cursor
  // classes that save replace the class library's, which cannot).
  return TPicture::NewGraphicFor(ext.substr(1));
}

void TPictureViewer::LoadPictureFile(const std::string& FileName) {
  TPicture loaded;
  loaded.LoadFromFile(FileName);
  TGraphic* g = loaded.Graphic();
  if (!g || g->Empty()) throw EInvalidGraphic("Picture file holds no image: " + FileName);
  int code = CodeDevice;
  std::vector<RGBQUAD> palette;
  TColor transparent = clDefault;
  auto bitmap = std::make_unique<TBitmap>();
  bool transparentPicture = false;
  if (auto* icon = dynamic_cast<TExIconCursor*>(g)) {
    code = icon->PixelFormat();
    if (HPALETTE h = icon->Palette()) {
      palette.resize(GetPaletteEntries(h, 0, 0, nullptr));
      std::vector<PALETTEENTRY> entries(palette.size());
      GetPaletteEntries(h, 0, static_cast<UINT>(entries.size()), entries.data());
      for (size_t i = 0; i < entries.size(); ++i)
        palette[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    }
    transparent = icon->TransparentColor;
    transparentPicture = true;
  }
  if (auto* b = dynamic_cast<TBitmap*>(g)) {
    code = CodeOf(b->PixelFormat());
    palette = b->PaletteEntries();
    transparent = b->TransparentColor;
    bitmap->Assign(*b);
  } else {
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetSize(g->Width(), g->Height());
    // An icon's see-through parts take its transparent colour, which the
    // picture control then leaves out.
    bitmap->Canvas().Brush().SetColor(transparentPicture ? transparent : clWhite);
    bitmap->Canvas().FillRect({0, 0, g->Width(), g->Height()});
    bitmap->Canvas().Draw(0, 0, *g);
  }
  bitmap->SetPixelFormat(TPixelFormat::pf24bit);
  bitmap->FreeCanvas();
  bitmap->Transparent = transparentPicture;
  if (transparentPicture) bitmap->TransparentColor = transparent;
  FPicture.SetGraphic(std::move(bitmap));
  CurrentFile = FileName;
  ThumbnailIndex = -1;
  PixelFormatCode = code;
  GraphicClass = g->ClassName();
  Palette = std::move(palette);
  TransparentColor = transparent;
  Transparent = transparentPicture;
  Modified = false;
}

void TPictureViewer::SaveImageAs(const std::string& FileName) {
  TBitmap& source = Bitmap();
  std::unique_ptr<TGraphic> target = GraphicForExtension(ExtensionOf(FileName));
  if (!target) {
    // No format by that name: the picture's own.
    WriteFileAtomic(FileName, [&](TStream& s) { source.SaveToStream(s); });
  } else {
    if (auto* b = dynamic_cast<TBitmap*>(target.get())) {
      b->Assign(source);
      // The depth it was loaded with, with the palette kept where it fits.
      if (PixelFormatCode != CodeDevice && PixelFormatCode != Code24Bit) {
        TBitmap exact;
        exact.SetPixelFormat(FormatOf(PixelFormatCode));
        exact.SetSize(source.Width(), source.Height());
        if (Palette.size() == (size_t{1} << exact.BitCount())) exact.SetPaletteEntries(Palette);
        exact.Canvas().Draw(0, 0, source);
        exact.FreeCanvas();
        b->Assign(exact);
      }
    } else if (auto* icon = dynamic_cast<TExIconCursor*>(target.get())) {
      if (TransparentColor != clDefault) icon->TransparentColor = TransparentColor;
      int code = PixelFormatCode == CodeDevice ? Code8Bit : PixelFormatCode;
      icon->SetPixelFormat(static_cast<TIconPixelFormat>(code));
      if (!Palette.empty()) {
        std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + Palette.size() * sizeof(PALETTEENTRY));
        auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
        log->palVersion = 0x300;
        log->palNumEntries = static_cast<WORD>(Palette.size());
        for (size_t i = 0; i < Palette.size(); ++i)
          log->palPalEntry[i] = {Palette[i].rgbRed, Palette[i].rgbGreen, Palette[i].rgbBlue, 0};
        TOwnedGdiObject pal(CreatePalette(log));
        icon->SetPalette(static_cast<HPALETTE>(pal.Get()));
      }
      icon->Assign(source);
    } else {
      target->Assign(source);
    }
    // Some formats write their files differently from their streams (a
    // cursor file is not an icon stream): the graphic writes a scratch
    // file, whose bytes then replace the target in one step.
    char scratch[MAX_PATH];
    if (!GetTempFileNameA(GetTempPath().c_str(), "prb", 0, scratch)) RaiseLastWin32Error("GetTempFileName");
    TScopeGuard removeScratch([&] { DeleteFileA(scratch); });
    target->SaveToFile(scratch);
    TMemoryStream bytes;
    bytes.LoadFromFile(scratch);
    WriteFileAtomic(FileName, [&](TStream& s) { s.WriteBuffer(bytes.Memory(), bytes.Size()); });
  }
  Modified = false;
  CurrentFile = FileName;
}

void TPictureViewer::Mirror(bool Horizontal, bool Vertical) {
  TBitmap& b = Bitmap();
  // The viewer's bitmap is 24 bits: pixels move as three bytes.
  b.SetPixelFormat(TPixelFormat::pf24bit);
  GdiFlush();
  const int32_t w = b.Width(), h = b.Height();
  if (Horizontal)
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* row = b.ScanLine(y);
      for (int32_t l = 0, r = w - 1; l < r; ++l, --r)
        for (int k = 0; k < 3; ++k) std::swap(row[3 * l + k], row[3 * r + k]);
    }
  if (Vertical)
    for (int32_t t = 0, u = h - 1; t < u; ++t, --u) std::swap_ranges(b.ScanLine(t), b.ScanLine(t) + 3 * w, b.ScanLine(u));
  Modified = true;
  FireEvent(FPicture.OnChange, &FPicture);
}

void TPictureViewer::FlipHorizontally() { Mirror(true, false); }
void TPictureViewer::FlipVertically() { Mirror(false, true); }

void TPictureViewer::Print() {
  TBitmap& b = Bitmap();
  TPrinter& p = Printer();
  p.Title = CurrentFile.empty() ? "Image" : CurrentFile;
  p.BeginDoc();
  TFailGuard abort([&] { p.Abort(); });
  p.Canvas().StretchDraw(PrintRect(b.Width(), b.Height(), p.PageWidth(), p.PageHeight()), b);
  p.EndDoc();
}
