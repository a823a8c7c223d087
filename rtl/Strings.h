// Text helpers with the class library's semantics. Text is std::string of
// ANSI bytes; case folding is ASCII only, as the originals do it.
#pragma once

#include <concepts>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Removes leading and trailing characters up to and including blank
// (control characters too).
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
// Negative, zero or positive; CompareText ignores ASCII case.
int CompareStr(std::string_view S1, std::string_view S2);
int CompareText(std::string_view S1, std::string_view S2);
bool SameText(std::string_view S1, std::string_view S2);
// 1-based position of Substr in S, 0 when absent (or when Substr is empty).
int Pos(std::string_view Substr, std::string_view S);
// Count characters from the 1-based Index; out-of-range parts are clipped.
std::string Copy(std::string_view S, int64_t Index, int64_t Count);
// The parts joined into one string, sized once (a chain of + grows and
// copies a temporary at each step).
std::string Concat(std::initializer_list<std::string_view> Parts);
// 1-based position of the last character of S that is in Delimiters, 0 when none.
int LastDelimiter(std::string_view Delimiters, std::string_view S);
std::string StringOfChar(char C, int64_t Count);

// Decimal text of any integer type (bool excluded).
std::string IntToStrS(int64_t Value);
std::string IntToStrU(uint64_t Value);
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string IntToStr(T Value) {
  if constexpr (std::is_signed_v<T>) return IntToStrS(Value);
  else return IntToStrU(Value);
}

// Upper-case hexadecimal, at least Digits digits. A negative value prints
// as its two's complement in the width of its type (IntToHex(-1, 1) of an
// int32_t is "FFFFFFFF").
std::string IntToHexU(uint64_t Value, int Digits);
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string IntToHex(T Value, int Digits) {
  return IntToHexU(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(Value)), Digits);
}

// Decimal with optional sign and leading blanks; "$", "0x" or "x" starts
// hexadecimal. Anything else (trailing text, overflow, empty) raises
// EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view S);
int64_t StrToInt64(std::string_view S);
int32_t StrToIntDef(std::string_view S, int32_t Default);
int64_t StrToInt64Def(std::string_view S, int64_t Default);
bool TryStrToInt(std::string_view S, int32_t& Value);
bool TryStrToInt64(std::string_view S, int64_t& Value);

// One character of UTF-8 text at Text[At]: its code point, and in Length the
// bytes it takes. A byte that starts no whole, well-formed sequence reads as
// U+FFFD of length 1, as the system's conversion reads it.
uint32_t Utf8CodePointAt(std::string_view Text, size_t At, size_t& Length);
