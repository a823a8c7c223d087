#include "XlsTestText.h"

#include <cstdio>

std::u16string Cp1252(const std::string& Bytes) {
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::u16string Out;
  for (unsigned char c : Bytes) Out += (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : static_cast<char16_t>(c);
  return Out;
}

namespace {

void AppendJsonString(std::string& Out, const std::u16string& S) {
  Out += '"';
  for (char16_t c : S) {
    if (c == u'"' || c == u'\\') {
      Out += '\\';
      Out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char Buf[8];
      std::snprintf(Buf, sizeof Buf, "\\u%04x", static_cast<unsigned>(c));
      Out += Buf;
    } else {
      Out += static_cast<char>(c);
    }
  }
  Out += '"';
}

}  // namespace

std::string ExpectedJson(const std::vector<TExpectedSheet>& Sheets) {
  std::string Out = "{\"sheets\": [";
  for (size_t s = 0; s < Sheets.size(); ++s) {
    Out += s ? ", {\"name\": " : "{\"name\": ";
    AppendJsonString(Out, Sheets[s].Name);
    Out += ", \"rows\": [";
    for (size_t r = 0; r < Sheets[s].Rows.size(); ++r) {
      Out += r ? ",\n[" : "\n[";
      for (size_t c = 0; c < Sheets[s].Rows[r].size(); ++c) {
        if (c) Out += ", ";
        AppendJsonString(Out, Sheets[s].Rows[r][c]);
      }
      Out += "]";
    }
    Out += "]}";
  }
  Out += "]}\n";
  return Out;
}
