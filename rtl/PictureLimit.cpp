#include "rtl/PictureLimit.h"

bool PictureSizeAllowed(int64_t Width, int64_t Height) {
  if (Width < 0 || Height < 0) return false;
  if (Width == 0 || Height == 0) return true;
  return Width <= MaxPicturePixels / Height;
}

std::string PictureTooLargeText(int64_t Width, int64_t Height) {
  return "Picture of " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels is too large (more than " +
         std::to_string(MaxPicturePixels) + ")";
}
