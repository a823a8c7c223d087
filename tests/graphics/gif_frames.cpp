// Prints what a GIF holds (screen, loop count, each frame's rectangle,
// delay, disposal, transparency, warnings) with a checksum of each frame
// composed on the logical screen; with -o DIR also writes each composition
// as raw RGBA (DIR/frame-NNN.rgba). A file that fails part way prints what
// was read and the error, and exits with 1.
#include <cstdio>
#include <string>

#include "graphics/gif/GifCompose.h"
#include "graphics/gif/GifImage.h"

int main(int argc, char** argv) {
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc)
      out = argv[++i];
    else
      in = a;
  }
  if (in.empty()) {
    std::fprintf(stderr, "usage: gif_frames FILE [-o DIR]\n");
    return 2;
  }
  TGifImage image;
  image.OnWarning = [](TObject*, int Severity, const std::string& Message) {
    std::printf("warning: %s\n", Message.c_str());
  };
  std::string error;
  try {
    image.LoadFromFile(in);
  } catch (const Exception& e) {
    error = e.Message;
  }
  TGifHeader& h = image.Header();
  std::string loop = "none";
  if (image.Frames().Count() > 0) {
    TGifExtensionList& ext = image.Frames()[0]->Extensions();
    for (int i = 0; i < ext.Count(); ++i)
      if (auto* l = dynamic_cast<TGifLoopExtension*>(ext.Extensions(i))) loop = std::to_string(l->LoopCount);
  }
  std::printf("screen %dx%d global %d background %d loop %s frames %d\n", h.Width(), h.Height(),
              h.ColorMap().Count(), h.BackgroundColorIndex(), loop.c_str(), image.Frames().Count());
  for (int i = 0; i < image.Frames().Count(); ++i) {
    TGifFrame& f = *image.Frames()[i];
    TGifGraphicControlExtension* g = f.GraphicControl();
    std::printf("frame %d: %d,%d %dx%d local %d interlaced %d delay %d disposal %d transparent %d\n", i, f.Left(),
                f.Top(), f.Width(), f.Height(), f.ColorMap().Count(), f.Interlaced() ? 1 : 0, g ? g->Delay() : 0,
                g ? g->Disposal() : 0, f.TransparentIndex());
  }
  ComposeFrames(image, [&](int Index, const std::vector<uint8_t>& RGBA) {
    std::printf("composed %d: %08x\n", Index, Crc32(RGBA.data(), RGBA.size()));
    if (!out.empty()) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%03d.rgba", Index);
      if (FILE* f = std::fopen((out + name).c_str(), "wb")) {
        std::fwrite(RGBA.data(), 1, RGBA.size(), f);
        std::fclose(f);
      }
    }
  });
  if (!error.empty()) {
    std::printf("error: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
