// A picture's data shared by reference between graphic objects: the last
// one to release it frees it.
#pragma once

#include <cstdint>

class TSharedImage {
 public:
  TSharedImage() = default;
  TSharedImage(const TSharedImage&) = delete;
  TSharedImage& operator=(const TSharedImage&) = delete;
  virtual ~TSharedImage() = default;

  void Reference() { ++FRefCount; }
  // Frees the image when this was the last reference.
  void Release() {
    if (--FRefCount <= 0) delete this;
  }
  int32_t RefCount() const { return FRefCount; }

 protected:
  // The system handles the image keeps beside its data.
  virtual void FreeHandle() = 0;

 private:
  int32_t FRefCount = 0;
};
