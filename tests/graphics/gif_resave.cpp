// Loads a GIF and saves it again: gif_resave [-r] IN OUT (-r: the
// run-length encoder, else LZW). Warnings go to standard error.
#include <cstdio>
#include <string>

#include "graphics/gif/GifImage.h"

int main(int argc, char** argv) {
  bool rle = false;
  std::string files[2];
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-r")
      rle = true;
    else if (n < 2)
      files[n++] = a;
  }
  if (n != 2) {
    std::fprintf(stderr, "usage: gif_resave [-r] IN OUT\n");
    return 2;
  }
  TGifImage image;
  image.OnWarning = [](TObject*, int, const std::string& Message) {
    std::fprintf(stderr, "warning: %s\n", Message.c_str());
  };
  image.Encoding = rle ? geRLE : geLZW;
  try {
    image.LoadFromFile(files[0]);
    image.SaveToFile(files[1]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "error: %s\n", e.Message.c_str());
    return 1;
  }
  return 0;
}
