// Format, FormatFloat and rounding with the class library's semantics.
//
// Format("%s=%d", name, count): %[index:][-][0][width][.precision]type with
//   d  signed decimal; precision = minimum digits (zero-padded)
//   u  unsigned decimal (a negative integer as its unsigned value)
//   x  upper-case hexadecimal, no prefix; precision = minimum digits
//   s  text (a char is a one-character text); precision = maximum length
//   f  fixed, precision decimals (default 2), floating-point arguments only
//   n  as f with thousands separators
//   p  pointer, full width upper-case hexadecimal (16 digits)
//   %  a percent sign
// Width pads with blanks on the left ("-": on the right; a leading "0":
// with zeros after the sign). "*" takes width or precision from the next
// argument. An argument of the wrong kind, a missing argument or a bad
// specifier raises EConvertError "Format '%s' invalid or incompatible with
// argument".
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Errors.h"
#include "rtl/FormatSettings.h"

class TFormatArg {
 public:
  enum class TKind { Int, UInt, Double, String, Pointer, Char };

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TFormatArg(T v) : FSize(sizeof(T)) {
    if constexpr (std::is_signed_v<T>) { FKind = TKind::Int; FInt = v; }
    else { FKind = TKind::UInt; FUInt = v; }
  }
  TFormatArg(bool) = delete;
  TFormatArg(char c) : FKind(TKind::Char), FChar(c) {}
  TFormatArg(double d) : FKind(TKind::Double), FDouble(d) {}
  TFormatArg(float d) : FKind(TKind::Double), FDouble(d) {}
  TFormatArg(long double d) : FKind(TKind::Double), FDouble(static_cast<double>(d)) {}
  TFormatArg(const std::string& s) : FKind(TKind::String), FString(s) {}
  TFormatArg(std::string_view s) : FKind(TKind::String), FString(s) {}
  TFormatArg(const char* s) : FKind(TKind::String), FString(s ? s : "") {}
  TFormatArg(char* s) : TFormatArg(static_cast<const char*>(s)) {}
  TFormatArg(const void* p) : FKind(TKind::Pointer), FPointer(p) {}
  TFormatArg(void* p) : FKind(TKind::Pointer), FPointer(p) {}
  TFormatArg(std::nullptr_t) : FKind(TKind::Pointer), FPointer(nullptr) {}

  TKind Kind() const { return FKind; }
  int64_t Int() const { return FInt; }
  uint64_t UInt() const { return FUInt; }
  // Size in bytes of the integer type given (for %x and %u of negatives).
  int Size() const { return FSize; }
  double Double() const { return FDouble; }
  std::string_view String() const { return FString; }
  const void* Pointer() const { return FPointer; }
  char Char() const { return FChar; }

 private:
  TKind FKind = TKind::Int;
  int FSize = 8;
  int64_t FInt = 0;
  uint64_t FUInt = 0;
  double FDouble = 0;
  std::string_view FString;
  const void* FPointer = nullptr;
  char FChar = 0;
};

std::string FormatV(std::string_view Fmt, const TFormatArg* Args, size_t Count,
                    const TFormatSettings& Settings = FormatSettings);

template <class... A>
std::string Format(std::string_view Fmt, const A&... args) {
  const std::array<TFormatArg, sizeof...(A)> list{TFormatArg(args)...};
  return FormatV(Fmt, list.data(), list.size());
}

// FormatFloat masks: sections "positive;negative;zero"; in a section "0" is
// a digit always written, "#" a digit written only when significant, "."
// the decimal point, "," anywhere before it turns on thousands separators,
// text in quotes and any other character is copied as it stands. The
// integer part shows at least as many digits as it has "0"s, so "0,##" of 0
// is "0" and "#,##" of 0 is "". Values round half away from zero. Integer
// values format exactly, whatever their size.
std::string FormatFloatD(std::string_view Mask, double Value, const TFormatSettings& Settings);
std::string FormatFloatI(std::string_view Mask, int64_t Value, const TFormatSettings& Settings);
std::string FormatFloatU(std::string_view Mask, uint64_t Value, const TFormatSettings& Settings);

template <class T>
  requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
std::string FormatFloat(std::string_view Mask, T Value, const TFormatSettings& Settings = FormatSettings) {
  if constexpr (std::is_floating_point_v<T>) return FormatFloatD(Mask, static_cast<double>(Value), Settings);
  else if constexpr (std::is_signed_v<T>) return FormatFloatI(Mask, Value, Settings);
  else return FormatFloatU(Mask, Value, Settings);
}

// General format with 15 significant digits: fixed notation while the
// integer part has at most 15 digits and the value is not below 0.0001,
// else scientific with no exponent sign or padding ("1.5E20", "1E-5").
// Takes extended values, whose range passes the double's.
std::string FloatToStr(long double Value, const TFormatSettings& Settings = FormatSettings);

// Nearest integer, halves to even (Round(2.5) = 2, Round(3.5) = 4). NaN,
// infinity or a result outside 64 bits raise EInvalidOp.
int64_t Round(double Value);
// Toward zero; the same errors as Round.
int64_t Trunc(double Value);
