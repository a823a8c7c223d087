// libFuzzer entry: the description parser must raise, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/FormText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ParseFormDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const EFormDescriptionError&) {
  }
  return 0;
}
