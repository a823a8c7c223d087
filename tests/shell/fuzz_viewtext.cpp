// libFuzzer target: stored uninstall strings and window node texts, both
// read from outside the program, turned into a command line and a handle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/SystemViewText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  // Any prefix whose length is odd "exists", so every branch is reached.
  const std::string command =
      UninstallCommandLine(text, [](const std::string& F) { return F.size() % 2 == 1; });
  // A command line names its program in quotes, or there is none.
  FUZZ_CHECK(command.empty() || (command[0] == '"' && command.find('"', 1) != std::string::npos));
  // A handle read from a node text gives that text's handle digits back.
  uint32_t handle = 0, again = 0;
  if (WindowHandleOfNodeText(text, handle))
    FUZZ_CHECK(WindowHandleOfNodeText(WindowNodeText(handle, text, text), again) && again == handle);
  return 0;
}
