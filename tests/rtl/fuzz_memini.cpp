// libFuzzer target for the INI reader: any bytes parse without fault; every
// name read back finds its value; the content written out reads back the
// same; deleting names and sections leaves the rest found by name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool SameLines(const TStrings& A, const TStrings& B) {
  if (A.Count() != B.Count()) return false;
  for (int i = 0; i < A.Count(); ++i)
    if (A[i] != B[i]) return false;
  return true;
}

// Every "Name=Value" of every section is found by its name.
void CheckFound(const TMemIniFile& Ini) {
  TStringList Sections, Values;
  Ini.ReadSections(Sections);
  for (int i = 0; i < Sections.Count(); ++i) {
    FUZZ_CHECK(Ini.SectionExists(Sections[i]));
    Ini.ReadSectionValues(Sections[i], Values);
    for (int j = 0; j < Values.Count(); ++j) {
      FUZZ_CHECK(Ini.ReadString(Sections[i], Values.Names(j), "\x01missing") == Values.ValueFromIndex(j));
      Ini.ReadInteger(Sections[i], Values.Names(j), 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemIniFile ini;
  ini.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckFound(ini);

  TStringList Lines, Sections, Again;
  ini.GetStrings(Lines);
  TMemIniFile copy;
  copy.SetStrings(Lines);
  copy.GetStrings(Again);
  FUZZ_CHECK(SameLines(Lines, Again));

  // Every other section erased, every other name of the rest deleted.
  ini.ReadSections(Sections);
  TStringList Names;
  for (int i = 0; i < Sections.Count(); ++i) {
    if (i % 2) {
      copy.EraseSection(Sections[i]);
      FUZZ_CHECK(!copy.SectionExists(Sections[i]));
      continue;
    }
    copy.ReadSection(Sections[i], Names);
    for (int j = 0; j < Names.Count(); j += 2) {
      copy.DeleteKey(Sections[i], Names[j]);
      FUZZ_CHECK(!copy.ValueExists(Sections[i], Names[j]));
    }
  }
  CheckFound(copy);
  copy.WriteString("added", "name", "value");
  FUZZ_CHECK(copy.ReadString("ADDED", "NAME", "") == "value");
  CheckFound(copy);
  return 0;
}
