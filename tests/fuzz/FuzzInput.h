// Reads typed values off the front of a fuzz input; past the end every
// read gives zeros, so a harness never checks lengths itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

class TFuzzInput {
 public:
  TFuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  template <class T>
  T Take() {
    T v{};
    size_t n = sizeof(T) < FSize - FPos ? sizeof(T) : FSize - FPos;
    if (n) std::memcpy(&v, FData + FPos, n);
    FPos += n;
    return v;
  }
  // Up to MaxLength bytes, ended early by a NUL (dropped).
  std::string TakeText(size_t MaxLength) {
    std::string s;
    while (FPos < FSize && s.size() < MaxLength) {
      char c = static_cast<char>(FData[FPos++]);
      if (c == 0) break;
      s.push_back(c);
    }
    return s;
  }
  std::string_view Rest() {
    std::string_view r(reinterpret_cast<const char*>(FData + FPos), FSize - FPos);
    FPos = FSize;
    return r;
  }
  bool Empty() const { return FPos >= FSize; }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Stops the run as a finding: a broken promise of the code under test.
#define FUZZ_CHECK(cond)                                                    \
  do {                                                                      \
    if (!(cond)) {                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                         \
    }                                                                       \
  } while (0)
