#include "graphics/gif/GifImage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "rtl/Scope.h"

TGifImage::TGifImage() : FHeader(this), FFrames(this) {}

TGifImage::~TGifImage() {
  OnPaletteChanged = nullptr;
  FFrames.Clear();
}

void TGifImage::Clear() {
  FFrames.Clear();
  FHeader.Clear();
  if (OnPaletteChanged) OnPaletteChanged();
}

void TGifImage::LoadFromStream(TStream& Stream) {
  Progress(0, 0, false, "Loading...");
  Clear();
  int64_t start = Stream.Position();
  {
    TFailGuard failed([&] {
      Stream.Seek(start, soBeginning);
      Progress(2, 0, true, "Loading...");
    });
    FHeader.LoadFromStream(Stream);
    FFrames.LoadFromStream(Stream);
    TGifTrailer(this).LoadFromStream(Stream);
  }
  Progress(2, 100, true, "Loading...");
}

void TGifImage::SaveToStream(TStream& Stream) {
  Progress(0, 0, false, "Saving...");
  {
    TFailGuard failed([this] { Progress(2, 0, true, "Saving..."); });
    FHeader.SaveToStream(Stream);
    FFrames.SaveToStream(Stream);
    TGifTrailer(this).SaveToStream(Stream);
  }
  Progress(2, 100, true, "Saving...");
}

namespace {

// The file through one small reused buffer: the decoder reads single bytes
// and steps back over them, which a file would pay for in system calls,
// and a buffer of the whole file in fresh pages.
class TBufferedFileReader : public TStream {
 public:
  explicit TBufferedFileReader(const std::string& FileName)
      : FFile(FileName, fmOpenRead | fmShareDenyWrite), FSize(FFile.Size()), FBuffer(new uint8_t[Capacity]) {}
  int64_t Read(void* Buffer, int64_t Count) override {
    uint8_t* out = static_cast<uint8_t*>(Buffer);
    int64_t done = 0;
    while (done < Count) {
      if (FPos < FStart || FPos >= FStart + FLength) {
        if (FPos >= FSize || !Fill()) break;
      }
      int64_t n = std::min(Count - done, FStart + FLength - FPos);
      std::memcpy(out + done, FBuffer.get() + (FPos - FStart), size_t(n));
      done += n;
      FPos += n;
    }
    return done;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    int64_t p = Origin == soBeginning ? Offset : Origin == soCurrent ? FPos + Offset : FSize + Offset;
    if (p >= 0 && p <= FSize) FPos = p;
    return FPos;
  }
  int64_t Size() override { return FSize; }

 private:
  bool Fill() {
    FFile.Seek(FPos, soBeginning);
    int64_t n = FFile.Read(FBuffer.get(), Capacity);
    FStart = FPos;
    FLength = n > 0 ? n : 0;
    return FLength > 0;
  }
  static constexpr int64_t Capacity = 1 << 16;
  TFileStream FFile;
  int64_t FSize;
  std::unique_ptr<uint8_t[]> FBuffer;
  int64_t FStart = 0, FLength = 0, FPos = 0;
};

// Sub-blocks gathered into large writes.
class TBufferedFileWriter : public TStream {
 public:
  explicit TBufferedFileWriter(const std::string& FileName) : FFile(FileName, fmCreate) { FBuffer.reserve(Capacity); }
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* Buffer, int64_t Count) override {
    if (int64_t(FBuffer.size()) + Count > Capacity) Flush();
    if (Count >= Capacity) return FFile.Write(Buffer, Count);
    FBuffer.insert(FBuffer.end(), static_cast<const uint8_t*>(Buffer), static_cast<const uint8_t*>(Buffer) + Count);
    return Count;
  }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    Flush();
    return FFile.Seek(Offset, Origin);
  }
  void Flush() {
    if (!FBuffer.empty()) FFile.WriteBuffer(FBuffer.data(), int64_t(FBuffer.size()));
    FBuffer.clear();
  }

 private:
  static constexpr int64_t Capacity = 1 << 16;
  TFileStream FFile;
  std::vector<uint8_t> FBuffer;
};

}  // namespace

void TGifImage::LoadFromFile(const std::string& FileName) {
  TBufferedFileReader s(FileName);
  LoadFromStream(s);
}

void TGifImage::SaveToFile(const std::string& FileName) {
  TBufferedFileWriter s(FileName);
  SaveToStream(s);
  s.Flush();
}

void TGifImage::Assign(const TGifImage& Source) {
  if (&Source == this) return;
  Clear();
  Progress(0, 0, false, "Copying...");
  FHeader.Assign(Source.FHeader);
  const int n = Source.FFrames.Count();
  for (int i = 0; i < n; ++i) {
    auto f = std::make_unique<TGifFrame>(this);
    f->Assign(*Source.FFrames[i]);
    FFrames.Add(f.release());
    Progress(1, (i + 1) * 100 / n, false, "Copying...");
  }
  Progress(2, 100, false, "Copying...");
}

bool TGifImage::SetWidth(int Value) {
  for (int i = 0; i < FFrames.Count(); ++i)
    if (FFrames[i]->Left() + FFrames[i]->Width() > Value) RaiseGIFError("Image width too small for contained frames");
  if (Value == Width()) return false;
  FHeader.SetWidth(Value);
  return true;
}

bool TGifImage::SetHeight(int Value) {
  for (int i = 0; i < FFrames.Count(); ++i)
    if (FFrames[i]->Top() + FFrames[i]->Height() > Value) RaiseGIFError("Image height too small for contained frames");
  if (Value == Height()) return false;
  FHeader.SetHeight(Value);
  return true;
}

int TGifImage::Version() const {
  int v = FHeader.Version();
  for (int i = 0; i < FFrames.Count() && v <= gv87a; ++i) v = std::max(v, FFrames[i]->Version());
  return v;
}

int TGifImage::BitsPerPixel() const {
  int b = FHeader.BitsPerPixel();
  for (int i = 0; i < FFrames.Count(); ++i) b = std::max(b, FFrames[i]->BitsPerPixel());
  return b;
}

int TGifImage::ColorResolution() const {
  int r = FHeader.ColorResolution();
  for (int i = 0; i < FFrames.Count(); ++i) r = std::max(r, FFrames[i]->DepthCode());
  return r;
}

int TGifImage::Add(TGifFrame* Frame) { return FFrames.Add(Frame); }

void TGifImage::Warning(TObject* Sender, int Severity, const std::string& Message) {
  if (OnWarning) OnWarning(Sender, Severity, Message);
}

void TGifImage::Progress(int Stage, int PercentDone, bool RedrawNow, const std::string& Message) {
  if (OnProgress) OnProgress(this, Stage, PercentDone, RedrawNow, Message);
}

void TGifImage::OptimizeFrames(uint32_t Operations, int ReductionMethod) {
  if (Empty()) return;
  // Refused before anything changes.
  if ((Operations & ooReduceColors) && !(Operations & ooCleanup) && ReductionMethod == 9)
    RaiseGIFError("Invalid reduction method");
  int steps = 0;
  auto step = [&] {
    ++steps;
    int total = 6 * std::max(1, FFrames.Count());
    Progress(1, std::min(100, steps * 100 / total), false, "Optimizing...");
  };
  Progress(0, 0, false, "Optimizing...");
  {
    TFailGuard failed([this] { Progress(2, 0, false, "Optimizing..."); });
    if (Operations & ooColorMap) {
      if (FHeader.ColorMap().Count() > 0) FHeader.ColorMap().SortByUse();
      for (int i = 0; i < FFrames.Count(); ++i) {
        if (FFrames[i]->ColorMap().Count() > 0) FFrames[i]->ColorMap().SortByUse();
        step();
      }
    }
    if (Operations & ooCleanup) {
      for (int i = 0; i < FFrames.Count(); ++i) {
        TGifFrame& f = *FFrames[i];
        int t = f.TransparentIndex();
        if (f.Transparent() && (t < 0 || !f.Data() ||
                                std::find(f.Data(), f.Data() + f.DataSize(), uint8_t(t)) == f.Data() + f.DataSize())) {
          if (f.GraphicControl())
            f.GraphicControl()->SetTransparent(false);
          else
            f.SetTransparentFlag(false);
        }
      }
      for (int i = 0; i + 1 < FFrames.Count(); ++i) {
        TGifFrame &f = *FFrames[i], &next = *FFrames[i + 1];
        TGifGraphicControlExtension* g = f.GraphicControl();
        if (!g || (g->Disposal() != dmBackground && g->Disposal() != dmPrevious) || next.Transparent()) continue;
        auto a = f.BoundsRect(), b = next.BoundsRect();
        if (b.Left >= a.Left && b.Top >= a.Top && b.Right <= a.Right && b.Bottom <= a.Bottom) g->SetDisposal(dmNone);
        step();
      }
    }
    if (Operations & ooMerge) {
      for (int i = FFrames.Count() - 1; i >= 1; --i) {
        int j = i - 1;
        while (j > 0 && FFrames[j]->GraphicControl() && FFrames[j]->GraphicControl()->Disposal() == dmPrevious) --j;
        FFrames[i]->MaskUnchangedPixels(*FFrames[j]);
        step();
      }
    }
    if (Operations & ooCrop) {
      for (int i = FFrames.Count() - 1; i >= 0; --i) {
        TGifFrame& f = *FFrames[i];
        if (f.Empty() || !f.Transparent()) continue;
        // Read first: a frame trimmed away loses its extensions.
        int delay = f.GraphicControl() ? f.GraphicControl()->Delay() : 0;
        f.TrimTransparentBorder();
        if (f.Empty()) {
          FFrames.Delete(i);
          if (i > 0 && FFrames[i - 1]->Transparent() && FFrames[i - 1]->GraphicControl()) {
            TGifGraphicControlExtension& g = *FFrames[i - 1]->GraphicControl();
            // Delays are 16-bit: the sum saturates.
            g.SetDelay(std::min(65535, g.Delay() + delay));
          }
        }
        step();
      }
    }
    if (Operations & ooCleanup) {
      const bool single = FFrames.Count() == 1;
      for (int i = FFrames.Count() - 1; i >= 0; --i) {
        TGifFrame& f = *FFrames[i];
        TGifExtensionList& list = f.Extensions();
        for (int k = list.Count() - 1; k >= 0; --k) {
          TGifExtension* e = list.Extensions(k);
          bool drop = false;
          if (dynamic_cast<TGifLoopExtension*>(e))
            drop = !(i == 0 && FFrames.Count() > 1);
          else if (dynamic_cast<TGifCommentExtension*>(e) || dynamic_cast<TGifTextExtension*>(e) ||
                   dynamic_cast<TGifUnknownAppExtension*>(e))
            drop = true;
          else if (auto* g = dynamic_cast<TGifGraphicControlExtension*>(e))
            drop = !g->Transparent() && !g->UserInput() && (single || (g->Delay() == 0 && g->Disposal() < 2));
          if (drop) list.Delete(k);
        }
        if (f.Empty() && list.Count() == 0) FFrames.Delete(i);
        step();
      }
    }
  }
  Progress(2, 100, false, "Optimizing...");
}
