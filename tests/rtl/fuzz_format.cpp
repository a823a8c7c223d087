// libFuzzer target: Format with any format text and arguments of any kind,
// FormatFloat with any mask and value, FormatDateTime with any format and
// date. Bad formats raise EConvertError; nothing else may go wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  // Up to six arguments; the texts they point to live in Texts.
  std::vector<std::string> Texts;
  Texts.reserve(6);
  std::vector<TFormatArg> Args;
  const int Count = In.Take<uint8_t>() % 7;
  for (int i = 0; i < Count; ++i) {
    const uint8_t Kind = In.Take<uint8_t>();
    switch (Kind % 8) {
      case 0: Args.emplace_back(In.Take<int32_t>()); break;
      case 1: Args.emplace_back(In.Take<int64_t>()); break;
      case 2: Args.emplace_back(In.Take<uint32_t>()); break;
      case 3: Args.emplace_back(In.Take<uint64_t>()); break;
      case 4: Args.emplace_back(In.Take<double>()); break;
      case 5: Args.emplace_back(In.Take<char>()); break;
      case 6: Args.emplace_back(static_cast<const void*>(Texts.data())); break;
      default:
        Texts.push_back(In.TakeText(32));
        Args.emplace_back(std::string_view(Texts.back()));
    }
  }
  const std::string Fmt = In.TakeText(256);
  try {
    FormatV(Fmt, Args.data(), Args.size());
  } catch (const EConvertError&) {
  }

  const std::string Mask = In.TakeText(64);
  const double Value = In.Take<double>();
  const int64_t IntValue = In.Take<int64_t>();
  const std::string Float = FormatFloat(Mask, Value);
  FormatFloat(Mask, IntValue);
  FormatFloat(Mask, static_cast<uint64_t>(IntValue));
  // A mask of "0"s only: the value rounded half away from zero, padded
  // with zeros to the mask's width.
  if (!Mask.empty() && Mask.find_first_not_of('0') == std::string::npos && std::isfinite(Value) &&
      std::fabs(Value) < 1e15) {
    const long long Rounded = std::llround(Value);
    std::string Digits = std::to_string(Rounded < 0 ? -Rounded : Rounded);
    if (Digits.size() < Mask.size()) Digits.insert(0, Mask.size() - Digits.size(), '0');
    FUZZ_CHECK(Float == (Rounded < 0 ? "-" : "") + Digits);
  }

  const TDateTime When = In.Take<double>();
  FormatDateTime(std::string(In.Rest()), When);
  return 0;
}
