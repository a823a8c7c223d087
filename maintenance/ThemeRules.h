// The desktop theme reader's and the memory defragmenter's rules apart
// from the system: colour texts, the wallpaper style, the progress steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "r g b" in decimal (blanks between, red first) as 0x00BBGGRR; an empty
// text is black and a part that is no number is 0.
uint32_t ThemeColorFromText(std::string_view Text);

enum class TWallpaperStyle { Center, Tile, Stretch };
// From the "WallpaperStyle" and "TileWallpaper" texts: "2" stretches;
// otherwise a non-zero tile value tiles and zero centres. An empty style,
// or an empty tile value, leaves the style as it was (nullopt).
std::optional<TWallpaperStyle> WallpaperStyleFrom(std::string_view Style, std::string_view Tile);

// The desktop themes program from its "Apply Settings" command (the
// text before "%1"): its folder with "\" when it is the themes pack's
// THEMES.EXE, else "".
std::string ThemesProgramFolder(std::string_view Command);

// A defragmentation of Mebibytes: at most 1024 blocks of one mebibyte,
// each committed and released, so the run has 2 x blocks steps.
struct TDefragPlan {
  uint32_t Blocks = 0;
  uint32_t Steps = 0;
};
TDefragPlan DefragPlanFor(uint64_t Mebibytes);
// Done of Steps as a whole percentage, rounded half to even.
int DefragPercent(uint32_t Done, uint32_t Steps);
