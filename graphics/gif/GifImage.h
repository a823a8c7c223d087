// A whole GIF image without the window system: header with the logical
// screen and global colours, the frames, load, save and the optimisation.
// The picture class (a TGraphic) owns one and adds drawing, palettes,
// conversion, the clipboard and the animation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graphics/gif/GifFrame.h"
#include "graphics/gif/GifLzw.h"
#include "graphics/gif/GifTypes.h"

// OptimizeFrames operations.
constexpr uint32_t ooCrop = 0x01;           // trim transparent borders
constexpr uint32_t ooMerge = 0x02;          // unchanged pixels become transparent
constexpr uint32_t ooCleanup = 0x04;        // transparency clean-up, extension removal
constexpr uint32_t ooColorMap = 0x08;       // sort colour maps by use
constexpr uint32_t ooReduceColors = 0x10;   // changes no pixel here

// Encodings of frame data.
constexpr uint8_t geLZW = 0, geRLE = 1;

class TGifImage : public TObject {
 public:
  TGifImage();
  ~TGifImage() override;
  PRBW_CLASS(TGifImage)

  // Empties frames and global colours; the screen becomes 0 x 0.
  void Clear();
  // Header, frames and trailer. A failure puts the stream back where it was
  // and passes on; the image keeps what was read.
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // Header and copies of every frame (settings and events stay).
  void Assign(const TGifImage& Source);

  TGifHeader& Header() { return FHeader; }
  const TGifHeader& Header() const { return FHeader; }
  TGifFrameList& Frames() { return FFrames; }
  const TGifFrameList& Frames() const { return FFrames; }
  TGifColorMap& GlobalColorMap() { return FHeader.ColorMap(); }
  bool Empty() const { return FFrames.Count() == 0; }

  int Width() const { return FHeader.Width(); }
  int Height() const { return FHeader.Height(); }
  // Refuse a size that cuts off a frame ("Image width too small for
  // contained frames"); true when the size changed.
  bool SetWidth(int Value);
  bool SetHeight(int Value);

  // Highest of the header's and the frames'.
  int Version() const;
  int BitsPerPixel() const;
  int ColorResolution() const;

  // Adds a frame (taking it) and returns its index.
  int Add(TGifFrame* Frame);

  // The operations (oo...) in the order of their steps; ReductionMethod is
  // only checked (9 with ooReduceColors and without ooCleanup raises
  // "Invalid reduction method").
  void OptimizeFrames(uint32_t Operations, int ReductionMethod);

  void Warning(TObject* Sender, int Severity, const std::string& Message);
  void Progress(int Stage, int PercentDone, bool RedrawNow, const std::string& Message);

  uint8_t Encoding = geLZW;
  TGifWarningEvent OnWarning;
  TGifProgressEvent OnProgress;
  // The global colours changed: a palette made from them is stale.
  std::function<void()> OnPaletteChanged;
  // Called for each frame as it is read (the picture renders it at once
  // when its render-on-load switch is on); RedrawNow of load progress.
  std::function<void(TGifFrame&)> OnFrameLoaded;
  bool RenderOnLoad = false;

 private:
  TGifHeader FHeader;
  TGifFrameList FFrames;
};
