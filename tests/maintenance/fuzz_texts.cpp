// libFuzzer target: the registry texts the cleanup and theme rules read
// (reference checks, row captions, tweak source texts, colour and
// wallpaper texts, the themes command) take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "maintenance/CleanupRules.h"
#include "maintenance/ThemeRules.h"
#include "maintenance/TweakRows.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  TReferenceProbe probe;
  probe.IsFixedDrive = [](char) { return true; };
  // Odd lengths are missing, even ones files or folders by their last
  // character.
  probe.KindOf = [](const std::string& p) {
    if (p.size() % 2) return TPathKind::None;
    return p.back() & 1 ? TPathKind::File : TPathKind::Folder;
  };
  // Only a plain path on a fixed disk can be offered for deletion, and
  // only when nothing of that name exists.
  if (!IsValidFileReference("Key", Text, probe)) {
    const std::string path = CheckedReferencePath(Text);
    FUZZ_CHECK(Text.size() >= 3 && Text[1] == ':' && Text[2] == '\\' &&
               Text.find_first_of(";, \"%") == std::string::npos);
    FUZZ_CHECK(!path.empty() && probe.KindOf(path) == TPathKind::None);
  }
  std::string root, path;
  if (ParseRegistryRowCaption(Text, root, path)) FUZZ_CHECK(IsRegistryRootName(root) && path[0] == '\\');
  IsCacheEntryCaption(Text);
  MatchesCleanupType(Text, Text);
  uint32_t n;
  TTweakSource s;
  TTweakKind k;
  if (ParseTweakSource(Text, n, s, k)) FUZZ_CHECK(Text.find(':') != std::string::npos);
  ThemeColorFromText(Text);
  const size_t half = Size / 2;
  WallpaperStyleFrom(Text.substr(0, half), Text.substr(half));
  ThemesProgramFolder(Text);
  return 0;
}
