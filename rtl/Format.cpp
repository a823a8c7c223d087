#include "rtl/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace {

// A decimal number: 0.Digits x 10^Exp, Digits without leading zeros
// (empty for zero).
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exp = 0;
};

TDecimal FromUnsigned(uint64_t v, bool negative) {
  TDecimal d;
  d.Negative = negative;
  if (v == 0) return d;
  d.Digits = std::to_string(v);
  d.Exp = static_cast<int>(d.Digits.size());
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

TDecimal FromInt(int64_t v) {
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromUnsigned(mag, v < 0);
}

// The shortest digits that read back as the same double.
TDecimal FromDouble(double v) {
  TDecimal d;
  d.Negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  int exp10 = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  d.Exp = exp10 + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Rounds half away from zero to Decimals places after the point.
void RoundDecimal(TDecimal& d, int Decimals) {
  long keep = static_cast<long>(d.Exp) + Decimals;
  if (static_cast<long>(d.Digits.size()) <= keep) return;
  if (keep < 0) {
    d.Digits.clear();
    return;
  }
  bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    size_t i = d.Digits.size();
    while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
    if (i == 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exp;
    } else {
      ++d.Digits[i - 1];
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
}

// Integer digits ("" for a zero integer part) and Decimals fraction digits.
void SplitDecimal(const TDecimal& d, int Decimals, std::string& IntPart, std::string& FracPart) {
  IntPart.clear();
  FracPart.clear();
  if (d.Digits.empty()) {
    FracPart.assign(static_cast<size_t>(Decimals), '0');
    return;
  }
  for (int i = 0; i < d.Exp; ++i)
    IntPart.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0');
  for (int i = 0; i < Decimals; ++i) {
    int idx = d.Exp + i;
    FracPart.push_back(idx >= 0 && idx < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(idx)] : '0');
  }
}

std::string Grouped(const std::string& digits, char sep) {
  std::string r;
  for (size_t i = 0; i < digits.size(); ++i) {
    r.push_back(digits[i]);
    size_t left = digits.size() - 1 - i;
    if (left && left % 3 == 0 && sep) r.push_back(sep);
  }
  return r;
}

// Fixed notation of d with Decimals places, optionally grouped.
std::string FixedText(TDecimal d, int Decimals, bool Thousands, const TFormatSettings& fs) {
  RoundDecimal(d, Decimals);
  std::string ip, fp;
  SplitDecimal(d, Decimals, ip, fp);
  if (ip.empty()) ip = "0";
  std::string r;
  if (d.Negative && !d.Digits.empty()) r.push_back('-');
  r += Thousands ? Grouped(ip, fs.ThousandSeparator) : ip;
  if (Decimals > 0) {
    r.push_back(fs.DecimalSeparator);
    r += fp;
  }
  return r;
}

// ---- FormatFloat -------------------------------------------------------

struct TMaskToken {
  enum TKind { Literal, IntDigit, FracDigit, Point } Kind;
  std::string Text;
  bool Zero = false;
};

struct TMask {
  std::vector<TMaskToken> Tokens;
  int IntPlaces = 0, IntZeros = 0, FracPlaces = 0, FracMin = 0;
  bool Thousands = false;
  bool HasPoint = false;
};

std::vector<std::string_view> SplitSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(mask.substr(start));
  return sections;
}

TMask ParseMask(std::string_view s) {
  TMask m;
  auto literal = [&](char c) {
    if (m.Tokens.empty() || m.Tokens.back().Kind != TMaskToken::Literal) m.Tokens.push_back({TMaskToken::Literal, {}});
    m.Tokens.back().Text.push_back(c);
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\'') {
      size_t end = s.find(c, i + 1);
      if (end == std::string_view::npos) end = s.size();
      for (size_t j = i + 1; j < end; ++j) literal(s[j]);
      i = end;
    } else if (c == '0' || c == '#') {
      if (!m.HasPoint) {
        m.Tokens.push_back({TMaskToken::IntDigit, {}, c == '0'});
        ++m.IntPlaces;
        if (c == '0') ++m.IntZeros;
      } else {
        m.Tokens.push_back({TMaskToken::FracDigit, {}, c == '0'});
        ++m.FracPlaces;
        if (c == '0') m.FracMin = m.FracPlaces;
      }
    } else if (c == '.' && !m.HasPoint) {
      m.HasPoint = true;
      m.Tokens.push_back({TMaskToken::Point, {}});
    } else if (c == ',') {
      if (!m.HasPoint) m.Thousands = true;
    } else {
      literal(c);
    }
  }
  return m;
}

std::string ApplyMask(const TMask& m, const TDecimal& value, bool withSign, const TFormatSettings& fs) {
  TDecimal d = value;
  RoundDecimal(d, m.FracPlaces);
  std::string ip, fp;
  SplitDecimal(d, m.FracPlaces, ip, fp);
  while (static_cast<int>(fp.size()) > m.FracMin && fp.back() == '0') fp.pop_back();
  while (static_cast<int>(ip.size()) < m.IntZeros) ip.insert(ip.begin(), '0');

  std::string out;
  bool signDone = !withSign || d.Digits.empty();
  auto digit = [&](char c) {
    if (!signDone) {
      out.push_back('-');
      signDone = true;
    }
    out.push_back(c);
  };
  const size_t n = ip.size();
  size_t next = 0;  // next integer digit to write
  auto writeInt = [&](size_t upto) {
    for (; next < upto; ++next) {
      digit(ip[next]);
      size_t left = n - 1 - next;
      if (m.Thousands && left && left % 3 == 0) out.push_back(fs.ThousandSeparator);
    }
  };
  int place = 0;  // integer placeholder index from the left
  size_t frac = 0;
  bool intFlushed = false;
  auto flushInt = [&] {
    if (!intFlushed) writeInt(n);
    intFlushed = true;
  };
  for (const TMaskToken& t : m.Tokens) {
    switch (t.Kind) {
      case TMaskToken::Literal:
        out += t.Text;
        break;
      case TMaskToken::IntDigit: {
        // Placeholder k of P takes digit n - P + k; the first also takes every
        // digit to the left of the placeholders.
        long idx = static_cast<long>(n) - m.IntPlaces + place;
        ++place;
        if (idx >= 0) writeInt(static_cast<size_t>(idx) + 1);
        if (place == m.IntPlaces) intFlushed = true;
        break;
      }
      case TMaskToken::Point:
        flushInt();
        if (!fp.empty()) out.push_back(fs.DecimalSeparator);
        break;
      case TMaskToken::FracDigit:
        flushInt();
        if (frac < fp.size()) digit(fp[frac++]);
        break;
    }
  }
  flushInt();
  return out;
}

std::string GeneralText(const TDecimal& value, const TFormatSettings& fs) {
  TDecimal d = value;
  RoundDecimal(d, 15 - d.Exp);  // 15 significant digits
  if (d.Digits.empty()) return "0";
  std::string r = d.Negative ? "-" : "";
  if (d.Exp > 15 || d.Exp < -3) {
    r.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
      r.push_back(fs.DecimalSeparator);
      r += d.Digits.substr(1);
    }
    int e = d.Exp - 1;
    r += e < 0 ? "E-" : "E+";
    r += std::to_string(e < 0 ? -e : e);
    return r;
  }
  std::string ip, fp;
  int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exp);
  SplitDecimal(d, decimals, ip, fp);
  r += ip.empty() ? "0" : ip;
  if (!fp.empty()) {
    r.push_back(fs.DecimalSeparator);
    r += fp;
  }
  return r;
}

std::string FormatFloatDecimal(std::string_view Mask, const TDecimal& value, const TFormatSettings& fs) {
  if (Mask.empty()) return GeneralText(value, fs);
  std::vector<std::string_view> sections = SplitSections(Mask);
  TMask pos = ParseMask(sections[0]);
  TDecimal rounded = value;
  RoundDecimal(rounded, pos.FracPlaces);
  if (rounded.Digits.empty() && sections.size() > 2 && !sections[2].empty())
    return ApplyMask(ParseMask(sections[2]), value, false, fs);
  if (value.Negative && sections.size() > 1 && !sections[1].empty())
    return ApplyMask(ParseMask(sections[1]), value, false, fs);
  return ApplyMask(pos, value, value.Negative, fs);
}

// ---- Format --------------------------------------------------------------

[[noreturn]] void BadFormat(std::string_view fmt) {
  throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

std::string Pad(std::string s, int width, bool left, bool zero) {
  if (width <= 0 || static_cast<int>(s.size()) >= width) return s;
  size_t fill = static_cast<size_t>(width) - s.size();
  if (left) return s + std::string(fill, ' ');
  if (zero) {
    size_t at = (!s.empty() && s[0] == '-') ? 1 : 0;
    s.insert(at, fill, '0');
    return s;
  }
  return std::string(fill, ' ') + s;
}

// Digits of v with at least prec digits (sign outside).
std::string MinDigits(std::string digits, int prec) {
  if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
  return digits;
}

uint64_t AsUnsigned(const TFormatArg& a) {
  if (a.Kind() == TFormatArg::TKind::UInt) return a.UInt();
  uint64_t v = static_cast<uint64_t>(a.Int());
  if (a.Size() < 8) v &= (uint64_t(1) << (a.Size() * 8)) - 1;
  return v;
}

bool IsInteger(const TFormatArg& a) {
  return a.Kind() == TFormatArg::TKind::Int || a.Kind() == TFormatArg::TKind::UInt;
}

}  // namespace

TFormatSettings FormatSettings = DefaultFormatSettings();

std::string FormatV(std::string_view Fmt, const TFormatArg* Args, size_t Count, const TFormatSettings& fs) {
  std::string out;
  size_t argIndex = 0;
  size_t i = 0;
  auto nextArg = [&]() -> const TFormatArg& {
    if (argIndex >= Count) BadFormat(Fmt);
    return Args[argIndex++];
  };
  // A number or "*" (taken from the next argument); -1 when absent.
  auto number = [&]() -> int {
    if (i < Fmt.size() && Fmt[i] == '*') {
      ++i;
      const TFormatArg& a = nextArg();
      if (!IsInteger(a)) BadFormat(Fmt);
      int64_t v = a.Kind() == TFormatArg::TKind::Int ? a.Int() : static_cast<int64_t>(std::min<uint64_t>(a.UInt(), INT32_MAX));
      return static_cast<int>(std::clamp<int64_t>(v, 0, 1 << 20));
    }
    if (i >= Fmt.size() || Fmt[i] < '0' || Fmt[i] > '9') return -1;
    int64_t v = 0;
    while (i < Fmt.size() && Fmt[i] >= '0' && Fmt[i] <= '9') {
      v = v * 10 + (Fmt[i++] - '0');
      if (v > (1 << 20)) BadFormat(Fmt);
    }
    return static_cast<int>(v);
  };

  while (i < Fmt.size()) {
    char c = Fmt[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i >= Fmt.size()) BadFormat(Fmt);
    if (Fmt[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // [index:]
    size_t save = i;
    int n = (Fmt[i] >= '0' && Fmt[i] <= '9') ? number() : -1;
    if (n >= 0 && i < Fmt.size() && Fmt[i] == ':') {
      argIndex = static_cast<size_t>(n);
      ++i;
    } else {
      i = save;
    }
    bool left = false, zero = false;
    if (i < Fmt.size() && Fmt[i] == '-') {
      left = true;
      ++i;
    }
    if (i < Fmt.size() && Fmt[i] == '0') zero = true;
    int width = number();
    int prec = -1;
    if (i < Fmt.size() && Fmt[i] == '.') {
      ++i;
      prec = number();
      if (prec < 0) prec = 0;
    }
    if (i >= Fmt.size()) BadFormat(Fmt);
    char type = static_cast<char>(Fmt[i++] | 0x20);
    const TFormatArg& a = nextArg();
    std::string s;
    bool numeric = true;
    switch (type) {
      case 'd': {
        if (!IsInteger(a)) BadFormat(Fmt);
        bool neg = a.Kind() == TFormatArg::TKind::Int && a.Int() < 0;
        uint64_t mag = a.Kind() == TFormatArg::TKind::UInt ? a.UInt()
                       : neg ? 0 - static_cast<uint64_t>(a.Int()) : static_cast<uint64_t>(a.Int());
        s = (neg ? "-" : "") + MinDigits(std::to_string(mag), prec);
        break;
      }
      case 'u':
        if (!IsInteger(a)) BadFormat(Fmt);
        s = MinDigits(std::to_string(AsUnsigned(a)), prec);
        break;
      case 'x':
        if (!IsInteger(a)) BadFormat(Fmt);
        s = MinDigits(IntToHexU(AsUnsigned(a), 1), prec);
        break;
      case 'p':
        if (a.Kind() != TFormatArg::TKind::Pointer) BadFormat(Fmt);
        s = IntToHexU(reinterpret_cast<uintptr_t>(a.Pointer()), static_cast<int>(sizeof(void*) * 2));
        break;
      case 'f':
      case 'n':
        if (a.Kind() != TFormatArg::TKind::Double || !std::isfinite(a.Double())) {
          if (a.Kind() != TFormatArg::TKind::Double) BadFormat(Fmt);
          s = std::isnan(a.Double()) ? "NAN" : a.Double() < 0 ? "-INF" : "INF";
          break;
        }
        s = FixedText(FromDouble(a.Double()), prec < 0 ? 2 : std::min(prec, 18), type == 'n', fs);
        break;
      case 's':
        numeric = false;
        if (a.Kind() == TFormatArg::TKind::String) s = std::string(a.String());
        else if (a.Kind() == TFormatArg::TKind::Char) s = std::string(1, a.Char());
        else BadFormat(Fmt);
        if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(static_cast<size_t>(prec));
        break;
      default:
        BadFormat(Fmt);
    }
    out += Pad(std::move(s), width, left, zero && numeric);
  }
  return out;
}

std::string FormatFloatD(std::string_view Mask, double Value, const TFormatSettings& Settings) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  return FormatFloatDecimal(Mask, FromDouble(Value), Settings);
}

std::string FormatFloatI(std::string_view Mask, int64_t Value, const TFormatSettings& Settings) {
  return FormatFloatDecimal(Mask, FromInt(Value), Settings);
}

std::string FormatFloatU(std::string_view Mask, uint64_t Value, const TFormatSettings& Settings) {
  return FormatFloatDecimal(Mask, FromUnsigned(Value, false), Settings);
}

std::string FloatToStr(long double Value, const TFormatSettings& Settings) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  if (Value == 0) return "0";
  // 15 significant digits, rounded once by the conversion itself.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = s.find('e');
  TDecimal d;
  d.Negative = Value < 0;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  int exp10 = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  d.Exp = exp10 + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  std::string r = d.Negative ? "-" : "";
  if (d.Exp > 15 || d.Exp < -3) {
    r.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
      r.push_back(Settings.DecimalSeparator);
      r.append(d.Digits, 1);
    }
    return r + "E" + std::to_string(d.Exp - 1);
  }
  std::string ip, fp;
  int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exp);
  SplitDecimal(d, decimals, ip, fp);
  r += ip.empty() ? "0" : ip;
  if (!fp.empty()) r += Settings.DecimalSeparator + fp;
  return r;
}

int64_t Round(double Value) {
  // 2^63 is the first double outside int64.
  if (!std::isfinite(Value) || std::fabs(Value) >= 9223372036854775808.0)
    throw EInvalidOp("Invalid floating point operation");
  double r = std::nearbyint(Value);  // the default mode rounds halves to even
  if (r >= 9223372036854775808.0) throw EInvalidOp("Invalid floating point operation");
  return static_cast<int64_t>(r);
}

int64_t Trunc(double Value) {
  if (!std::isfinite(Value) || std::fabs(Value) >= 9223372036854775808.0)
    throw EInvalidOp("Invalid floating point operation");
  return static_cast<int64_t>(Value);
}
