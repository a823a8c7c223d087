// A GIF frame's data part (descriptor, colour map, extensions, pixel
// indices), the extension blocks with their registries, the frame list and
// the trailer. Rendering lives on the Windows side, attached through
// TGifFrameCache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gif/GifTypes.h"

class TGifFrame;
class TGifExtension;
class TGifGraphicControlExtension;

// What a renderer keeps per frame (bitmap, mask, palette handle). The frame
// owns it and tells it when its picture or colours go stale.
class TGifFrameCache {
 public:
  virtual ~TGifFrameCache() = default;
  // The pixels, bounds or transparency changed: bitmap and mask are stale.
  virtual void FreeBitmap() {}
  // The local colours changed: the palette made from them is stale.
  virtual void FreePalette() {}
};

// An extension class: its label, how to make one, and how to refine the
// class from the bytes that follow the label (application identifiers).
struct TGifExtensionClass {
  const char* Name;
  uint8_t Label;
  TGifExtension* (*Create)(TGifFrame* Frame);
  // Stream just after the label; returns the refined class, or nullptr when
  // the block cannot be one; leaving the position to the caller.
  const TGifExtensionClass* (*FindSubExtension)(const TGifExtensionClass* Self, TStream& Stream);
};

// Later registrations win.
void RegisterExtension(const TGifExtensionClass* Class);
void RegisterAppExtension(const char Identifier[11], const TGifExtensionClass* Class);
const TGifExtensionClass* FindExtensionClass(uint8_t Label);
const TGifExtensionClass* FindAppExtensionClass(const uint8_t Identifier[11]);
// Stream just after an introducer: the class of the next block, or nullptr;
// the position is left where it was.
const TGifExtensionClass* FindExtension(TStream& Stream);

class TGifExtension : public TGifItem {
 public:
  explicit TGifExtension(TGifFrame* Frame);
  ~TGifExtension() override;
  PRBW_CLASS(TGifExtension)
  int Version() const override { return gv89a; }
  virtual const TGifExtensionClass& Class() const = 0;
  uint8_t Label() const { return Class().Label; }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  // A copy for another frame.
  virtual TGifExtension* Clone(TGifFrame* Frame) const = 0;
  TGifFrame* Frame() const { return FFrame; }
  // Taken out of the frame's list without freeing: the list is going away.
  void Detach() { FFrame = nullptr; }

 protected:
  TGifFrame* FFrame;
};

// Disposal methods.
constexpr int dmNone = 0, dmNoDisposal = 1, dmBackground = 2, dmPrevious = 3;

class TGifGraphicControlExtension : public TGifExtension {
 public:
  explicit TGifGraphicControlExtension(TGifFrame* Frame);
  ~TGifGraphicControlExtension() override;
  PRBW_CLASS(TGifGraphicControlExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  TGifExtension* Clone(TGifFrame* Frame) const override;

  bool Transparent() const { return FBytes[1] & 1; }
  void SetTransparent(bool Value);
  bool UserInput() const { return FBytes[1] & 2; }
  void SetUserInput(bool Value);
  int Disposal() const { return (FBytes[1] >> 2) & 7; }
  void SetDisposal(int Value);
  int Delay() const { return FBytes[2] | (FBytes[3] << 8); }
  void SetDelay(int Value);
  uint8_t TransparentColorIndex() const { return FBytes[4]; }
  void SetTransparentColorIndex(int Index);
  // Follows the frame's pixels when its colour map is reordered (no check:
  // the map is being rewritten).
  void RemapTransparentColorIndex(const uint8_t Table[256]) { FBytes[4] = Table[FBytes[4]]; }
  const uint8_t* Bytes() const { return FBytes; }

 private:
  // Block size, packed, delay (2), transparent index, terminator.
  uint8_t FBytes[6] = {4, 0, 0, 0, 0, 0};
};

class TGifTextExtension : public TGifExtension {
 public:
  explicit TGifTextExtension(TGifFrame* Frame);
  PRBW_CLASS(TGifTextExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  TGifExtension* Clone(TGifFrame* Frame) const override;

  uint8_t Record[13] = {12};
  std::vector<std::string> Text;
};

class TGifCommentExtension : public TGifExtension {
 public:
  explicit TGifCommentExtension(TGifFrame* Frame) : TGifExtension(Frame) {}
  PRBW_CLASS(TGifCommentExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  TGifExtension* Clone(TGifFrame* Frame) const override;

  std::vector<std::string> Text;
};

// An application extension of no known class: its data cannot be read, so
// loading one raises "Unsupported Application Extension block size".
class TGifApplicationExtension : public TGifExtension {
 public:
  explicit TGifApplicationExtension(TGifFrame* Frame) : TGifExtension(Frame) {}
  PRBW_CLASS(TGifApplicationExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  TGifExtension* Clone(TGifFrame* Frame) const override;
  virtual void SaveData(TStream& Stream);
  virtual void LoadData(TStream& Stream);

  uint8_t Identifier[11] = {};  // identifier (8) and authentication code (3)
};

class TGifUnknownAppExtension : public TGifApplicationExtension {
 public:
  explicit TGifUnknownAppExtension(TGifFrame* Frame) : TGifApplicationExtension(Frame) {}
  PRBW_CLASS(TGifUnknownAppExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  TGifExtension* Clone(TGifFrame* Frame) const override;
  void SaveData(TStream& Stream) override;
  void LoadData(TStream& Stream) override;

  std::vector<std::vector<uint8_t>> Blocks;
};

class TGifLoopExtension : public TGifApplicationExtension {
 public:
  explicit TGifLoopExtension(TGifFrame* Frame);
  PRBW_CLASS(TGifLoopExtension)
  static const TGifExtensionClass ClassInfo;
  const TGifExtensionClass& Class() const override { return ClassInfo; }
  TGifExtension* Clone(TGifFrame* Frame) const override;
  void SaveData(TStream& Stream) override;
  void LoadData(TStream& Stream) override;

  uint16_t LoopCount = 0;  // 0: for ever
  uint32_t BufferSize = 0;
};

// The extensions in front of one frame, in stream order.
class TGifExtensionList : public TGifList {
 public:
  explicit TGifExtensionList(TGifFrame* Frame);
  ~TGifExtensionList() override;
  PRBW_CLASS(TGifExtensionList)
  // Reads extensions up to the next "," or ";" (left unread). A label of no
  // known class is skipped with its sub-blocks ("Unknown extension type");
  // any other byte warns "Invalid extension introducer" and ends the list.
  void LoadFromStream(TStream& Stream) override;
  TGifExtension* Extensions(int Index) const { return static_cast<TGifExtension*>(Items(Index)); }

 private:
  TGifFrame* FFrame;
};

class TGifFrame : public TGifItem {
 public:
  explicit TGifFrame(TGifImage* Image);
  ~TGifFrame() override;
  PRBW_CLASS(TGifFrame)
  void Clear();
  bool Empty() const;
  // From another frame: descriptor, colours, extensions and pixels.
  void Assign(const TPersistent& Source) override;
  int Version() const override;
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;

  int Left() const { return Word(1); }
  int Top() const { return Word(3); }
  int Width() const { return Word(5); }
  int Height() const { return Word(7); }
  void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
  void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
  void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
  void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
  // A new size gets a fresh zeroed buffer; the image's screen grows to hold
  // the frame (with warnings when it had a size).
  void SetBounds(int Left, int Top, int Width, int Height);
  // 1 left, 2 top, 3 width, 4 height; any other index reads 0.
  int Bound(int Index) const;
  struct TRect {
    int Left, Top, Right, Bottom;
  };
  TRect BoundsRect() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

  bool Interlaced() const { return FDescriptor[9] & 0x40; }
  void SetInterlaced(bool Value);
  uint8_t Packed() const { return FDescriptor[9]; }
  const uint8_t* Descriptor() const { return FDescriptor; }
  int BitsPerPixel() const { return FColorMap.BitsPerPixel(); }
  int DepthCode() const { return BitsPerPixel() - 1; }

  TGifLocalColorMap& ColorMap() { return FColorMap; }
  const TGifLocalColorMap& ColorMap() const { return FColorMap; }
  // Local colours when there are any, else the image's global ones when
  // there are any, else the (empty) local map.
  TGifColorMap& EffectiveColorMap();
  TGifExtensionList& Extensions() { return FExtensions; }
  const TGifExtensionList& Extensions() const { return FExtensions; }
  TGifGraphicControlExtension* GraphicControl() const { return FGraphicControl; }
  void SetGraphicControl(TGifGraphicControlExtension* Value) { FGraphicControl = Value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparentFlag(bool Value) { FTransparent = Value; }
  // The transparent index when Transparent(), else -1.
  int TransparentIndex() const;
  // The frame's graphic control extension, made and added when missing.
  TGifGraphicControlExtension& EnsureGraphicControl();

  // Pixel indices, width bytes a row, top row first; nullptr when none.
  uint8_t* Data() { return FData.get(); }
  const uint8_t* Data() const { return FData.get(); }
  int64_t DataSize() const { return FDataSize; }
  // Allocates the buffer when there is none; "Image is empty" for 0 x 0.
  void EnsureData();
  uint8_t Pixels(int x, int y) const;
  void SetPixel(int x, int y, uint8_t Value);
  uint8_t* Scanline(int y);

  void TrimTransparentBorder();
  void MaskUnchangedPixels(TGifFrame& Previous);
  // A mask of one byte a pixel (non-zero: transparent) made into a new
  // transparent colour: the map is sorted by use and black appended; a map
  // of 256 colours (or none) gets no transparency.
  void ApplyTransparencyMask(const uint8_t* Mask);

  // The renderer's attachment; freed with the frame.
  TGifFrameCache* Cache() const { return FCache.get(); }
  void SetCache(std::unique_ptr<TGifFrameCache> Cache) { FCache = std::move(Cache); }
  void FreeBitmap() {
    if (FCache) FCache->FreeBitmap();
  }
  void FreePalette() {
    if (FCache) FCache->FreePalette();
  }

 private:
  struct TFree {
    void operator()(uint8_t* p) const;
  };
  int Word(int Offset) const { return FDescriptor[Offset] | (FDescriptor[Offset + 1] << 8); }
  void SetWord(int Offset, int Value) {
    FDescriptor[Offset] = uint8_t(Value);
    FDescriptor[Offset + 1] = uint8_t(Value >> 8);
  }
  void AllocateData();
  void FreeData();

  std::unique_ptr<uint8_t[], TFree> FData;
  int64_t FDataSize = 0;
  TGifLocalColorMap FColorMap;
  uint8_t FDescriptor[10] = {0x2C};
  bool FTransparent = false;
  TGifGraphicControlExtension* FGraphicControl = nullptr;
  TGifExtensionList FExtensions;
  std::unique_ptr<TGifFrameCache> FCache;
};

class TGifFrameList : public TGifList {
 public:
  explicit TGifFrameList(TGifImage* Image) : TGifList(Image) {}
  PRBW_CLASS(TGifFrameList)
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  TGifFrame* Frames(int Index) const { return static_cast<TGifFrame*>(Items(Index)); }
  TGifFrame* operator[](int Index) const { return Frames(Index); }
};

class TGifTrailer : public TGifItem {
 public:
  explicit TGifTrailer(TGifImage* Image) : TGifItem(Image) {}
  PRBW_CLASS(TGifTrailer)
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
};
