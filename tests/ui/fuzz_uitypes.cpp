// libFuzzer target: colour and shortcut texts. Any text is read or refused;
// every value's text reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtl/Strings.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/UITypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const TShortCut Key = In.Take<TShortCut>();
  const TColor Colour = In.Take<TColor>();
  const std::string Text(In.Rest());

  // Bits 8 to 12 of a shortcut carry nothing a text can say.
  const std::string KeyText = ShortCutToText(Key);
  TShortCut Back = 0;
  if (!KeyText.empty()) FUZZ_CHECK(TextToShortCut(KeyText, Back) && Back == (Key & (scShift | scCtrl | scAlt | 0xFF)));
  TShortCut Read = 0;
  if (TextToShortCut(Text, Read)) FUZZ_CHECK(TextToShortCut(ShortCutToText(Read), Back) && Back == Read);

  const std::string ColourText = ColorToString(Colour);
  TColor Again = 0;
  if (ColourText[0] == '$') {
    int32_t v = 0;
    FUZZ_CHECK(TryStrToInt(ColourText, v) && v == Colour);
  } else {
    FUZZ_CHECK(IdentToColor(ColourText, Again) && Again == Colour);
  }
  if (IdentToColor(Text, Again)) {
    TColor Named = 0;
    FUZZ_CHECK(IdentToColor(ColorToString(Again), Named) && Named == Again);
  }
  return 0;
}
