#include "graphics/gif/GifFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "graphics/gif/GifImage.h"
#include "graphics/gif/GifLzw.h"

namespace {

// Moves forward up to Count bytes, never past the end.
void SkipBytes(TStream& Stream, int64_t Count) {
  if (Count <= 0) return;
  int64_t pos = Stream.Position(), size = Stream.Size();
  Stream.Seek(std::min(pos + Count, size), soBeginning);
}

// Data sub-blocks up to a zero length or the end of the stream.
void SkipSubBlocks(TStream& Stream) {
  for (;;) {
    uint8_t n;
    if (Stream.Read(&n, 1) != 1 || n == 0) return;
    SkipBytes(Stream, n);
  }
}

struct TExtensionEntry {
  const TGifExtensionClass* Class;
  uint8_t Label;
};
struct TAppEntry {
  const TGifExtensionClass* Class;
  uint8_t Identifier[11];
};

std::vector<TExtensionEntry>& ExtensionRegistry() {
  static std::vector<TExtensionEntry> list = [] {
    std::vector<TExtensionEntry> l;
    for (const TGifExtensionClass* c : {&TGifTextExtension::ClassInfo, &TGifGraphicControlExtension::ClassInfo,
                                        &TGifCommentExtension::ClassInfo, &TGifApplicationExtension::ClassInfo})
      l.push_back({c, c->Label});
    return l;
  }();
  return list;
}

std::vector<TAppEntry>& AppRegistry() {
  static std::vector<TAppEntry> list = [] {
    std::vector<TAppEntry> l;
    for (const char* id : {"NETSCAPE2.0", "ANIMEXTS1.0"}) {
      TAppEntry e{&TGifLoopExtension::ClassInfo, {}};
      std::memcpy(e.Identifier, id, 11);
      l.push_back(e);
    }
    return l;
  }();
  return list;
}

const TGifExtensionClass* FindSelf(const TGifExtensionClass* Self, TStream&) { return Self; }

const TGifExtensionClass* FindAppSubExtension(const TGifExtensionClass* Self, TStream& Stream) {
  uint8_t size;
  if (Stream.Read(&size, 1) != 1) return nullptr;
  uint8_t id[11];
  if (size == 10) return Stream.Read(id, 10) == 10 ? &TGifUnknownAppExtension::ClassInfo : nullptr;
  if (size != 11 || Stream.Read(id, 11) != 11) return Self;
  const TGifExtensionClass* c = FindAppExtensionClass(id);
  return c ? c : &TGifUnknownAppExtension::ClassInfo;
}

template <class T>
TGifExtension* Make(TGifFrame* Frame) {
  return new T(Frame);
}

}  // namespace

const TGifExtensionClass TGifGraphicControlExtension::ClassInfo = {"TGifGraphicControlExtension", 0xF9,
                                                                     Make<TGifGraphicControlExtension>, FindSelf};
const TGifExtensionClass TGifTextExtension::ClassInfo = {"TGifTextExtension", 0x01, Make<TGifTextExtension>, FindSelf};
const TGifExtensionClass TGifCommentExtension::ClassInfo = {"TGifCommentExtension", 0xFE, Make<TGifCommentExtension>,
                                                            FindSelf};
const TGifExtensionClass TGifApplicationExtension::ClassInfo = {"TGifApplicationExtension", 0xFF,
                                                                Make<TGifApplicationExtension>, FindAppSubExtension};
const TGifExtensionClass TGifUnknownAppExtension::ClassInfo = {"TGifUnknownAppExtension", 0xFF,
                                                               Make<TGifUnknownAppExtension>, FindSelf};
const TGifExtensionClass TGifLoopExtension::ClassInfo = {"TGifLoopExtension", 0xFF, Make<TGifLoopExtension>, FindSelf};

void RegisterExtension(const TGifExtensionClass* Class) { ExtensionRegistry().push_back({Class, Class->Label}); }

void RegisterAppExtension(const char Identifier[11], const TGifExtensionClass* Class) {
  TAppEntry e{Class, {}};
  std::memcpy(e.Identifier, Identifier, 11);
  AppRegistry().push_back(e);
}

const TGifExtensionClass* FindExtensionClass(uint8_t Label) {
  auto& l = ExtensionRegistry();
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (it->Label == Label) return it->Class;
  return nullptr;
}

const TGifExtensionClass* FindAppExtensionClass(const uint8_t Identifier[11]) {
  auto& l = AppRegistry();
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (std::memcmp(it->Identifier, Identifier, 11) == 0) return it->Class;
  return nullptr;
}

const TGifExtensionClass* FindExtension(TStream& Stream) {
  int64_t start = Stream.Position();
  uint8_t label;
  const TGifExtensionClass* c = nullptr;
  if (Stream.Read(&label, 1) == 1) {
    c = FindExtensionClass(label);
    // Each class may refine itself from the bytes that follow; a class that
    // answers itself is final.
    for (int guard = 0; c && guard < 16; ++guard) {
      const TGifExtensionClass* next = c->FindSubExtension(c, Stream);
      if (next == c) break;
      c = next;
    }
  }
  Stream.Seek(start, soBeginning);
  return c;
}

// --- TGifExtension

TGifExtension::TGifExtension(TGifFrame* Frame) : TGifItem(Frame ? Frame->Image() : nullptr), FFrame(Frame) {}

TGifExtension::~TGifExtension() {
  if (FFrame) FFrame->Extensions().Remove(this);
}

void TGifExtension::SaveToStream(TStream& Stream) {
  uint8_t b[2] = {'!', Label()};
  Stream.WriteBuffer(b, 2);
}

void TGifExtension::LoadFromStream(TStream& Stream) {
  uint8_t b[2];
  ReadExact(Stream, b, 2);
  if (b[0] != '!') RaiseGIFError("Invalid extension introducer");
  if (b[1] != Label()) RaiseGIFError("Internal error: Extension Instance does not match Extension Label");
}

// --- Graphic control

TGifGraphicControlExtension::TGifGraphicControlExtension(TGifFrame* Frame) : TGifExtension(Frame) {
  if (Frame && !Frame->GraphicControl()) Frame->SetGraphicControl(this);
}

TGifGraphicControlExtension::~TGifGraphicControlExtension() {
  if (!FFrame) return;
  if (Transparent()) FFrame->SetTransparentFlag(false);
  if (FFrame->GraphicControl() == this) FFrame->SetGraphicControl(nullptr);
}

void TGifGraphicControlExtension::SaveToStream(TStream& Stream) {
  TGifExtension::SaveToStream(Stream);
  Stream.WriteBuffer(FBytes, 6);
}

void TGifGraphicControlExtension::LoadFromStream(TStream& Stream) {
  TGifExtension::LoadFromStream(Stream);
  int64_t got = Stream.Read(FBytes, 6);
  if (got < 6) {
    Warning(1, "Premature end of data");
    return;
  }
  if (Transparent() && FFrame) FFrame->SetTransparentFlag(true);
}

TGifExtension* TGifGraphicControlExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifGraphicControlExtension(Frame);
  std::memcpy(e->FBytes, FBytes, 6);
  if (Transparent() && Frame) Frame->SetTransparentFlag(true);
  return e;
}

void TGifGraphicControlExtension::SetTransparent(bool Value) {
  FBytes[1] = uint8_t(Value ? FBytes[1] | 1 : FBytes[1] & ~1);
  if (FFrame) {
    FFrame->SetTransparentFlag(Value);
    FFrame->FreeBitmap();
  }
}

void TGifGraphicControlExtension::SetUserInput(bool Value) { FBytes[1] = uint8_t(Value ? FBytes[1] | 2 : FBytes[1] & ~2); }

void TGifGraphicControlExtension::SetDisposal(int Value) {
  FBytes[1] = uint8_t((FBytes[1] & 0xE3) | ((Value & 7) << 2));
}

void TGifGraphicControlExtension::SetDelay(int Value) {
  Value = std::clamp(Value, 0, 65535);
  FBytes[2] = uint8_t(Value);
  FBytes[3] = uint8_t(Value >> 8);
}

void TGifGraphicControlExtension::SetTransparentColorIndex(int Index) {
  if (FFrame) {
    int n = FFrame->EffectiveColorMap().Count();
    if (n > 0 && (Index < 0 || Index >= n)) {
      Warning(1, "Invalid color index");
      Index = 0;
    }
  }
  FBytes[4] = uint8_t(Index);
  if (FFrame) FFrame->FreeBitmap();
}

// --- Plain text and comment

TGifTextExtension::TGifTextExtension(TGifFrame* Frame) : TGifExtension(Frame) {}

void TGifTextExtension::SaveToStream(TStream& Stream) {
  TGifExtension::SaveToStream(Stream);
  Stream.WriteBuffer(Record, 13);
  WriteSubBlockStrings(Stream, Text);
}

void TGifTextExtension::LoadFromStream(TStream& Stream) {
  TGifExtension::LoadFromStream(Stream);
  ReadExact(Stream, Record, 13);
  ReadSubBlockStrings(Stream, Text);
}

TGifExtension* TGifTextExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifTextExtension(Frame);
  std::memcpy(e->Record, Record, 13);
  e->Text = Text;
  return e;
}

void TGifCommentExtension::SaveToStream(TStream& Stream) {
  TGifExtension::SaveToStream(Stream);
  WriteSubBlockStrings(Stream, Text);
}

void TGifCommentExtension::LoadFromStream(TStream& Stream) {
  TGifExtension::LoadFromStream(Stream);
  ReadSubBlockStrings(Stream, Text);
}

TGifExtension* TGifCommentExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifCommentExtension(Frame);
  e->Text = Text;
  return e;
}

// --- Application extensions

void TGifApplicationExtension::SaveToStream(TStream& Stream) {
  TGifExtension::SaveToStream(Stream);
  WriteByte(Stream, 11);
  Stream.WriteBuffer(Identifier, 11);
  SaveData(Stream);
}

void TGifApplicationExtension::LoadFromStream(TStream& Stream) {
  TGifExtension::LoadFromStream(Stream);
  uint8_t size = ReadByte(Stream);
  if (size < 11 && size != 10) RaiseGIFError("Unsupported Application Extension block size");
  std::memset(Identifier, 0, 11);
  ReadExact(Stream, Identifier, size == 10 ? 10 : 11);
  if (size > 11) SkipBytes(Stream, size - 11);
  LoadData(Stream);
}

// Only a known class can read or write its data.
void TGifApplicationExtension::SaveData(TStream&) { RaiseGIFError("Unsupported Application Extension block size"); }
void TGifApplicationExtension::LoadData(TStream&) { RaiseGIFError("Unsupported Application Extension block size"); }

TGifExtension* TGifApplicationExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifApplicationExtension(Frame);
  std::memcpy(e->Identifier, Identifier, 11);
  return e;
}

TGifExtension* TGifUnknownAppExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifUnknownAppExtension(Frame);
  std::memcpy(e->Identifier, Identifier, 11);
  e->Blocks = Blocks;
  return e;
}

void TGifUnknownAppExtension::LoadData(TStream& Stream) {
  Blocks.clear();
  for (;;) {
    uint8_t n;
    if (Stream.Read(&n, 1) != 1 || n == 0) return;
    std::vector<uint8_t> block(n, 0);
    ReadExact(Stream, block.data(), n);
    Blocks.push_back(std::move(block));
  }
}

void TGifUnknownAppExtension::SaveData(TStream& Stream) {
  for (const auto& b : Blocks) {
    WriteByte(Stream, uint8_t(b.size()));
    Stream.WriteBuffer(b.data(), int64_t(b.size()));
  }
  WriteByte(Stream, 0);
}

TGifLoopExtension::TGifLoopExtension(TGifFrame* Frame) : TGifApplicationExtension(Frame) {
  std::memcpy(Identifier, "NETSCAPE2.0", 11);
}

TGifExtension* TGifLoopExtension::Clone(TGifFrame* Frame) const {
  auto* e = new TGifLoopExtension(Frame);
  std::memcpy(e->Identifier, Identifier, 11);
  e->LoopCount = LoopCount;
  e->BufferSize = BufferSize;
  return e;
}

void TGifLoopExtension::LoadData(TStream& Stream) {
  for (;;) {
    uint8_t size;
    if (Stream.Read(&size, 1) != 1 || size == 0) return;
    uint8_t id = ReadByte(Stream);
    switch (id & 7) {
      case 1: {
        if (size < 3) RaiseGIFError("Invalid GIF data");
        uint8_t b[2];
        ReadExact(Stream, b, 2);
        LoopCount = uint16_t(b[0] | (b[1] << 8));
        SkipBytes(Stream, size - 3);
        break;
      }
      case 2: {
        if (size < 5) RaiseGIFError("Invalid GIF data");
        uint8_t b[4];
        ReadExact(Stream, b, 4);
        BufferSize = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        SkipBytes(Stream, size - 5);
        break;
      }
      default:
        SkipBytes(Stream, size - 1);
    }
  }
}

void TGifLoopExtension::SaveData(TStream& Stream) {
  uint8_t b[5] = {3, 1, uint8_t(LoopCount), uint8_t(LoopCount >> 8)};
  Stream.WriteBuffer(b, 4);
  if (BufferSize != 0) {
    uint8_t s[6] = {5, 2, uint8_t(BufferSize), uint8_t(BufferSize >> 8), uint8_t(BufferSize >> 16),
                    uint8_t(BufferSize >> 24)};
    Stream.WriteBuffer(s, 6);
  }
  WriteByte(Stream, 0);
}

// --- TGifExtensionList

TGifExtensionList::TGifExtensionList(TGifFrame* Frame)
    : TGifList(Frame ? Frame->Image() : nullptr), FFrame(Frame) {}

TGifExtensionList::~TGifExtensionList() { Clear(); }

void TGifExtensionList::LoadFromStream(TStream& Stream) {
  for (;;) {
    uint8_t b;
    if (Stream.Read(&b, 1) != 1) return;
    if (b == ',' || b == ';') {
      Stream.Seek(-1, soCurrent);
      return;
    }
    if (b != '!') {
      Warning(1, "Invalid extension introducer");
      Stream.Seek(-1, soCurrent);
      return;
    }
    const TGifExtensionClass* c = FindExtension(Stream);
    if (!c) {
      uint8_t label;
      if (Stream.Read(&label, 1) != 1) return;
      Warning(1, "Unknown extension type");
      SkipSubBlocks(Stream);
      continue;
    }
    Stream.Seek(-1, soCurrent);
    std::unique_ptr<TGifExtension> e(c->Create(FFrame));
    e->LoadFromStream(Stream);
    Add(e.release());
  }
}

// --- TGifFrame

void TGifFrame::TFree::operator()(uint8_t* p) const { std::free(p); }

TGifFrame::TGifFrame(TGifImage* Image) : TGifItem(Image), FColorMap(this), FExtensions(this) {}

TGifFrame::~TGifFrame() {
  if (FImage) FImage->Frames().Remove(this);
  Clear();
}

void TGifFrame::Clear() {
  FExtensions.Clear();
  FColorMap.Clear();
  FreeData();
  SetWord(7, 0);
  SetWord(5, 0);
  FTransparent = false;
  FGraphicControl = nullptr;
  FreeBitmap();
}

bool TGifFrame::Empty() const { return !FData || FDataSize == 0 || Width() == 0 || Height() == 0; }

void TGifFrame::FreeData() {
  FData.reset();
  FDataSize = 0;
}

void TGifFrame::AllocateData() {
  FreeData();
  int64_t size = int64_t(Width()) * Height();
  if (size == 0) return;
  CheckGifPictureSize(Width(), Height());
  // A failed allocation is an error of the picture, never a crash.
  auto* p = static_cast<uint8_t*>(std::calloc(size_t(size), 1));
  if (!p) RaiseGIFError("Out of memory");
  FData.reset(p);
  FDataSize = size;
}

void TGifFrame::EnsureData() {
  if (!FData) AllocateData();
  if (FDataSize == 0) RaiseGIFError("Image is empty");
}

int TGifFrame::Bound(int Index) const {
  switch (Index) {
    case 1:
      return Left();
    case 2:
      return Top();
    case 3:
      return Width();
    case 4:
      return Height();
    default:
      return 0;
  }
}

void TGifFrame::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ALeft = std::clamp(ALeft, 0, 65535);
  ATop = std::clamp(ATop, 0, 65535);
  AWidth = std::clamp(AWidth, 0, 65535);
  AHeight = std::clamp(AHeight, 0, 65535);
  // Frame and the screen it would grow are checked before anything
  // changes: a refused frame leaves the image as it was.
  CheckGifPictureSize(AWidth, AHeight);
  if (FImage)
    CheckGifPictureSize(std::max(FImage->Width(), std::min(ALeft + AWidth, 65535)),
                        std::max(FImage->Height(), std::min(ATop + AHeight, 65535)));
  bool resized = AWidth != Width() || AHeight != Height();
  SetWord(1, ALeft);
  SetWord(3, ATop);
  SetWord(5, AWidth);
  SetWord(7, AHeight);
  if (resized) {
    FreeBitmap();
    AllocateData();
  }
  if (!FImage) return;
  TGifHeader& h = FImage->Header();
  bool warned = false;
  if (ALeft + AWidth > h.Width()) {
    if (h.Width() > 0) {
      Warning(1, "Image width too small for contained frames");
      warned = true;
    }
    // The screen cannot describe more than 16 bits.
    h.SetWidth(std::min(ALeft + AWidth, 65535));
  }
  if (ATop + AHeight > h.Height()) {
    if (h.Height() > 0) {
      Warning(1, "Image height too small for contained frames");
      warned = true;
    }
    h.SetHeight(std::min(ATop + AHeight, 65535));
  }
  if (warned) Warning(1, "Image exceeds Logical Screen size");
}

void TGifFrame::SetInterlaced(bool Value) {
  FDescriptor[9] = uint8_t(Value ? FDescriptor[9] | 0x40 : FDescriptor[9] & ~0x40);
}

TGifColorMap& TGifFrame::EffectiveColorMap() {
  if (FColorMap.Count() > 0) return FColorMap;
  if (FImage && FImage->GlobalColorMap().Count() > 0) return FImage->GlobalColorMap();
  return FColorMap;
}

int TGifFrame::TransparentIndex() const {
  return FTransparent && FGraphicControl ? FGraphicControl->TransparentColorIndex() : -1;
}

TGifGraphicControlExtension& TGifFrame::EnsureGraphicControl() {
  if (!FGraphicControl) {
    auto* e = new TGifGraphicControlExtension(this);
    FExtensions.Add(e);
    FGraphicControl = e;
  }
  return *FGraphicControl;
}

uint8_t TGifFrame::Pixels(int x, int y) const {
  if (x < 0 || x >= Width() || y < 0 || y >= Height() || !FData) RaiseGIFError("Invalid pixel coordinates");
  return FData[int64_t(y) * Width() + x];
}

void TGifFrame::SetPixel(int x, int y, uint8_t Value) {
  uint8_t* row = Scanline(y);
  if (x < 0 || x >= Width()) RaiseGIFError("Invalid pixel coordinates");
  row[x] = Value;
  FreeBitmap();
}

uint8_t* TGifFrame::Scanline(int y) {
  EnsureData();
  if (y < 0 || y >= Height()) RaiseGIFError("Invalid pixel coordinates");
  return FData.get() + int64_t(y) * Width();
}

void TGifFrame::Assign(const TPersistent& Source) {
  auto* f = dynamic_cast<const TGifFrame*>(&Source);
  if (!f) {
    TGifItem::Assign(Source);
    return;
  }
  if (f == this) return;
  Clear();
  std::memcpy(FDescriptor, f->FDescriptor, 10);
  SetWord(5, 0);
  SetWord(7, 0);
  SetBounds(f->Left(), f->Top(), f->Width(), f->Height());
  if (f->FData && FData) std::memcpy(FData.get(), f->FData.get(), size_t(FDataSize));
  FColorMap.Assign(f->FColorMap);
  for (int i = 0; i < f->FExtensions.Count(); ++i) FExtensions.Add(f->FExtensions.Extensions(i)->Clone(this));
  FTransparent = f->FTransparent;
}

int TGifFrame::Version() const {
  if (FColorMap.Sorted()) return gv89a;
  int v = TGifItem::Version();
  for (int i = 0; i < FExtensions.Count(); ++i) v = std::max(v, FExtensions.Extensions(i)->Version());
  return v;
}

void TGifFrame::LoadFromStream(TStream& Stream) {
  Clear();
  FExtensions.LoadFromStream(Stream);
  uint8_t b;
  if (Stream.Read(&b, 1) != 1) return;
  Stream.Seek(-1, soCurrent);
  // Only an image separator starts a descriptor; anything else is left to
  // the frame list.
  if (b != ',') return;
  uint8_t d[10];
  ReadExact(Stream, d, 10);
  std::memcpy(FDescriptor, d, 10);
  SetWord(5, 0);
  SetWord(7, 0);
  int w = d[5] | (d[6] << 8), h = d[7] | (d[8] << 8);
  if (w == 0 || h == 0) {
    w = FImage ? FImage->Width() : 0;
    h = FImage ? FImage->Height() : 0;
    Warning(1, "Image exceeds Logical Screen size");
  }
  SetBounds(d[1] | (d[2] << 8), d[3] | (d[4] << 8), w, h);
  if (FDescriptor[9] & 0x80) FColorMap.LoadFromStream(Stream, 2 << (FDescriptor[9] & 7));
  if (Empty()) {
    // Nothing to hold the pixels: read past them.
    DecodeLZW(Stream, nullptr, 0, 0, false, 0, nullptr);
  } else {
    DecodeFrameData(*this, Stream, true);  // SetBounds made a zeroed buffer
  }
  if (FImage && FImage->RenderOnLoad && FImage->OnFrameLoaded) FImage->OnFrameLoaded(*this);
}

void TGifFrame::SaveToStream(TStream& Stream) {
  FExtensions.SaveToStream(Stream);
  if (Empty()) return;
  uint8_t& packed = FDescriptor[9];
  if (FColorMap.Count() == 0)
    packed &= 0x58;
  else
    packed = uint8_t((DepthCode() & 7) | 0x80 | (FColorMap.Sorted() ? 0x20 : 0));
  Stream.WriteBuffer(FDescriptor, 10);
  FColorMap.SaveToStream(Stream);
  // The rows go in the order the written descriptor announces.
  EncodeFrameData(*this, Stream, packed & 0x40);
}

void TGifFrame::TrimTransparentBorder() {
  if (!FTransparent || Empty()) return;
  const int w = Width(), h = Height();
  const int t = TransparentIndex();
  const uint8_t* p = FData.get();
  int left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = p + int64_t(y) * w;
    for (int x = 0; x < left; ++x)
      if (row[x] != t) {
        left = x;
        break;
      }
    for (int x = w - 1; x > right; --x)
      if (row[x] != t) {
        right = x;
        break;
      }
  }
  if (right < 0) {
    Clear();
    return;
  }
  auto rowUsed = [&](int y) {
    const uint8_t* row = p + int64_t(y) * w;
    for (int x = left; x <= right; ++x)
      if (row[x] != t) return true;
    return false;
  };
  int top = 0;
  while (!rowUsed(top)) ++top;
  int bottom = h - 1;
  while (!rowUsed(bottom)) --bottom;
  const int nw = right - left + 1, nh = bottom - top + 1;
  if (nw == w && nh == h) return;
  std::vector<uint8_t> inner(size_t(nw) * nh);
  for (int y = 0; y < nh; ++y) std::memcpy(&inner[size_t(y) * nw], p + int64_t(top + y) * w + left, size_t(nw));
  SetBounds(Left() + left, Top() + top, nw, nh);
  std::memcpy(FData.get(), inner.data(), inner.size());
  FreeBitmap();
}

void TGifFrame::MaskUnchangedPixels(TGifFrame& Previous) {
  if (Empty() || Previous.Empty()) return;
  if (Previous.GraphicControl() && Previous.GraphicControl()->Disposal() >= dmBackground &&
      Previous.GraphicControl()->Disposal() <= dmPrevious)
    return;
  TRect a = BoundsRect(), b = Previous.BoundsRect();
  int l = std::max(a.Left, b.Left), t = std::max(a.Top, b.Top);
  int r = std::min(a.Right, b.Right), bo = std::min(a.Bottom, b.Bottom);
  if (l >= r || t >= bo) return;

  TGifColorMap& map = EffectiveColorMap();
  TGifColorMap& prevMap = Previous.EffectiveColorMap();
  int transparent = TransparentIndex();
  bool chose = false;
  const int prevT = Previous.TransparentIndex();
  auto choose = [&]() -> bool {
    if (map.Count() < 1 || map.Count() > 255) return false;
    if (FColorMap.Count() == 0 && FImage) {
      TGifFrameList& frames = FImage->Frames();
      for (int i = 0; i < frames.Count(); ++i) {
        TGifFrame* f = frames[i];
        if (f != this && f->Transparent() && f->ColorMap().Count() == 0 && f->TransparentIndex() >= 0) {
          transparent = f->TransparentIndex();
          return chose = true;
        }
      }
    }
    transparent = map.AppendColor(0);
    return chose = true;
  };
  for (int y = t; y < bo; ++y) {
    uint8_t* row = FData.get() + int64_t(y - a.Top) * Width();
    const uint8_t* prow = Previous.Data() + int64_t(y - b.Top) * Previous.Width();
    for (int x = l; x < r; ++x) {
      uint8_t& c = row[x - a.Left];
      uint8_t pc = prow[x - b.Left];
      if (c == transparent || pc == prevT) continue;
      bool same = (&map == &prevMap && c == pc);
      if (!same && c < map.Count() && pc < prevMap.Count()) {
        const TGifRGB &e1 = map[c], &e2 = prevMap[pc];
        same = e1.Red == e2.Red && e1.Green == e2.Green && e1.Blue == e2.Blue;
      }
      if (!same) continue;
      if (transparent < 0 && !choose()) return;
      c = uint8_t(transparent);
    }
  }
  if (chose && !FTransparent) {
    TGifGraphicControlExtension& g = EnsureGraphicControl();
    g.SetTransparentColorIndex(transparent);
    g.SetTransparent(true);
  }
  FreeBitmap();
}

void TGifFrame::ApplyTransparencyMask(const uint8_t* Mask) {
  if (Empty() || !Mask) return;
  FColorMap.SortByUse();
  int n = FColorMap.Count();
  if (n < 1 || n > 255) return;
  int index = FColorMap.AppendColor(0);
  bool any = false;
  for (int64_t i = 0; i < FDataSize; ++i)
    if (Mask[i]) {
      FData[i] = uint8_t(index);
      any = true;
    }
  if (!any) {
    FColorMap.RemoveColor(index);
    return;
  }
  TGifGraphicControlExtension& g = EnsureGraphicControl();
  g.SetTransparentColorIndex(index);
  g.SetTransparent(true);
  FreeBitmap();
}

// --- TGifFrameList, TGifTrailer

void TGifFrameList::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size();
  auto skipZeros = [&](uint8_t& b) {
    do
      if (Stream.Read(&b, 1) != 1) return false;
    while (b == 0);
    return true;
  };
  uint8_t b;
  if (!skipZeros(b)) return;
  while (b != ';') {
    Stream.Seek(-1, soCurrent);
    if (b != '!' && b != ',') {
      Warning(1, "Unknown GIF block type");
      return;
    }
    int64_t start = Stream.Position();
    auto owned = std::make_unique<TGifFrame>(FImage);
    owned->LoadFromStream(Stream);
    TGifFrame* frame = owned.release();
    Add(frame);
    int64_t pos = Stream.Position();
    if (FImage)
      FImage->Progress(1, size > 0 ? int(pos * 100 / size) : 0, FImage->RenderOnLoad, "Loading...");
    if (pos == start) return;  // nothing read: never loop in place
    if (!skipZeros(b)) return;
  }
  Stream.Seek(-1, soCurrent);
}

void TGifFrameList::SaveToStream(TStream& Stream) {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    Frames(i)->SaveToStream(Stream);
    if (FImage) FImage->Progress(1, (i + 1) * 100 / n, false, "Saving...");
  }
}

void TGifTrailer::SaveToStream(TStream& Stream) { WriteByte(Stream, ';'); }

void TGifTrailer::LoadFromStream(TStream& Stream) {
  uint8_t b;
  if (Stream.Read(&b, 1) == 1 && b != ';') Warning(1, "Invalid Image trailer");
}
