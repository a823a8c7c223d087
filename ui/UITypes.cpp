#include "ui/UITypes.h"

#include <cstdio>
#include <vector>

const TIdentMap ColorIdents = {
    "TColor",
    {{"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
     {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
     {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
     {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
     {"clLtGray", clLtGray}, {"clDkGray", clDkGray}, {"clNone", clNone}, {"clDefault", clDefault},
     {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
     {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow},
     {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
     {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
     {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace},
     {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
     {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
     {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
     {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
     {"clInfoBk", clInfoBk}}};

bool IdentToColor(const std::string& Ident, TColor& Color) {
  int64_t v;
  if (!ColorIdents.ToValue(Ident, v)) return false;
  Color = static_cast<TColor>(v);
  return true;
}

std::string ColorToString(TColor Color) {
  std::string name;
  if (ColorIdents.ToName(Color, name)) return name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<uint32_t>(Color));
  return buf;
}

const TIdentMap CursorIdents = {
    "TCursor",
    {{"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross},
     {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE},
     {"crSizeWE", crSizeWE}, {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
     {"crNoDrop", crNoDrop}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit}, {"crMultiDrag", crMultiDrag},
     {"crSQLWait", crSQLWait}, {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
     {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}}};

const TIdentMap AlignIdents = {"TAlign",
                               {{"alNone", 0}, {"alTop", 1}, {"alBottom", 2}, {"alLeft", 3}, {"alRight", 4}, {"alClient", 5}}};
const TIdentMap AlignmentIdents = {"TAlignment", {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}}};

namespace {

struct TKeyName {
  uint8_t Key;
  const char* Name;
};

// Virtual-key codes as Win32 numbers them; the names are those menus show.
const std::vector<TKeyName>& KeyNames() {
  static const std::vector<TKeyName> names = [] {
    std::vector<TKeyName> n = {{0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},   {0x20, "Space"},
                               {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},  {0x25, "Left"},
                               {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},   {0x2E, "Del"}};
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) n.push_back({static_cast<uint8_t>(0x70 + i), fkeys[i]});
    return n;
  }();
  return names;
}

bool SameText(const std::string& a, const char* b) {
  size_t n = 0;
  for (; b[n]; ++n) {
    if (n >= a.size()) return false;
    char x = a[n], y = b[n];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return n == a.size();
}

}  // namespace

std::string ShortCutToText(TShortCut ShortCut) {
  uint8_t key = ShortCut & 0xFF;
  std::string name;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    name = std::string(1, static_cast<char>(key));
  } else {
    for (const TKeyName& k : KeyNames())
      if (k.Key == key) name = k.Name;
  }
  if (name.empty()) return "";
  std::string s;
  if (ShortCut & scShift) s += "Shift+";
  if (ShortCut & scCtrl) s += "Ctrl+";
  if (ShortCut & scAlt) s += "Alt+";
  return s + name;
}

bool TextToShortCut(const std::string& Text, TShortCut& ShortCut) {
  if (Text.empty()) {
    ShortCut = scNone;
    return true;
  }
  TShortCut mods = 0;
  std::string rest = Text;
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string mod = rest.substr(0, plus);
    if (SameText(mod, "Shift")) mods |= scShift;
    else if (SameText(mod, "Ctrl")) mods |= scCtrl;
    else if (SameText(mod, "Alt")) mods |= scAlt;
    else return false;
    rest = rest.substr(plus + 1);
  }
  if (rest.size() == 1) {
    char c = rest[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      ShortCut = static_cast<TShortCut>(mods | static_cast<uint8_t>(c));
      return true;
    }
  }
  for (const TKeyName& k : KeyNames())
    if (SameText(rest, k.Name)) {
      ShortCut = static_cast<TShortCut>(mods | k.Key);
      return true;
    }
  return false;
}

std::string RectText(const TRectI& R) {
  return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) + "," +
         std::to_string(R.Bottom) + ")";
}
