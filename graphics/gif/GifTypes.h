// GIF codec foundation: errors, stream helpers, the item and list bases,
// colour maps and the header (signature and logical screen descriptor).
// Portable: no windows.h; the picture class wraps these on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Object.h"
#include "rtl/Streams.h"

class TGifImage;
class TGifFrame;
class TGifHeader;

PRBW_EXCEPTION(EGifError, EInvalidGraphic);

[[noreturn]] void RaiseGIFError(const std::string& Message);

// Exactly Count bytes or "Premature end of data".
void ReadExact(TStream& Stream, void* Buffer, int64_t Count);
uint8_t ReadByte(TStream& Stream);
void WriteByte(TStream& Stream, uint8_t Value);
// Each string as data sub-blocks (255 bytes at most each), one terminator
// after all of them.
void WriteSubBlockStrings(TStream& Stream, const std::vector<std::string>& Strings);
// One string per non-empty sub-block, up to a zero length or the stream's end.
void ReadSubBlockStrings(TStream& Stream, std::vector<std::string>& Strings);
// 0 for 0; 1 for 1 and 2; else the smallest b with 2^b >= n.
int BitsForColorCount(int n);

// The program's picture size limit (rtl/PictureLimit.h) for a screen or a
// frame: "Picture of W x H pixels is too large ..." as an EGifError.
void CheckGifPictureSize(int64_t Width, int64_t Height);

// Sender, severity (1 for everything the codec says), message.
using TGifWarningEvent = std::function<void(TObject* Sender, int Severity, const std::string& Message)>;
// Stage 0 start, 1 running, 2 end.
using TGifProgressEvent =
    std::function<void(TObject* Sender, int Stage, int PercentDone, bool RedrawNow, const std::string& Message)>;

// Version numbers: 0 none, 1 GIF87a, 2 GIF89a.
constexpr int gvNone = 0, gv87a = 1, gv89a = 2;

// A block of the stream that reads and writes itself.
class TGifItem : public TPersistent {
 public:
  explicit TGifItem(TGifImage* Image) : FImage(Image) {}
  PRBW_CLASS(TGifItem)
  virtual int Version() const { return gv87a; }
  virtual void Warning(int Severity, const std::string& Message);
  virtual void SaveToStream(TStream& Stream) = 0;
  virtual void LoadFromStream(TStream& Stream) = 0;
  void SaveToFile(const std::string& FileName);
  void LoadFromFile(const std::string& FileName);
  TGifImage* Image() const { return FImage; }

 protected:
  TGifImage* FImage;
};

// An owning list of items; an item that is destroyed elsewhere takes itself
// out (Remove) first.
class TGifList : public TPersistent {
 public:
  explicit TGifList(TGifImage* Image) : FImage(Image) {}
  ~TGifList() override { Clear(); }
  PRBW_CLASS(TGifList)
  virtual void Warning(int Severity, const std::string& Message);
  virtual void SaveToStream(TStream& Stream);
  virtual void LoadFromStream(TStream& Stream) = 0;
  TGifItem* Items(int Index) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  int Add(TGifItem* Item);
  void Insert(int Index, TGifItem* Item);
  void Delete(int Index);
  void Remove(TGifItem* Item);
  int IndexOf(const TGifItem* Item) const;
  void Clear();
  TGifImage* Image() const { return FImage; }

 protected:
  TGifImage* FImage;
  std::vector<TGifItem*> FItems;
};

struct TGifRGB {
  uint8_t Red, Green, Blue;
};

// Colour as a 32-bit value: red in the low byte, then green, then blue.
inline uint32_t GifColor(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }

class TGifColorMap : public TPersistent {
 public:
  TGifColorMap() = default;
  ~TGifColorMap() override = default;
  PRBW_CLASS(TGifColorMap)
  virtual void Warning(int Severity, const std::string& Message) = 0;
  // Histogram[i] += uses of index i, for the pixels this map colours.
  virtual void CountUses(std::vector<int64_t>& Histogram) = 0;
  // Every pixel (and transparent index) v of those frames becomes Table[v].
  virtual void RemapPixels(const uint8_t Table[256]) = 0;
  virtual bool SortByUse() = 0;
  virtual void NotifyChanged() = 0;

  void Clear();
  void EnsureCapacity(int n);
  void SaveToStream(TStream& Stream) const;
  void LoadFromStream(TStream& Stream, int n);
  int BitsPerPixel() const { return BitsForColorCount(FCount); }
  int IndexOfColor(uint32_t Color) const;
  int AppendColor(uint32_t Color);
  int AddOrFindColor(uint32_t Color);
  void RemoveColor(int Index);
  uint32_t ColorAt(int Index);
  // Blue-green-red-reserved quadruples, as a DIB's colour table holds them.
  void FillFromRGBQuads(const uint8_t* Quads, int n);
  void Assign(const TPersistent& Source) override;

  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value) { FSorted = Value; }
  const TGifRGB* Entries() const { return FEntries.data(); }
  TGifRGB& operator[](int Index) { return FEntries[Index]; }
  const TGifRGB& operator[](int Index) const { return FEntries[Index]; }

 protected:
  bool SortByUseCommon();

  std::vector<TGifRGB> FEntries;  // Capacity entries
  int FCount = 0;
  int FCapacity = 0;
  bool FSorted = false;
};

class TGifGlobalColorMap : public TGifColorMap {
 public:
  explicit TGifGlobalColorMap(TGifHeader* Header) : FHeader(Header) {}
  ~TGifGlobalColorMap() override;
  PRBW_CLASS(TGifGlobalColorMap)
  void Warning(int Severity, const std::string& Message) override;
  void CountUses(std::vector<int64_t>& Histogram) override;
  void RemapPixels(const uint8_t Table[256]) override;
  bool SortByUse() override;
  void NotifyChanged() override;

 private:
  TGifHeader* FHeader;
};

class TGifLocalColorMap : public TGifColorMap {
 public:
  explicit TGifLocalColorMap(TGifFrame* Frame) : FFrame(Frame) {}
  ~TGifLocalColorMap() override;
  PRBW_CLASS(TGifLocalColorMap)
  void Warning(int Severity, const std::string& Message) override;
  void CountUses(std::vector<int64_t>& Histogram) override;
  void RemapPixels(const uint8_t Table[256]) override;
  bool SortByUse() override { return SortByUseCommon(); }
  void NotifyChanged() override;

 private:
  TGifFrame* FFrame;
};

// The logical screen descriptor exactly as its 7 stream bytes.
struct TGifScreenDescriptor {
  uint8_t Bytes[7];
};

class TGifHeader : public TGifItem {
 public:
  explicit TGifHeader(TGifImage* Image);
  ~TGifHeader() override;
  PRBW_CLASS(TGifHeader)
  void Clear();
  void Assign(const TPersistent& Source) override;
  int Version() const override;
  void PackFlags();
  int BitsPerPixel() const { return FColorMap.BitsPerPixel(); }
  int ColorResolution() const { return BitsPerPixel() - 1; }
  uint32_t BackgroundColor() { return FColorMap.ColorAt(BackgroundColorIndex()); }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;

  TGifGlobalColorMap& ColorMap() { return FColorMap; }
  const TGifGlobalColorMap& ColorMap() const { return FColorMap; }
  int Width() const { return FScreen.Bytes[0] | (FScreen.Bytes[1] << 8); }
  int Height() const { return FScreen.Bytes[2] | (FScreen.Bytes[3] << 8); }
  void SetWidth(int Value);
  void SetHeight(int Value);
  uint8_t PackedFlags() const { return FScreen.Bytes[4]; }
  uint8_t BackgroundColorIndex() const { return FScreen.Bytes[5]; }
  void SetBackgroundColorIndex(uint8_t Value) { FScreen.Bytes[5] = Value; }
  uint8_t AspectRatio() const { return FScreen.Bytes[6]; }
  void SetAspectRatio(uint8_t Value) { FScreen.Bytes[6] = Value; }
  const TGifScreenDescriptor& Screen() const { return FScreen; }

 private:
  TGifGlobalColorMap FColorMap;
  TGifScreenDescriptor FScreen{};
};
