#include "framework/BrelConfig.h"

#include <algorithm>

#include "rtl/Strings.h"

namespace {

std::string WithBackslash(const std::string& Folder) {
  if (Folder.empty() || Folder.back() == '\\' || Folder.back() == '/') return Folder;
  return Folder + "\\";
}

std::string WithoutBackslash(const std::string& Folder) {
  std::string s = Folder;
  // "C:\" keeps no backslash either: only its first character is used.
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

// Lo when Hi is below it: the lower bound wins.
int64_t Fit(int64_t Value, int64_t Lo, int64_t Hi) { return std::max(Lo, std::min(Value, Hi)); }

}  // namespace

TWindowGeometry FitWindowGeometry(const TWindowGeometry& G, const TWorkArea& Area, int32_t FrameWidth,
                                  int32_t FrameHeight) {
  using namespace Config;
  const int64_t frameW = std::max<int64_t>(0, FrameWidth), frameH = std::max<int64_t>(0, FrameHeight);
  const int64_t minW = MinClientWidth + frameW, minH = MinClientHeight + frameH;
  const int64_t areaW = int64_t(Area.Right) - Area.Left, areaH = int64_t(Area.Bottom) - Area.Top;
  TWindowGeometry g = G;
  // On a screen smaller than the design the window keeps its minimum and
  // starts at the work area's corner.
  const int64_t w = Fit(G.Width, minW, std::max(minW, areaW));
  const int64_t h = Fit(G.Height, minH, std::max(minH, areaH));
  g.Width = static_cast<int32_t>(w);
  g.Height = static_cast<int32_t>(h);
  g.Left = static_cast<int32_t>(Fit(G.Left, Area.Left, int64_t(Area.Right) - w));
  g.Top = static_cast<int32_t>(Fit(G.Top, Area.Top, int64_t(Area.Bottom) - h));
  // The data area keeps at least the room the design gives it.
  const int64_t maxBar = (w - frameW) - (MinClientWidth - DefaultOutlookWidth);
  g.OutlookWidth = static_cast<int32_t>(Fit(G.OutlookWidth, MinOutlookWidth, maxBar));
  return g;
}

namespace Config {

std::string DefaultCaptureFolder(const std::string& ProgramFolder) {
  return WithBackslash(ProgramFolder) + "capture\\";
}

std::string DefaultDrive(const std::string& ProgramFolder) { return WithoutBackslash(ProgramFolder); }

std::string URLHistoryName(int Index) { return URLHistory + IntToStr(Index); }

}  // namespace Config
