#include "maintenance/TweakRows.h"

#include "rtl/Strings.h"

namespace {

using K = TTweakKind;
using S = TTweakSlot;

}  // namespace

// The SET code of each row comes from the system's own list of actions:
// most follow their GET code, but not all (the icon spacings read and set
// with one code, GETDRAGFULLWINDOWS is set by 37, the power timeouts and
// switches by 81, 82, 85 and 86, the mouse trails by 93); the 0x1000 and
// 0x2000 ranges and the mouse speed take the value in the pointer
// argument. GETWINDOWSEXTENSION and GETSCREENSAVERRUNNING have no setter
// a user may call.
const std::vector<TSystemParameterRow>& SystemParameterRows() {
  static const std::vector<TSystemParameterRow> rows = {
      {1, "GETBEEP", K::Bool, 2, S::UiParam},
      {3, "GETMOUSE", K::ThreeInts, 0, S::None},
      {5, "GETBORDER", K::Int, 6, S::UiParam},
      {10, "GETKEYBOARDSPEED", K::DWord, 11, S::UiParam},
      {12, "LANGDRIVER", K::Struct, 0, S::None},
      {13, "ICONHORIZONTALSPACING", K::Int, 13, S::UiParam},
      {14, "GETSCREENSAVETIMEOUT", K::Int, 15, S::UiParam},
      {16, "GETSCREENSAVEACTIVEP", K::Bool, 17, S::UiParam},
      {18, "GETGRIDGRANULARITY", K::Int, 19, S::UiParam},
      {22, "GETKEYBOARDDELAY", K::Int, 23, S::UiParam},
      {24, "ICONVERTICALSPACING", K::Int, 24, S::UiParam},
      {25, "GETICONTITLEWRAP", K::Bool, 26, S::UiParam},
      {27, "GETMENUDROPALIGNMENT", K::Bool, 28, S::UiParam},
      {31, "GETICONTITLELOGFONT", K::Struct, 0, S::None},
      {35, "GETFASTTASKSWITCH", K::Bool, 36, S::UiParam},
      {38, "GETDRAGFULLWINDOWS", K::Bool, 37, S::UiParam},
      {41, "GETNONCLIENTMETRICS", K::Struct, 0, S::None},
      {43, "GETMINIMIZEDMETRICS", K::Struct, 0, S::None},
      {45, "GETICONMETRICS", K::Struct, 0, S::None},
      {48, "GETWORKAREA", K::Struct, 0, S::None},
      {50, "GETFILTERKEYS", K::Struct, 0, S::None},
      {52, "GETTOGGLEKEYS", K::Struct, 0, S::None},
      {54, "GETMOUSEKEYS", K::Struct, 0, S::None},
      {56, "GETSHOWSOUNDS", K::Bool, 57, S::UiParam},
      {58, "GETSTICKYKEYS", K::Struct, 0, S::None},
      {60, "GETACCESSTIMEOUT", K::Struct, 0, S::None},
      {62, "GETSERIALKEYS", K::Struct, 0, S::None},
      {64, "GETSOUNDSENTRY", K::Struct, 0, S::None},
      {66, "GETHIGHCONTRAST", K::Struct, 0, S::None},
      {68, "GETKEYBOARDPREF", K::Bool, 69, S::UiParam},
      {70, "GETSCREENREADER", K::Bool, 71, S::UiParam},
      {72, "GETANIMATION", K::Struct, 0, S::None},
      {74, "GETFONTSMOOTHING", K::Bool, 75, S::UiParam},
      {79, "GETLOWPOWERTIMEOUT", K::Int, 81, S::UiParam},
      {80, "GETPOWEROFFTIMEOUT", K::Int, 82, S::UiParam},
      {83, "GETLOWPOWERACTIVE", K::Bool, 85, S::UiParam},
      {84, "GETPOWEROFFACTIVE", K::Bool, 86, S::UiParam},
      {89, "GETDEFAULTINPUTLANG", K::Struct, 0, S::None},
      {92, "GETWINDOWSEXTENSION", K::Bool, 0, S::None},
      {94, "GETMOUSETRAILS", K::Int, 93, S::UiParam},
      {95, "GETSNAPTODEFBUTTON", K::Bool, 96, S::UiParam},
      {98, "GETMOUSEHOVERWIDTH", K::Int, 99, S::UiParam},
      {100, "GETMOUSEHOVERHEIGHT", K::Int, 101, S::UiParam},
      {102, "GETMOUSEHOVERTIME", K::Int, 103, S::UiParam},
      {104, "GETWHEELSCROLLLINES", K::Int, 105, S::UiParam},
      {106, "GETMENUSHOWDELAY", K::DWord, 107, S::UiParam},
      {110, "GETSHOWIMEUI", K::Bool, 111, S::UiParam},
      {112, "GETMOUSESPEED", K::Int, 113, S::PvParam},
      {114, "GETSCREENSAVERRUNNING", K::Bool, 0, S::None},
      {4096, "GETACTIVEWINDOWTRACKING", K::Bool, 4097, S::PvParam},
      {4098, "GETMENUANIMATION", K::Bool, 4099, S::PvParam},
      {4100, "GETCOMBOBOXANIMATION", K::Bool, 4101, S::PvParam},
      {4102, "GETLISTBOXSMOOTHSCROLLING", K::Bool, 4103, S::PvParam},
      {4104, "GETGRADIENTCAPTIONS", K::Bool, 4105, S::PvParam},
      {4106, "GETKEYBOARDCUES", K::Bool, 4107, S::PvParam},
      {4108, "GETACTIVEWNDTRKZORDER", K::Bool, 4109, S::PvParam},
      {4110, "GETHOTTRACKING", K::Bool, 4111, S::PvParam},
      {4114, "GETMENUFADE", K::Bool, 4115, S::PvParam},
      {4116, "GETSELECTIONFADE", K::Bool, 4117, S::PvParam},
      {4118, "GETTOOLTIPANIMATION", K::Bool, 4119, S::PvParam},
      {4120, "GETTOOLTIPFADE", K::Bool, 4121, S::PvParam},
      {4122, "GETCURSORSHADOW", K::Bool, 4123, S::PvParam},
      {4158, "GETUIEFFECTS", K::Bool, 4159, S::PvParam},
      {8192, "GETFOREGROUNDLOCKTIMEOUT", K::DWord, 8193, S::PvParam},
      {8194, "GETACTIVEWNDTRKTIMEOUT", K::DWord, 8195, S::PvParam},
      {8196, "GETFOREGROUNDFLASHCOUNT", K::DWord, 8197, S::PvParam},
      {8198, "GETCARETWIDTH", K::DWord, 8199, S::PvParam},
  };
  return rows;
}

const TSystemParameterRow* FindSystemParameterRow(uint32_t GetCode) {
  for (const TSystemParameterRow& r : SystemParameterRows())
    if (r.GetCode == GetCode) return &r;
  return nullptr;
}

const std::vector<const char*>& SystemMetricLabels() {
  static const std::vector<const char*> labels = {
      "SM_CXSCREEN",      "SM_CYSCREEN",      "SM_CXVSCROLL",         "SM_CYHSCROLL",     "SM_CYCAPTION",
      "SM_CXBORDER",      "SM_CYBORDER",      "SM_CXDLGFRAME",        "SM_CYDLGFRAME",    "SM_CYVTHUMB",
      "SM_CXHTHUMB",      "SM_CXICON",        "SM_CYICON",            "SM_CXCURSOR",      "SM_CYCURSOR",
      "SM_CYMENU",        "SM_CXFULLSCREEN",  "SM_CYFULLSCREEN",      "SM_CYKANJIWINDOW", "SM_MOUSEPRESENT",
      "SM_CYVSCROLL",     "SM_CXHSCROLL",     "SM_DEBUG",             "SM_SWAPBUTTON",    "SM_RESERVED1",
      "SM_RESERVED2",     "SM_RESERVED3",     "SM_RESERVED4",         "SM_CXMIN",         "SM_CYMIN",
      "SM_CXSIZE",        "SM_CYSIZE",        "SM_CXFRAME",           "SM_CYFRAME",       "SM_CXMINTRACK",
      "SM_CYMINTRACK",    "SM_CXDOUBLECLK",   "SM_CYDOUBLECLK",       "SM_CXICONSPACING", "SM_CYICONSPACING",
      "SM_MENUDROPALIGNMENT", "SM_PENWINDOWS", "SM_DBCSENABLED",      "SM_CMOUSEBUTTONS"};
  return labels;
}

const std::vector<TDesktopTweakRow>& DesktopTweakRows() {
  static const std::vector<TDesktopTweakRow> rows = {
      {0, "Desktop Enabled", K::Bool},
      {1, "Desktop Icon Visible", K::Bool},
      {2, "Desktop Visible", K::Bool},
      {3, "Desktop Icon Text BG Color", K::Int},
      {4, "Desktop Icon Text Color", K::Int},
      {5, "Taskbar Enabled", K::Bool},
      {6, "Taskbar App Switchbar Enabled", K::Bool},
      {7, "Taskbar App Switchbar Visible", K::Bool},
      {8, "Taskbar Quicklaunch Enabled", K::Bool},
      {9, "Taskbar Quicklaunch Visible", K::Bool},
      {10, "Taskbar Startbutton Enabled", K::Bool},
      {11, "Taskbar Startbutton Visible", K::Bool},
      {12, "Taskbar TrayNotify Enabled", K::Bool},
      {13, "Taskbar TrayClock Visible", K::Bool},
      {14, "ScreenSaver File", K::File},
      {15, "Sound: App GP Fault", K::File},
      {16, "Sound: Close", K::File},
      {17, "Sound: Default", K::File},
      {18, "Sound: Empty recycle bin", K::File},
      {19, "Sound: Maximize", K::File},
      {20, "Sound: Menu Command", K::File},
      {21, "Sound: Menu Popup", K::File},
      {22, "Sound: Minimize", K::File},
      {23, "Sound: Open", K::File},
      {24, "Sound: Restore Down", K::File},
      {25, "Sound: Restore Up", K::File},
      {26, "Sound: Ring In", K::File},
      {27, "Sound: Ring Out", K::File},
      {28, "Sound: System Asterik", K::File},
      {29, "Sound: System Default", K::File},
      {30, "Sound: System Exclamation", K::File},
      {31, "Sound: System Exit", K::File},
      {32, "Sound: System Hand", K::File},
      {33, "Sound: System Question", K::File},
      {34, "Sound: System Start", K::File},
  };
  return rows;
}

namespace {

const char* KindSuffix(TTweakKind Kind) {
  switch (Kind) {
    case K::Bool: return "(bool)";
    case K::Int: return "(int)";
    case K::DWord: return "(dword)";
    case K::ThreeInts: return "(3int)";
    case K::Struct: return "(?)";
    case K::File: return "(file)";
  }
  return "(?)";
}

const char* SourceName(TTweakSource Source) {
  switch (Source) {
    case TTweakSource::SystemParameter: return ":systemparametersinfo: ";
    case TTweakSource::SystemMetric: return ":getsystemmetrics: ";
    case TTweakSource::Desktop: return ":desktopcontrols: ";
  }
  return ":";
}

}  // namespace

std::string TweakSourceText(uint32_t Number, TTweakSource Source, TTweakKind Kind) {
  return IntToStr(Number) + SourceName(Source) + KindSuffix(Kind);
}

bool ParseTweakSource(std::string_view Text, uint32_t& Number, TTweakSource& Source, TTweakKind& Kind) {
  const size_t colon = Text.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  int64_t n = 0;
  if (!TryStrToInt64(Text.substr(0, colon), n) || n < 0 || n > UINT32_MAX) return false;
  TTweakSource source;
  if (Text.find("systemparam") != std::string_view::npos) source = TTweakSource::SystemParameter;
  else if (Text.find("getsystemmetrics") != std::string_view::npos) source = TTweakSource::SystemMetric;
  else if (Text.find("desktopcont") != std::string_view::npos) source = TTweakSource::Desktop;
  else return false;
  TTweakKind kind;
  if (Text.find("(bool)") != std::string_view::npos) kind = K::Bool;
  else if (Text.find("(dword)") != std::string_view::npos) kind = K::DWord;
  else if (Text.find("(3int)") != std::string_view::npos) kind = K::ThreeInts;
  else if (Text.find("(int)") != std::string_view::npos) kind = K::Int;
  else if (Text.find("(file)") != std::string_view::npos) kind = K::File;
  else if (Text.find("(?)") != std::string_view::npos) kind = K::Struct;
  else return false;
  Number = static_cast<uint32_t>(n);
  Source = source;
  Kind = kind;
  return true;
}

std::string TweakValueText(TTweakKind Kind, const int32_t (&Buffer)[3]) {
  switch (Kind) {
    case K::Bool: return Buffer[0] != 0 ? "True" : "False";
    case K::Int: return IntToStr(Buffer[0]);
    case K::DWord: return IntToStr(static_cast<uint32_t>(Buffer[0]));
    case K::ThreeInts: return IntToStr(Buffer[0]) + "," + IntToStr(Buffer[1]) + "," + IntToStr(Buffer[2]);
    case K::Struct:
    case K::File: return {};
  }
  return {};
}

std::string TTweakResult::Shown() const {
  return Outcome == TTweakOutcome::Kept ? InEffect : InEffect + TweakNotKeptNote;
}

std::string TweakValueInEffect(std::string_view Shown) {
  const std::string_view note = TweakNotKeptNote;
  if (Shown.ends_with(note)) Shown.remove_suffix(note.size());
  return std::string(Shown);
}

std::string TweakNotKeptMessage(std::string_view Label, std::string_view Asked, std::string_view InEffect) {
  return "The system did not keep the change of " + std::string(Label) + "\r\n\r\nNew value: " +
         std::string(Asked) + "\r\nValue in effect: " + std::string(InEffect);
}
