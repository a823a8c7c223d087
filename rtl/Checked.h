// Checked integer arithmetic for the places where overflow must raise an
// error instead of wrapping: EIntOverflow "Integer overflow", ERangeError
// "Range check error", EDivByZero "Division by zero".
//
//   int32_t bytes = CheckedMul<int32_t>(sectorsPerCluster, bytesPerSector);
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "rtl/Errors.h"

[[noreturn]] void RaiseIntOverflow();
[[noreturn]] void RaiseRangeError();
[[noreturn]] void RaiseDivByZero();

// The result type R comes first; operands of any integer types are taken
// at their exact values.

// v converted to R, or ERangeError when it does not fit.
template <std::integral R, std::integral V>
R CheckedCast(V v) {
  if (!std::in_range<R>(v)) RaiseRangeError();
  return static_cast<R>(v);
}
// Integer division toward zero; b == 0 raises EDivByZero.
template <std::integral R, std::integral A, std::integral B>
R CheckedDiv(A a, B b) {
  if (b == 0) RaiseDivByZero();
  // Every pair of 64-bit operands divides exactly in 128 bits.
  __extension__ typedef __int128 Wide;
  Wide q = static_cast<Wide>(a) / static_cast<Wide>(b);
  if (q < static_cast<Wide>(std::numeric_limits<R>::min()) || q > static_cast<Wide>(std::numeric_limits<R>::max()))
    RaiseIntOverflow();
  return static_cast<R>(q);
}
template <std::integral R, std::integral A, std::integral B>
R CheckedAdd(A a, B b) {
  R r;
  if (__builtin_add_overflow(a, b, &r)) RaiseIntOverflow();
  return r;
}
template <std::integral R, std::integral A, std::integral B>
R CheckedSub(A a, B b) {
  R r;
  if (__builtin_sub_overflow(a, b, &r)) RaiseIntOverflow();
  return r;
}
template <std::integral R, std::integral A, std::integral B>
R CheckedMul(A a, B b) {
  R r;
  if (__builtin_mul_overflow(a, b, &r)) RaiseIntOverflow();
  return r;
}
// ERangeError unless 0 <= Index < Count.
template <std::integral I, std::integral C>
void CheckIndex(I Index, C Count) {
  if (Index < 0 || !std::cmp_less(Index, Count)) RaiseRangeError();
}
