#include "maintenance/ThemeRules.h"

#include <cmath>

#include "rtl/Strings.h"

namespace {

// A part of a colour text: decimal, 0 when it is no number (or none that
// fits a colour channel's integer).
uint32_t ColorPart(std::string_view Part) {
  int32_t v = 0;
  if (!TryStrToInt(Part, v)) return 0;
  return static_cast<uint32_t>(v);
}

// The text up to the next blank (or the rest), and Text moved past that
// blank.
std::string_view TakePart(std::string_view& Text) {
  const size_t blank = Text.find(' ');
  std::string_view part = Text.substr(0, blank);
  Text = blank == std::string_view::npos ? std::string_view() : Text.substr(blank + 1);
  return part;
}

}  // namespace

uint32_t ThemeColorFromText(std::string_view Text) {
  if (Text.empty()) return 0;
  std::string text(Text);
  for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  std::string_view rest = text;
  const uint32_t red = ColorPart(TakePart(rest));
  if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  const uint32_t green = ColorPart(TakePart(rest));
  const uint32_t blue = ColorPart(TakePart(rest));
  // Each channel is its low byte, so a stray large number cannot spill
  // into the next channel.
  return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

std::optional<TWallpaperStyle> WallpaperStyleFrom(std::string_view Style, std::string_view Tile) {
  if (Style.empty()) return std::nullopt;
  if (StrToIntDef(Style, 0) == 2) return TWallpaperStyle::Stretch;
  if (Tile.empty()) return std::nullopt;
  return (StrToIntDef(Tile, 0) & 0xFF) != 0 ? TWallpaperStyle::Tile : TWallpaperStyle::Center;
}

std::string ThemesProgramFolder(std::string_view Command) {
  std::string cmd(Command.substr(0, Command.find("%1")));
  const std::string up = UpperCase(cmd);
  if (up.find("PLUS!") == std::string::npos || up.find("THEMES.EXE") == std::string::npos) return {};
  // The program may be quoted.
  if (!cmd.empty() && cmd[0] == '"') cmd.erase(0, 1);
  const size_t slash = cmd.find_last_of('\\', UpperCase(cmd).find("THEMES.EXE"));
  return slash == std::string::npos ? std::string() : cmd.substr(0, slash + 1);
}

TDefragPlan DefragPlanFor(uint64_t Mebibytes) {
  TDefragPlan plan;
  plan.Blocks = static_cast<uint32_t>(Mebibytes < 1024 ? Mebibytes : 1024);
  plan.Steps = 2 * plan.Blocks;
  return plan;
}

int DefragPercent(uint32_t Done, uint32_t Steps) {
  if (Steps == 0) return 100;
  return static_cast<int>(std::nearbyint(100.0 * Done / Steps));
}
