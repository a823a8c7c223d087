#include "graphics/gif/GifTypes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "graphics/gif/GifFrame.h"
#include "graphics/gif/GifImage.h"
#include "rtl/PictureLimit.h"

void RaiseGIFError(const std::string& Message) { throw EGifError(Message); }

void ReadExact(TStream& Stream, void* Buffer, int64_t Count) {
  if (Count <= 0) return;
  if (Stream.Read(Buffer, Count) != Count) RaiseGIFError("Premature end of data");
}

uint8_t ReadByte(TStream& Stream) {
  uint8_t b;
  ReadExact(Stream, &b, 1);
  return b;
}

void WriteByte(TStream& Stream, uint8_t Value) { Stream.WriteBuffer(&Value, 1); }

void WriteSubBlockStrings(TStream& Stream, const std::vector<std::string>& Strings) {
  for (const std::string& s : Strings) {
    size_t pos = 0;
    while (pos < s.size()) {
      size_t n = std::min<size_t>(255, s.size() - pos);
      WriteByte(Stream, static_cast<uint8_t>(n));
      Stream.WriteBuffer(s.data() + pos, static_cast<int64_t>(n));
      pos += n;
    }
  }
  WriteByte(Stream, 0);
}

void ReadSubBlockStrings(TStream& Stream, std::vector<std::string>& Strings) {
  Strings.clear();
  for (;;) {
    uint8_t n;
    if (Stream.Read(&n, 1) != 1 || n == 0) return;
    std::string s(n, '\0');
    ReadExact(Stream, s.data(), n);
    Strings.push_back(std::move(s));
  }
}

int BitsForColorCount(int n) {
  if (n <= 0) return 0;
  int b = 1;
  while ((1 << b) < n) ++b;
  return b;
}

void CheckGifPictureSize(int64_t Width, int64_t Height) {
  if (!PictureSizeAllowed(Width, Height)) RaiseGIFError(PictureTooLargeText(Width, Height));
}

// --- TGifItem, TGifList

void TGifItem::Warning(int Severity, const std::string& Message) {
  if (FImage) FImage->Warning(this, Severity, Message);
}

void TGifItem::SaveToFile(const std::string& FileName) {
  TFileStream s(FileName, fmCreate);
  SaveToStream(s);
}

void TGifItem::LoadFromFile(const std::string& FileName) {
  TFileStream s(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(s);
}

void TGifList::Warning(int Severity, const std::string& Message) {
  if (FImage) FImage->Warning(this, Severity, Message);
}

void TGifList::SaveToStream(TStream& Stream) {
  for (TGifItem* i : FItems) i->SaveToStream(Stream);
}

TGifItem* TGifList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[Index];
}

int TGifList::Add(TGifItem* Item) {
  FItems.push_back(Item);
  return Count() - 1;
}

void TGifList::Insert(int Index, TGifItem* Item) {
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item);
}

void TGifList::Delete(int Index) {
  TGifItem* item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  delete item;  // its Remove finds nothing now
}

void TGifList::Remove(TGifItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it != FItems.end()) FItems.erase(it);
}

int TGifList::IndexOf(const TGifItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TGifList::Clear() {
  while (!FItems.empty()) Delete(0);
}

// --- TGifColorMap

void TGifColorMap::Clear() {
  FEntries.clear();
  FEntries.shrink_to_fit();
  FCount = 0;
  FCapacity = 0;
  FSorted = false;
}

void TGifColorMap::EnsureCapacity(int n) {
  if (n < FCapacity) return;
  int cap = n <= 16 ? 16 : std::min(256, (n + 31) / 32 * 32);
  FCapacity = cap;
  FEntries.resize(cap, TGifRGB{0, 0, 0});
}

void TGifColorMap::SaveToStream(TStream& Stream) const {
  if (FCount == 0) return;
  int total = 1 << BitsPerPixel();
  std::vector<uint8_t> bytes(static_cast<size_t>(total) * 3, 0);
  std::memcpy(bytes.data(), FEntries.data(), static_cast<size_t>(FCount) * 3);
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TGifColorMap::LoadFromStream(TStream& Stream, int n) {
  Clear();
  EnsureCapacity(n);
  ReadExact(Stream, FEntries.data(), static_cast<int64_t>(n) * 3);
  FCount = n;
}

int TGifColorMap::IndexOfColor(uint32_t Color) const {
  TGifRGB c{uint8_t(Color), uint8_t(Color >> 8), uint8_t(Color >> 16)};
  auto same = [&](int i) {
    return FEntries[i].Red == c.Red && FEntries[i].Green == c.Green && FEntries[i].Blue == c.Blue;
  };
  if (FSorted) {
    for (int i = 0; i < FCount; ++i)
      if (same(i)) return i;
  } else {
    for (int i = FCount - 1; i >= 0; --i)
      if (same(i)) return i;
  }
  return -1;
}

int TGifColorMap::AppendColor(uint32_t Color) {
  if (FCount >= 256) RaiseGIFError("Color table overflow");
  EnsureCapacity(FCount + 1);
  FEntries[FCount] = TGifRGB{uint8_t(Color), uint8_t(Color >> 8), uint8_t(Color >> 16)};
  int index = FCount++;
  FSorted = false;
  NotifyChanged();
  return index;
}

int TGifColorMap::AddOrFindColor(uint32_t Color) {
  int i = IndexOfColor(Color);
  return i >= 0 ? i : AppendColor(Color);
}

void TGifColorMap::RemoveColor(int Index) {
  if (Index < 0 || Index >= FCount) RaiseGIFError("Invalid color index");
  std::copy(FEntries.begin() + Index + 1, FEntries.begin() + FCount, FEntries.begin() + Index);
  --FCount;
  FSorted = false;
  NotifyChanged();
}

uint32_t TGifColorMap::ColorAt(int Index) {
  if (Index < 0 || Index >= FCount) {
    Warning(1, "Invalid color index");
    if (FCount == 0) RaiseGIFError("Color table is empty");
    Index = 0;
  }
  const TGifRGB& e = FEntries[Index];
  return GifColor(e.Red, e.Green, e.Blue);
}

void TGifColorMap::FillFromRGBQuads(const uint8_t* Quads, int n) {
  Clear();
  if (n <= 0) return;
  n = std::min(n, 256);
  EnsureCapacity(n);
  for (int i = 0; i < n; ++i) FEntries[i] = TGifRGB{Quads[i * 4 + 2], Quads[i * 4 + 1], Quads[i * 4]};
  FCount = n;
  NotifyChanged();
}

void TGifColorMap::Assign(const TPersistent& Source) {
  if (auto* map = dynamic_cast<const TGifColorMap*>(&Source)) {
    if (map == this) return;
    FCapacity = map->FCapacity;
    FCount = map->FCount;
    FSorted = map->FSorted;
    FEntries = map->FEntries;
    NotifyChanged();
    return;
  }
  TPersistent::Assign(Source);
}

bool TGifColorMap::SortByUseCommon() {
  if (FCount < 2) return false;
  FSorted = true;
  std::vector<int64_t> uses(256, 0);
  CountUses(uses);
  struct TPair {
    int64_t Uses;
    int Index;
  };
  std::vector<TPair> pairs(FCount);
  for (int i = 0; i < FCount; ++i) pairs[i] = {uses[i], i};
  std::stable_sort(pairs.begin(), pairs.end(), [](const TPair& a, const TPair& b) { return a.Uses > b.Uses; });
  bool same = true;
  for (int i = 0; i < FCount; ++i) same = same && pairs[i].Index == i;
  if (same) return true;
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = uint8_t(i);
  for (int i = 0; i < FCount; ++i) table[pairs[i].Index] = uint8_t(i);
  RemapPixels(table);
  std::vector<TGifRGB> old(FEntries.begin(), FEntries.begin() + FCount);
  int newCount = FCount;
  for (int i = 0; i < FCount; ++i) {
    FEntries[i] = old[pairs[i].Index];
    if (pairs[i].Uses == 0 && newCount == FCount) newCount = i;
  }
  FCount = newCount;
  NotifyChanged();
  return true;
}

// --- Global and local maps

TGifGlobalColorMap::~TGifGlobalColorMap() = default;

void TGifGlobalColorMap::Warning(int Severity, const std::string& Message) {
  if (FHeader && FHeader->Image()) FHeader->Image()->Warning(this, Severity, Message);
}

template <class F>
static void ForFramesOf(TGifHeader* Header, TGifColorMap* Map, F f) {
  if (!Header || !Header->Image()) return;
  TGifFrameList& frames = Header->Image()->Frames();
  for (int i = 0; i < frames.Count(); ++i)
    if (&frames[i]->EffectiveColorMap() == Map) f(*frames[i]);
}

static void CountFrameUses(TGifFrame& Frame, int Colors, std::vector<int64_t>& Histogram) {
  const uint8_t* p = Frame.Data();
  if (!p) return;
  int64_t counts[256] = {};
  for (int64_t i = 0, n = Frame.DataSize(); i < n; ++i) ++counts[p[i]];
  for (int i = 0; i < Colors && i < 256; ++i) Histogram[i] += counts[i];
}

static void RemapFrame(TGifFrame& Frame, const uint8_t Table[256]) {
  if (uint8_t* p = Frame.Data())
    for (int64_t i = 0, n = Frame.DataSize(); i < n; ++i) p[i] = Table[p[i]];
  if (Frame.Transparent() && Frame.GraphicControl()) Frame.GraphicControl()->RemapTransparentColorIndex(Table);
  Frame.FreeBitmap();
}

void TGifGlobalColorMap::CountUses(std::vector<int64_t>& Histogram) {
  ForFramesOf(FHeader, this, [&](TGifFrame& f) { CountFrameUses(f, FCount, Histogram); });
}

void TGifGlobalColorMap::RemapPixels(const uint8_t Table[256]) {
  ForFramesOf(FHeader, this, [&](TGifFrame& f) { RemapFrame(f, Table); });
}

bool TGifGlobalColorMap::SortByUse() {
  if (!FHeader || !FHeader->Image() || FHeader->Image()->Frames().Count() == 0) return false;
  return SortByUseCommon();
}

void TGifGlobalColorMap::NotifyChanged() {
  if (FHeader && FHeader->Image() && FHeader->Image()->OnPaletteChanged) FHeader->Image()->OnPaletteChanged();
}

TGifLocalColorMap::~TGifLocalColorMap() = default;

void TGifLocalColorMap::Warning(int Severity, const std::string& Message) {
  if (FFrame && FFrame->Image()) FFrame->Image()->Warning(this, Severity, Message);
}

void TGifLocalColorMap::CountUses(std::vector<int64_t>& Histogram) {
  if (FFrame) CountFrameUses(*FFrame, FCount, Histogram);
}

void TGifLocalColorMap::RemapPixels(const uint8_t Table[256]) {
  if (FFrame) RemapFrame(*FFrame, Table);
}

void TGifLocalColorMap::NotifyChanged() {
  if (FFrame) FFrame->FreePalette();
}

// --- TGifHeader

TGifHeader::TGifHeader(TGifImage* Image) : TGifItem(Image), FColorMap(this) { Clear(); }

TGifHeader::~TGifHeader() = default;

void TGifHeader::Clear() {
  FColorMap.Clear();
  std::memset(FScreen.Bytes, 0, sizeof FScreen.Bytes);
}

void TGifHeader::Assign(const TPersistent& Source) {
  if (auto* h = dynamic_cast<const TGifHeader*>(&Source)) {
    if (h == this) return;
    FColorMap.Assign(h->FColorMap);
    FScreen = h->FScreen;
    return;
  }
  if (auto* map = dynamic_cast<const TGifColorMap*>(&Source)) {
    Clear();
    FColorMap.Assign(*map);
    return;
  }
  TGifItem::Assign(Source);
}

int TGifHeader::Version() const { return FColorMap.Sorted() || AspectRatio() != 0 ? gv89a : gv87a; }

void TGifHeader::SetWidth(int Value) {
  FScreen.Bytes[0] = uint8_t(Value);
  FScreen.Bytes[1] = uint8_t(Value >> 8);
}

void TGifHeader::SetHeight(int Value) {
  FScreen.Bytes[2] = uint8_t(Value);
  FScreen.Bytes[3] = uint8_t(Value >> 8);
}

void TGifHeader::PackFlags() {
  uint8_t flags = 0;
  if (FColorMap.Count() > 0) flags = FColorMap.Sorted() ? 0x88 : 0x80;
  int resolution = FImage ? FImage->ColorResolution() : ColorResolution();
  flags |= uint8_t(std::clamp(resolution, 0, 7) << 4);
  int size = FColorMap.Count() > 0 ? FColorMap.BitsPerPixel() - 1 : (FImage ? FImage->BitsPerPixel() : 0) - 1;
  flags |= uint8_t(std::clamp(size, 0, 7));
  FScreen.Bytes[4] = flags;
}

void TGifHeader::SaveToStream(TStream& Stream) {
  int version = FImage ? FImage->Version() : Version();
  if (version != gv87a && version != gv89a) RaiseGIFError("Unsupported GIF version");
  Stream.WriteBuffer(version == gv89a ? "GIF89a" : "GIF87a", 6);
  PackFlags();
  Stream.WriteBuffer(FScreen.Bytes, 7);
  if (FScreen.Bytes[4] & 0x80) FColorMap.SaveToStream(Stream);
}

static bool IsGifSignature(const uint8_t* b) {
  return std::toupper(b[0]) == 'G' && std::toupper(b[1]) == 'I' && std::toupper(b[2]) == 'F';
}

void TGifHeader::LoadFromStream(TStream& Stream) {
  int64_t start = Stream.Position();
  uint8_t sig[6];
  ReadExact(Stream, sig, 6);
  if (!IsGifSignature(sig)) {
    // Some writers put 4 bytes in front of the signature.
    Stream.Seek(start + 4, soBeginning);
    ReadExact(Stream, sig, 6);
    if (!IsGifSignature(sig)) RaiseGIFError("Invalid GIF signature");
  }
  uint8_t screen[7];
  ReadExact(Stream, screen, 7);
  // Refused before it is kept: whoever draws the image makes a bitmap of
  // the screen's size.
  CheckGifPictureSize(screen[0] | (screen[1] << 8), screen[2] | (screen[3] << 8));
  std::memcpy(FScreen.Bytes, screen, 7);
  if (FScreen.Bytes[4] & 0x80) {
    int n = 2 << (FScreen.Bytes[4] & 7);
    FColorMap.LoadFromStream(Stream, n);
  } else {
    FColorMap.Clear();
  }
}
