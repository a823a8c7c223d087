// The settings store's portable half: where a section's key lies and what
// a stored value reads as. The store (framework/BrelRegIniFile.h) reads a
// value's type and bytes and leaves their meaning to these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The section's key as a path from the root key ("\..."): a section lies
// below the store's key (KeyPath, with or without a leading "\"); a
// leading "\" makes it a path from the root itself; an empty one is the
// store's key.
std::string SettingsSectionPath(std::string_view KeyPath, std::string_view Section);

// A stored value as text: a REG_SZ or REG_EXPAND_SZ up to its first zero
// byte, a value of any type without bytes "". False for any other value
// (a hand-edited one), and Text is left alone.
bool SettingsText(uint32_t Type, const uint8_t* Data, size_t Size, std::string& Text);
// As a whole number: a REG_DWORD of 4 bytes as its number, text as
// StrToIntDef reads it; Default for anything else.
int32_t SettingsInteger(uint32_t Type, const uint8_t* Data, size_t Size, int32_t Default);
// As SettingsInteger with 0 or 1 for Default: 0 is false, any other number true.
bool SettingsBool(uint32_t Type, const uint8_t* Data, size_t Size, bool Default);
