// Internet Explorer versions in words: the release text of a version
// number, the version number from the setup values of the registry, and
// the cipher strength from the secure channel library's description.
// Texts are ANSI (code page 1252: "\xAE" is the registered sign).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The text of a value that is missing or cannot be read.
inline constexpr const char* IENotAvailable = "n/a";

// Installed, then IE 1.x to IE 6.x.
using TIEFlags = std::array<bool, 7>;

struct TIEVersionMatch {
  std::string Text;
  // The version group 1 to 6 V belongs to; 0 for none.
  int Major = 0;
};

// The release text of V and its group. A group's default text stands
// unless V (for 5.0 and 6.0 versions the build part after "5.00." or
// "5.0.") is one of the group's known releases. A version of no group
// gives an empty text; "n/a" gives "n/a".
TIEVersionMatch MatchIEVersion(std::string_view V);

// The registry's values under the Internet Explorer key; nullopt when the
// value is missing.
struct TIERegistryValues {
  std::optional<std::string> Version, IVer, Build;
};

// "Version" (unless empty) when the library version is known and is not a
// 4.70 one; otherwise from "IVer" and "Build" of the early releases ("100."
// 4.40.210/308, "101." 4.40.520-NT, "102." with build 520 4.40.520-95,
// "103." "4.70." + build), empty when they match none; "n/a" without
// "IVer".
std::string RegistryVersionOf(const TIERegistryValues& Values, const std::string& LibraryVersion);

// From the secure channel library's file description, for IE 3.x and 4.x,
// else for IE 5.x; "n/a" otherwise (IE 6.x alone too).
std::string CipherStrengthOf(const TIEFlags& Flags, const std::string& FileDescription);
