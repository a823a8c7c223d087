#include "graphics/PictureViewer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "graphics/BitmapRotate.h"
#include "graphics/ExIcon.h"
#include "graphics/GifDib.h"
#include "graphics/color/ColorLookup.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/WinScope.h"
#include "ui/WinUtil.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "graphics/GifPicture.h"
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

std::vector<RGBQUAD> ToRgbQuads(const TPaletteEntries& Entries) {
  std::vector<RGBQUAD> quads;
  for (const TPaletteEntry& e : Entries) quads.push_back({e.Blue, e.Green, e.Red, 0});
  return quads;
}

TPaletteEntries ToEntries(const std::vector<RGBQUAD>& Quads) {
  TPaletteEntries entries;
  for (const RGBQUAD& q : Quads) entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
  return entries;
}

// The largest side an icon's directory entry holds.
constexpr int32_t MaxIconSide = 255;

int BitsOf(int Code) { return Code == TPictureViewer::Code1Bit ? 1 : Code == TPictureViewer::Code4Bit ? 4 : 8; }

HPALETTE SharedPaletteOf(int Code) {
  return SharedFormatPalette(Code == TPictureViewer::Code1Bit   ? ipf1bit
                             : Code == TPictureViewer::Code4Bit ? ipf4bit
                                                                : ipf8bit);
}

// A 24-bit copy of Source reduced by Method (Floyd-Steinberg). Error
// diffusion would speckle a see-through area: its pixels keep the
// transparent colour.
std::unique_ptr<TBitmap> DitheredCopy(TBitmap& Source, TReductionMethod Method, HPALETTE Palette) {
  Source.SetPixelFormat(TPixelFormat::pf24bit);
  std::unique_ptr<TBitmap> reduced = ReduceBitmapColors(Source, Method, dkFloydSteinberg, Palette, 8);
  if (!reduced || reduced->Empty()) throw EInvalidGraphicOperation("Cannot reduce the colours of this image");
  reduced->SetPixelFormat(TPixelFormat::pf24bit);
  if (Source.Transparent && Source.TransparentColor != clDefault) {
    const COLORREF key = ColorToRGB(Source.TransparentColor);
    const uint8_t bgr[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
    for (int32_t y = 0; y < Source.Height(); ++y) {
      const uint8_t* from = Source.ScanLine(y);
      uint8_t* to = reduced->ScanLine(y);
      for (int32_t x = 0; x < Source.Width(); ++x, from += 3, to += 3)
        if (from[0] == bgr[0] && from[1] == bgr[1] && from[2] == bgr[2]) std::copy(bgr, bgr + 3, to);
    }
  }
  return reduced;
}

// A colour the palette lacks would become its nearest entry (a 1-bit
// icon's see-through ground the colour of its picture, an inverted one's
// picture black again): it takes an entry no pixel uses, else one more, in
// a deeper table (Bits) if need be; more than a palette holds empties the
// table (24 bits). Pixels of the colour Masked (an icon's see-through
// ones, whose colour is not kept) need no entry.
void HoldShownColours(TBitmap& Source, std::vector<RGBQUAD>& Table, int& Bits,
                      std::optional<COLORREF> Masked = std::nullopt) {
  Source.SetPixelFormat(TPixelFormat::pf24bit);
  const int32_t w = Source.Width(), h = Source.Height();
  GdiFlush();
  std::map<uint32_t, size_t> entryOf;
  for (size_t i = Table.size(); i-- > 0;) entryOf[RGB(Table[i].rgbRed, Table[i].rgbGreen, Table[i].rgbBlue)] = i;
  std::vector<bool> used(Table.size(), false);
  std::vector<RGBQUAD> missing;
  std::set<uint32_t> seen;
  for (int32_t y = 0; y < h && missing.size() <= 256; ++y) {
    const uint8_t* p = Source.ScanLine(y);
    for (int32_t x = 0; x < w; ++x, p += 3) {
      const uint32_t colour = RGB(p[2], p[1], p[0]);
      if (Masked && colour == *Masked) continue;
      if (const auto e = entryOf.find(colour); e != entryOf.end()) {
        used[e->second] = true;
      } else if (seen.insert(colour).second) {
        missing.push_back({p[0], p[1], p[2], 0});
      }
    }
  }
  size_t spare = 0;
  for (const RGBQUAD& q : missing) {
    while (spare < used.size() && used[spare]) ++spare;
    if (spare < used.size()) {
      Table[spare++] = q;
    } else {
      Table.push_back(q);
    }
  }
  if (Table.size() > 256) Table.clear();
  while (Bits < 8 && (size_t{1} << Bits) < Table.size()) Bits = Bits == 1 ? 4 : 8;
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

std::string TPictureViewer::DefaultExtension() const {
  for (const char* ext : {"jpg", "jpeg", "gif", "ico", "cur"}) {
    std::unique_ptr<TGraphic> g = TPicture::NewGraphicFor(ext);
    if (g && GraphicClass == g->ClassName()) return ext;
  }
  return "bmp";
}

void TPictureViewer::LoadPictureFile(const std::string& FileName) {
  try {
    Load(FileName);
  } catch (Exception& E) {
    // The box says which file, also when the reader's own text (or the
    // memory for the picture) does not.
    if (E.Message.find(FileName) == std::string::npos)
      E.Message = "Cannot show the picture \"" + FileName + "\". " + E.Message;
    throw;
  }
}

void TPictureViewer::Load(const std::string& FileName) {
  // The class registered for the extension, as TPicture picks it, made
  // here so that what the codec says while it reads reaches the user.
  const std::string ext = ExtensionOf(FileName);
  // Outlives the graphic, whose end may still warn.
  std::vector<std::string> said;
  std::unique_ptr<TGraphic> graphic = ext.empty() ? nullptr : TPicture::NewGraphicFor(ext.substr(1));
  if (!graphic) throw EInvalidGraphic("Unknown picture file extension (" + LowerCase(ext) + ")");
  if (auto* gif = dynamic_cast<TGifPicture*>(graphic.get()))
    gif->OnCodecWarning = [&said](TObject*, int, const std::string& Message) {
      if (std::find(said.begin(), said.end(), Message) == said.end()) said.push_back(Message);
    };
  graphic->LoadFromFile(FileName);
  if (graphic->Empty()) throw EInvalidGraphic("Picture file holds no image: " + FileName);
  if (auto* icon = dynamic_cast<TExIconCursor*>(graphic.get()); icon && (icon->Width() <= 0 || icon->Height() <= 0)) {
    // A directory byte of 0 stands for 256 (or more): say how large the
    // image is rather than fail to draw it.
    const TDibHeader h = ImageHeader(icon->Image(icon->CurrentImage()).Data());
    throw EInvalidGraphic("It holds " + std::string(dynamic_cast<TExCursor*>(icon) ? "a cursor" : "an icon") +
                          " image of " + std::to_string(h.Width) + " x " + std::to_string(h.Height / 2) +
                          " pixels, which this viewer does not read.");
  }
  Take(*graphic);
  CurrentFile = FileName;
  SourceFile = FileName;
  for (const std::string& w : said) LoadWarnings += (LoadWarnings.empty() ? "" : "; ") + w;
}

void TPictureViewer::ShowGraphic(TGraphic& Graphic) {
  if (Graphic.Empty()) throw EInvalidGraphic("No image selected..");
  Take(Graphic);
}

void TPictureViewer::ResetState() {
  CurrentFile.clear();
  ThumbnailIndex = -1;
  PixelFormatCode = CodeDevice;
  GraphicClass.clear();
  Palette.clear();
  TransparentColor = clDefault;
  Transparent = false;
  Modified = false;
  LoadWarnings.clear();
  ImageCount = 1;
  ImageNoun = "images";
  SourceFile.clear();
  HasHotSpot = false;
  HotSpotX = HotSpotY = 0;
}

void TPictureViewer::Clear() {
  ResetState();
  FPicture.SetGraphic(nullptr);
}

void TPictureViewer::PictureFromElsewhere() { ResetState(); }

std::string TPictureViewer::KeptText() const {
  if (ImageCount <= 1) return "";
  return "1 of " + std::to_string(ImageCount) + " " + ImageNoun + " saved";
}

std::string TPictureViewer::LossQuestion(const std::string& FileName) const {
  if (ImageCount <= 1 || SourceFile.empty() || !SameText(ExpandFileName(FileName), ExpandFileName(SourceFile)))
    return "";
  return "Only 1 of the " + std::to_string(ImageCount) + " " + ImageNoun + " of \"" + SourceFile +
         "\" can be saved (the one shown): replacing the file loses the other " + std::to_string(ImageCount - 1) +
         ".\r\nReplace it?";
}

void TPictureViewer::Take(TGraphic& Graphic) {
  TGraphic* g = &Graphic;
  int code = CodeDevice;
  std::vector<RGBQUAD> palette;
  TColor transparent = clDefault;
  auto bitmap = std::make_unique<TBitmap>();
  bool transparentPicture = false;
  if (auto* icon = dynamic_cast<TExIconCursor*>(g)) {
    code = icon->PixelFormat();
    if (HPALETTE h = icon->Palette()) palette = ToRgbQuads(PaletteEntriesOf(h));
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
  // What a save cannot keep: the other images and frames.
  int images = 1;
  std::string noun = "images";
  bool hasHotSpot = false;
  uint32_t hotSpot = 0;
  if (auto* icon = dynamic_cast<TExIconCursor*>(g)) {
    images = icon->ImageCount();
    if (dynamic_cast<TExCursor*>(g)) {
      hotSpot = icon->HotSpot();
      hasHotSpot = true;
    }
  } else if (auto* gif = dynamic_cast<TGifPicture*>(g)) {
    int frames = 0;
    for (int i = 0; i < gif->Image().Frames().Count(); ++i)
      if (!gif->Frame(i).Empty()) ++frames;
    images = std::max(frames, 1);
    noun = "frames";
  }
  const std::string graphicClass = g->ClassName();
  FPicture.SetGraphic(std::move(bitmap));
  ResetState();
  PixelFormatCode = code;
  GraphicClass = graphicClass;
  Palette = std::move(palette);
  TransparentColor = transparent;
  Transparent = transparentPicture;
  ImageCount = images;
  ImageNoun = noun;
  HasHotSpot = hasHotSpot;
  HotSpotX = static_cast<int32_t>(hotSpot & 0xFFFF);
  HotSpotY = static_cast<int32_t>(hotSpot >> 16);
}

void TPictureViewer::SaveImageAs(const std::string& FileName) {
  TBitmap& source = Bitmap();
  std::unique_ptr<TGraphic> target = GraphicForExtension(ExtensionOf(FileName));
  if (!target) {
    // No format by that name: the picture's own.
    WriteFileAtomic(FileName, [&](TStream& s) { source.SaveToStream(s); });
  } else {
    if (auto* b = dynamic_cast<TBitmap*>(target.get())) {
      b->Assign(*BitmapForSave());
    } else if (auto* gif = dynamic_cast<TGifPicture*>(target.get())) {
      gif->ReductionMethod = rdOptimizedSystem;
      gif->DitherKind = dkFloydSteinberg;
      gif->Assign(source);
    } else if (auto* icon = dynamic_cast<TExIconCursor*>(target.get())) {
      if (TransparentColor != clDefault) icon->TransparentColor = TransparentColor;
      // The picture's own size where an icon's directory can hold it
      // (stretching changes every pixel); a larger one the system's size.
      if (source.Width() <= MaxIconSide && source.Height() <= MaxIconSide) {
        icon->SetWidth(source.Width());
        icon->SetHeight(source.Height());
      }
      std::unique_ptr<TBitmap> dithered;
      std::vector<RGBQUAD> table;
      TBitmap& shown = PrepareBitmapForSave(dithered, table);
      // See-through where the loaded picture's ground shows, not where a
      // new bitmap (an inverted one) has its bottom-left colour: a save
      // holds what is shown.
      const TColor ownKey = shown.TransparentColor;
      TScopeGuard restoreKey([&] { shown.TransparentColor = ownKey; });
      if (ownKey == clDefault) shown.TransparentColor = TransparentColor;
      int code = PixelFormatCode == CodeDevice ? Code8Bit : PixelFormatCode;
      if (!table.empty()) {
        // The colours on show (an inverted picture's) keep entries of their
        // own rather than going back to the old palette's nearest.
        int bits = BitsOf(code);
        const TColor key = shown.TransparentColor;
        HoldShownColours(shown, table, bits,
                         key == clDefault ? std::nullopt : std::optional<COLORREF>(ColorToRGB(key)));
        code = table.empty() ? Code24Bit : bits == 1 ? Code1Bit : bits == 4 ? Code4Bit : Code8Bit;
      }
      icon->SetPixelFormat(static_cast<TIconPixelFormat>(code));
      if (!table.empty()) {
        TOwnedGdiObject pal(CreatePaletteOf(ToEntries(table)));
        icon->SetPalette(static_cast<HPALETTE>(pal.Get()));
      }
      // The icon maps the (24-bit) colours into its palette itself.
      icon->Assign(shown);
      // A cursor keeps the point it clicks with (an icon has none).
      if (HasHotSpot) {
        const auto within = [](int32_t v, int32_t size) { return static_cast<uint16_t>(std::clamp(v, 0, size - 1)); };
        icon->SetHotSpot(within(HotSpotX, icon->Width()), within(HotSpotY, icon->Height()));
      }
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
  // The picture's own file holds the one picture now.
  if (!SourceFile.empty() && SameText(ExpandFileName(FileName), ExpandFileName(SourceFile))) ImageCount = 1;
}

TBitmap& TPictureViewer::PrepareBitmapForSave(std::unique_ptr<TBitmap>& Owned, std::vector<RGBQUAD>& Table) {
  TBitmap& b = Bitmap();
  Table.clear();
  if (PixelFormatCode < Code1Bit || PixelFormatCode > Code8Bit) return b;
  const size_t colors = size_t{1} << BitsOf(PixelFormatCode);
  Table = Palette;
  if (Table.size() == colors) return b;
  // The colours the depth can hold are picked by dithering, not by the
  // nearest match, which bands.
  TOwnedGdiObject copy;
  HPALETTE palette = SharedPaletteOf(PixelFormatCode);
  if (!Table.empty()) {
    copy.Reset(CreatePaletteOf(ToEntries(Table)));
    palette = static_cast<HPALETTE>(copy.Get());
  } else {
    Table = ToRgbQuads(PaletteEntriesOf(palette));
  }
  Owned = DitheredCopy(b, rdCallerPalette, palette);
  return *Owned;
}

std::unique_ptr<TBitmap> TPictureViewer::BitmapForSave() {
  std::unique_ptr<TBitmap> dithered;
  std::vector<RGBQUAD> table;
  TBitmap& source = PrepareBitmapForSave(dithered, table);
  source.SetPixelFormat(TPixelFormat::pf24bit);
  auto result = std::make_unique<TBitmap>();
  const int32_t w = source.Width(), h = source.Height();
  int bits = BitsOf(PixelFormatCode);
  if (!table.empty()) HoldShownColours(source, table, bits);
  if (table.empty()) {
    // Above 8 bits: a copy in the loaded depth (32 bits; 15 and 16 bits,
    // which bitmaps here do not hold, and a picture of no particular depth
    // keep 24).
    result->Assign(source);
    result->SetPixelFormat(PixelFormatCode == ipf32bit ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
  } else {
    // The indexes are written here: GDI's match moves a colour to a
    // neighbouring entry where the palette holds close ones.
    result->SetPixelFormat(bits == 1 ? TPixelFormat::pf1bit : bits == 4 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit);
    result->SetSize(w, h);
    result->SetPaletteEntries(table);
    GdiFlush();
    TExactColorMap map(ToEntries(table));
    const size_t rowBytes = (static_cast<size_t>(w) * static_cast<size_t>(bits) + 31) / 32 * 4;
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* p = source.ScanLine(y);
      uint8_t* d = result->ScanLine(y);
      std::fill(d, d + rowBytes, uint8_t{0});
      for (int32_t x = 0; x < w; ++x, p += 3) {
        const auto index = static_cast<uint8_t>(map.IndexOf(p[2], p[1], p[0]));
        const int32_t bit = x * bits;
        d[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
      }
    }
  }
  result->Transparent = source.Transparent;
  result->TransparentColor = source.TransparentColor;
  return result;
}

void TPictureViewer::ReduceColors(int Code) {
  TBitmap& b = Bitmap();
  HPALETTE palette = Code == Code4Bit || Code == Code8Bit ? SharedPaletteOf(Code) : nullptr;
  std::unique_ptr<TBitmap> reduced = DitheredCopy(b, palette ? rdCallerPalette : rdGray256, palette);
  for (int32_t y = 0; y < b.Height(); ++y) std::copy_n(reduced->ScanLine(y), 3 * static_cast<size_t>(b.Width()), b.ScanLine(y));
  if (palette) {
    Palette = ToRgbQuads(PaletteEntriesOf(palette));
    PixelFormatCode = Code;
  } else {
    Palette = ToRgbQuads(MakeGrayPalette());
    PixelFormatCode = Code8Bit;
  }
  Modified = true;
  FireEvent(FPicture.OnChange, &FPicture);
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
  if (Horizontal) HotSpotX = w - 1 - HotSpotX;
  if (Vertical) HotSpotY = h - 1 - HotSpotY;
  Modified = true;
  FireEvent(FPicture.OnChange, &FPicture);
}

void TPictureViewer::Rotate(bool Clockwise) {
  TBitmap& b = Bitmap();
  const int32_t w = b.Width(), h = b.Height();
  FPicture.SetGraphic(Clockwise ? RotateBitmapClockwise(b) : RotateBitmapAntiClockwise(b));
  const int32_t x = HotSpotX, y = HotSpotY;
  HotSpotX = Clockwise ? h - 1 - y : y;
  HotSpotY = Clockwise ? x : w - 1 - x;
  Modified = true;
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
