// The main form's section "Config" of the settings store: value names,
// the defaults each reader uses, the capture folder's and the address
// history's rules (the main monitor's values are its own, in
// shell/MonitorRules.h). Portable: the functions take any store with
// ReadString/WriteString/ReadInteger/ReadBool(Section, Ident, ...)
// (TBrelRegIniFile, TMemIniFile).
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace Config {

inline constexpr const char* Section = "Config";

// Value names; the prefix gives the type (i integer, s text, b boolean).
inline constexpr const char* iLeft = "iLeft";
inline constexpr const char* iTop = "iTop";
inline constexpr const char* iWidth = "iWidth";
inline constexpr const char* iHeight = "iHeight";
inline constexpr const char* iOutlookWidth = "iOutlookWidth";
// The main window was closed maximised; iLeft ... iHeight then hold the
// bounds it goes back to when restored.
inline constexpr const char* bMaximized = "bMaximized";
inline constexpr const char* sCaptureFolder = "sCaptureFolder";
inline constexpr const char* URLHistory = "URLHistory";  // plus the index 0 to 255
inline constexpr const char* bUseLanguageFile = "bUseLanguageFile";
inline constexpr const char* sLanguageFile = "sLanguageFile";
inline constexpr const char* sIdText = "sIdText";
inline constexpr const char* sHTMLPath = "sHTMLPath";
inline constexpr const char* iPingPacketSize = "iPingPacketSize";
inline constexpr const char* iPingRetries = "iPingRetries";
inline constexpr const char* iPingTimeToLive = "iPingTimeToLive";
inline constexpr const char* iPingTimeout = "iPingTimeout";
inline constexpr const char* iTraceNoPackets = "iTraceNoPackets";
inline constexpr const char* iTraceTimeout = "iTraceTimeout";
// The trace's location service (query "?name=" + host); empty: no look-up.
inline constexpr const char* sLocationURL = "sLocationURL";

// Defaults. iLeft is first read with LeftAbsent to learn whether a
// geometry was ever saved.
inline constexpr int32_t LeftAbsent = -1;
inline constexpr int32_t DefaultLeft = 50;
inline constexpr int32_t DefaultTop = 50;
inline constexpr int32_t DefaultWidth = 540;
inline constexpr int32_t DefaultHeight = 380;
inline constexpr int32_t DefaultOutlookWidth = 136;
inline constexpr bool DefaultUseLanguageFileMain = true;
inline constexpr bool DefaultUseLanguageFileOptions = false;
inline constexpr int32_t DefaultPingPacketSize = 56;
inline constexpr int32_t DefaultPingRetries = 3;
inline constexpr int32_t DefaultPingTimeToLive = 64;
inline constexpr int32_t DefaultPingTimeout = 4000;
inline constexpr int32_t DefaultTraceNoPackets = 3;
inline constexpr int32_t DefaultTraceTimeout = 2500;
inline constexpr int MaxURLHistory = 256;

// The main form's designed client size: its views are laid out for it, so
// the window is never made smaller (the window adds its frame, caption and
// menu to it).
inline constexpr int32_t MinClientWidth = 601;
inline constexpr int32_t MinClientHeight = 416;
// The shortcut bar's own default width: narrower, its captions no longer
// read.
inline constexpr int32_t MinOutlookWidth = 100;

// ProgramFolder is the program's folder with or without its trailing "\".
// The capture folder: ProgramFolder + "capture\".
std::string DefaultCaptureFolder(const std::string& ProgramFolder);
// The main monitor's drives: the program's folder without trailing "\".
std::string DefaultDrive(const std::string& ProgramFolder);
// "URLHistory" + Index.
std::string URLHistoryName(int Index);

}  // namespace Config

// Who reads: the two readers differ in three defaults.
enum class TConfigReader { crMainForm, crOptionsForm };

struct TWindowGeometry {
  // False when no geometry was ever saved: the main window goes to
  // DefaultLeft, DefaultTop and keeps its designed size and bar width.
  bool Stored = false;
  int32_t Left = Config::DefaultLeft;
  int32_t Top = Config::DefaultTop;
  int32_t Width = Config::DefaultWidth;
  int32_t Height = Config::DefaultHeight;
  int32_t OutlookWidth = Config::DefaultOutlookWidth;
};

// The section's values the main form and the options form share. The
// views' own values (the main monitor's, the capture folder, the address
// history) are read and written by their views.
struct TConfigSettings {
  TWindowGeometry Geometry;
  bool UseLanguageFile = true;
  std::string LanguageFile;
  std::string IdText;
  std::string HTMLPath;
  int32_t PingPacketSize = Config::DefaultPingPacketSize;
  int32_t PingRetries = Config::DefaultPingRetries;
  int32_t PingTimeToLive = Config::DefaultPingTimeToLive;
  int32_t PingTimeout = Config::DefaultPingTimeout;
  int32_t TraceNoPackets = Config::DefaultTraceNoPackets;
  int32_t TraceTimeout = Config::DefaultTraceTimeout;
};

// The screen's work area (the desktop less the taskbar), in screen
// coordinates; Right and Bottom are outside it.
struct TWorkArea {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// G made to fit on Area: the size at least the designed client size plus
// the frame (FrameWidth, FrameHeight: the window's size less its client
// size) and at most the work area, the window moved wholly onto the work
// area, and the shortcut bar between MinOutlookWidth and the width that
// leaves the data area its designed room. Stored is kept.
TWindowGeometry FitWindowGeometry(const TWindowGeometry& G, const TWorkArea& Area, int32_t FrameWidth,
                                  int32_t FrameHeight);

// The main form's rule: iLeft read as LeftAbsent means nothing was saved
// and no other geometry value is applied; the options form reads all five
// with their plain defaults.
template <class Store>
TWindowGeometry ReadWindowGeometry(Store& S, TConfigReader Reader) {
  TWindowGeometry g;
  if (Reader == TConfigReader::crMainForm) {
    if (S.ReadInteger(Config::Section, Config::iLeft, Config::LeftAbsent) == Config::LeftAbsent) return g;
  }
  g.Stored = true;
  g.Left = S.ReadInteger(Config::Section, Config::iLeft, Config::DefaultLeft);
  g.Top = S.ReadInteger(Config::Section, Config::iTop, Config::DefaultTop);
  g.Width = S.ReadInteger(Config::Section, Config::iWidth, Config::DefaultWidth);
  g.Height = S.ReadInteger(Config::Section, Config::iHeight, Config::DefaultHeight);
  g.OutlookWidth = S.ReadInteger(Config::Section, Config::iOutlookWidth, Config::DefaultOutlookWidth);
  return g;
}

template <class Store>
void WriteWindowGeometry(Store& S, const TWindowGeometry& G) {
  S.WriteInteger(Config::Section, Config::iLeft, G.Left);
  S.WriteInteger(Config::Section, Config::iTop, G.Top);
  S.WriteInteger(Config::Section, Config::iWidth, G.Width);
  S.WriteInteger(Config::Section, Config::iHeight, G.Height);
  S.WriteInteger(Config::Section, Config::iOutlookWidth, G.OutlookWidth);
}

template <class Store>
TConfigSettings ReadConfigSettings(Store& S, const std::string& ProgramFolder, TConfigReader Reader) {
  using namespace Config;
  const bool main = Reader == TConfigReader::crMainForm;
  TConfigSettings c;
  c.Geometry = ReadWindowGeometry(S, Reader);
  c.UseLanguageFile =
      S.ReadBool(Section, bUseLanguageFile, main ? DefaultUseLanguageFileMain : DefaultUseLanguageFileOptions);
  c.LanguageFile = S.ReadString(Section, sLanguageFile, "");
  c.IdText = S.ReadString(Section, sIdText, "");
  c.HTMLPath = S.ReadString(Section, sHTMLPath, "");
  c.PingPacketSize = S.ReadInteger(Section, iPingPacketSize, DefaultPingPacketSize);
  c.PingRetries = S.ReadInteger(Section, iPingRetries, DefaultPingRetries);
  c.PingTimeToLive = S.ReadInteger(Section, iPingTimeToLive, DefaultPingTimeToLive);
  c.PingTimeout = S.ReadInteger(Section, iPingTimeout, DefaultPingTimeout);
  c.TraceNoPackets = S.ReadInteger(Section, iTraceNoPackets, DefaultTraceNoPackets);
  c.TraceTimeout = S.ReadInteger(Section, iTraceTimeout, DefaultTraceTimeout);
  return c;
}

// The screen capture's folder; an empty stored folder is as good as none.
template <class Store>
std::string ReadCaptureFolder(Store& S, const std::string& ProgramFolder) {
  std::string folder = S.ReadString(Config::Section, Config::sCaptureFolder, "");
  return folder.empty() ? Config::DefaultCaptureFolder(ProgramFolder) : folder;
}

// Replaces Items by the stored history: index 0, 1, ... up to the first
// empty or missing value, at most MaxURLHistory entries.
template <class Store>
void LoadURLHistory(Store& S, TStrings& Items) {
  TUpdateScope update(Items);
  Items.Clear();
  for (int i = 0; i < Config::MaxURLHistory; ++i) {
    std::string url = S.ReadString(Config::Section, Config::URLHistoryName(i), "");
    if (url.empty()) break;
    Items.Add(url);
  }
}

// Writes item i under index i, then an empty value after the last, which
// ends the list for the next load; older values beyond it stay unread.
template <class Store>
void SaveURLHistory(Store& S, const TStrings& Items) {
  const int n = Items.Count();
  for (int i = 0; i < n; ++i) S.WriteString(Config::Section, Config::URLHistoryName(i), Items.Get(i));
  S.WriteString(Config::Section, Config::URLHistoryName(n), "");
}
