// The portable half of the shared helpers: zero-padded numbers, the names
// of the standard clipboard formats, and the choice of the next free
// screen-capture file name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Value right-aligned in Width with every blank replaced by "0": 7 in 2
// gives "07"; a wider value is not cut.
std::string ZeroPadNumber(int64_t Value, int Width);

// The readable name of a standard clipboard format ("Owner display format"
// for 128); nullptr when the table has none.
const char* StandardClipboardFormatName(uint32_t Format);

// The first free capture name in Folder: DateStem (six date digits,
// "yymmdd") + a two-digit counter from 00 to 99 + ".bmp". Exists says
// whether a full path is taken. Folder gets a trailing "\" when it lacks
// one. When all hundred names of the day exist, raises EFCreateError naming
// the last one rather than reusing a name.
std::string NextCaptureName(const std::string& Folder, const std::string& DateStem,
                            const std::function<bool(const std::string& Path)>& Exists);
