// libFuzzer target: file-name splitting and ExpandFileName. Any text splits
// into parts that join back to it; an expanded name is absolute and holds
// no "." or ".." parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtl/Files.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const std::string Ext = In.TakeText(8);
  const std::string Name(In.Rest());

  const std::string Path = ExtractFilePath(Name), File = ExtractFileName(Name);
  FUZZ_CHECK(Path + File == Name);
  const std::string Dir = ExtractFileDir(Name);
  FUZZ_CHECK(Path.compare(0, Dir.size(), Dir) == 0);
  const std::string FileExt = ExtractFileExt(Name);
  FUZZ_CHECK(File.size() >= FileExt.size() && File.compare(File.size() - FileExt.size(), FileExt.size(), FileExt) == 0);
  const std::string Drive = ExtractFileDrive(Name);
  FUZZ_CHECK(Name.compare(0, Drive.size(), Drive) == 0);
  FUZZ_CHECK(ChangeFileExt(Name, FileExt) == Name);
  const std::string Changed = ChangeFileExt(Name, Ext);
  FUZZ_CHECK(Changed.size() >= Ext.size() && Changed.compare(Changed.size() - Ext.size(), Ext.size(), Ext) == 0);

  const std::string With = IncludeTrailingBackslash(Name);
  FUZZ_CHECK(With.size() >= Name.size() && With.size() <= Name.size() + 1);
  FUZZ_CHECK(IncludeTrailingBackslash(With) == With);
  FUZZ_CHECK(ExcludeTrailingBackslash(With).size() + 1 == With.size());

  // NUL ends a name for the system; the helpers take what precedes it.
  const std::string Full = ExpandFileName(Name.substr(0, Name.find('\0')));
  FUZZ_CHECK(!Full.empty() && Full[0] == '/');
  FUZZ_CHECK(Full.find("//") == std::string::npos);
  FUZZ_CHECK(Full.find("/./") == std::string::npos && Full.find("/../") == std::string::npos);
  FUZZ_CHECK(ExpandFileName(Full) == Full);
  return 0;
}
