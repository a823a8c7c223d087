// libFuzzer entry for the INI reader: any bytes must parse without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemIniFile ini;
  ini.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  TStringList sections, values;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    ini.ReadSectionValues(sections[i], values);
    for (int j = 0; j < values.Count(); ++j) ini.ReadInteger(sections[i], values.Names(j), 0);
  }
  return 0;
}
