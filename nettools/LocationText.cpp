#include "nettools/LocationText.h"

#include "rtl/StringList.h"

std::string PercentEncode(std::string_view Text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += Hex[b >> 4];
      out += Hex[b & 15];
    }
  }
  return out;
}

std::string LocationQueryURL(const std::string& Service, const std::string& Host) {
  return Service + "?name=" + PercentEncode(Host);
}

bool HopLineHost(const std::string& Line, std::string& Host) {
  static constexpr std::string_view Marker = " host:";
  const size_t at = Line.find(Marker);
  if (at == std::string::npos) return false;
  Host = Line.substr(at + Marker.size());
  return true;
}

namespace {
// The index of the first line holding Marker; -1 when there is none.
int FirstLineWith(const TStrings& Lines, std::string_view Marker) {
  for (int i = 0; i < Lines.Count(); ++i)
    if (Lines.Get(i).find(Marker) != std::string::npos) return i;
  return -1;
}
}  // namespace

std::string ParseLocationReply(const TStrings& Lines) {
  const int open = FirstLineWith(Lines, "<pre>");
  if (open <= 0) return {};
  const int close = FirstLineWith(Lines, "</pre>");
  if (close <= 0) return {};
  std::string place = Lines.Get(close);
  place.erase(0, 6);
  // Each step works only inside the line: a missing "<" leaves it as it is.
  size_t tag = place.find('<');
  if (tag == std::string::npos) return place;
  place.replace(tag, 4, ",  ");
  tag = place.find('<');
  if (tag != std::string::npos) place.erase(tag, 4);
  return place;
}
