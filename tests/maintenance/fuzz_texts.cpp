// libFuzzer target: the registry texts the cleanup and theme rules read
// (reference checks, row captions, tweak source texts, colour and
// wallpaper texts, the themes command) take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "maintenance/CleanupRules.h"
#include "maintenance/ThemeRules.h"
#include "maintenance/TweakRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  TReferenceProbe probe;
  probe.IsFixedDrive = [](char) { return true; };
  probe.Exists = [](const std::string& p) { return p.size() % 2 == 0; };
  IsValidFileReference("Key", Text, probe);
  std::string root, path;
  ParseRegistryRowCaption(Text, root, path);
  IsCacheEntryCaption(Text);
  MatchesCleanupType(Text, Text);
  uint32_t n;
  TTweakSource s;
  TTweakKind k;
  ParseTweakSource(Text, n, s, k);
  ThemeColorFromText(Text);
  const size_t half = Size / 2;
  WallpaperStyleFrom(Text.substr(0, half), Text.substr(half));
  ThemesProgramFolder(Text);
  return 0;
}
