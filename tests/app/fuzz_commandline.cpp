// libFuzzer target: a command line of any text splits into words, and the
// words into the unattended jobs, without fault: word by word, each switch
// a word holds in the fixed order, with the text after the word's first "="
// as the file name of the switches that take one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "rtl/Files.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Line(reinterpret_cast<const char*>(Data), Size);
  const std::vector<std::string> Words = ParseCommandLine(Line);
  size_t Chars = 0;
  for (const std::string& W : Words) {
    // A NUL ends the command line; quotes are dropped, never added.
    FUZZ_CHECK(W.find('\0') == std::string::npos);
    Chars += W.size();
  }
  FUZZ_CHECK(Chars <= Line.size());

  const TCommandJobKind Order[] = {TCommandJobKind::Snapshot, TCommandJobKind::TextReport,
                                   TCommandJobKind::CustomReport, TCommandJobKind::HTMLExport,
                                   TCommandJobKind::AutoClose};
  std::vector<TCommandJob> Want;
  for (const std::string& W : Words) {
    std::string Upper = W;
    for (char& c : Upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    for (TCommandJobKind Kind : Order) {
      const std::string Switch = CommandSwitchText(Kind);
      if (Upper.find(Switch) == std::string::npos) continue;
      Want.push_back({Kind, Switch.back() == '=' ? W.substr(W.find('=') + 1) : std::string()});
    }
  }
  FUZZ_CHECK(ParseCommandLineJobs(Words) == Want);
  return 0;
}
