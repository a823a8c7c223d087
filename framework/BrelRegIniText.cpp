#include "framework/BrelRegIniText.h"

#include "rtl/Strings.h"

namespace {

// The registry's type numbers the store tells apart.
constexpr uint32_t kRegSz = 1, kRegExpandSz = 2, kRegDword = 4;

}  // namespace

std::string SettingsSectionPath(std::string_view KeyPath, std::string_view Section) {
  if (!Section.empty() && Section[0] == '\\') return std::string(Section);
  if (!KeyPath.empty() && KeyPath[0] == '\\') KeyPath.remove_prefix(1);
  std::string path = "\\";
  path += KeyPath;
  if (!Section.empty()) {
    if (!KeyPath.empty()) path += '\\';
    path += Section;
  }
  return path;
}

bool SettingsText(uint32_t Type, const uint8_t* Data, size_t Size, std::string& Text) {
  // A value without data is empty text whatever its type.
  if (Size && Type != kRegSz && Type != kRegExpandSz) return false;
  size_t length = 0;
  while (length < Size && Data[length]) ++length;
  Text.assign(length ? reinterpret_cast<const char*>(Data) : "", length);
  return true;
}

int32_t SettingsInteger(uint32_t Type, const uint8_t* Data, size_t Size, int32_t Default) {
  if (Type == kRegDword && Size == 4)
    return static_cast<int32_t>(static_cast<uint32_t>(Data[0]) | static_cast<uint32_t>(Data[1]) << 8 |
                                static_cast<uint32_t>(Data[2]) << 16 | static_cast<uint32_t>(Data[3]) << 24);
  std::string text;
  if (!SettingsText(Type, Data, Size, text)) return Default;
  return StrToIntDef(text, Default);
}

bool SettingsBool(uint32_t Type, const uint8_t* Data, size_t Size, bool Default) {
  return SettingsInteger(Type, Data, Size, Default ? 1 : 0) != 0;
}
