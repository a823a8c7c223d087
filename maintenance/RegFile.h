// The REGEDIT4 text of .REG files: the lines an export writes for a key
// and its values, and the parser of an import. Portable: the registry
// calls are TRegFileIO's (maintenance/RegFileIO.h).
//
// A file is "REGEDIT4", then per key an empty line, its header
// "[HKEY_...\path]" and one line per value:
//   @="text"                  the default value (REG_SZ)
//   "name"="text"             REG_SZ; "\" before every double quote and "\"
//   "name"=dword:0000000a     REG_DWORD
//   "name"=hex:01,02          REG_BINARY
//   "name"=hex(2):41,00       any other type, its number in hexadecimal
// Long byte lists go on over several lines, each but the last ending in
// ",\", the next one starting with two blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Errors.h"

// A .REG file that cannot be imported; nothing of it has been written.
PRBW_EXCEPTION(ERegFileFormatError, ERegistryException);

// The roots a file may name, in table order; a name matches exactly, with case.
inline constexpr int RegRootCount = 7;
extern const char* const RegRootNames[RegRootCount];
// Index into RegRootNames; -1 when Name is none of them.
int RegRootIndex(std::string_view Name);

// Registry value types the format treats apart.
enum : uint32_t { RegTypeSz = 1, RegTypeExpandSz = 2, RegTypeBinary = 3, RegTypeDword = 4, RegTypeMultiSz = 7 };

// "\" before every double quote and every "\".
std::string RegEscape(std::string_view Text);
// Key path parts joined by single "\": empty parts are left out and a part's
// own leading and trailing "\" dropped, so a hive's display name
// "HKEY_CURRENT_USER\" and a path below it never give "\\".
std::string RegJoinPath(std::initializer_list<std::string_view> Parts);

// Appends the line(s) of one value, each ended by CR LF. An empty Name is
// the default value. Text that a quoted string cannot carry whole (CR, LF,
// anything after its terminating zero) is written as hex(1) bytes instead; a
// REG_DWORD of other than 4 bytes as hex(4) bytes; no bytes at all give ""
// (REG_SZ), hex: or hex(n): with nothing after it.
void AppendRegValue(std::string& Out, std::string_view Name, uint32_t Type, const uint8_t* Data, size_t Size);

// One value as read from a file. Data is what the registry gets: a quoted
// string's text with a terminating zero, a dword's 4 bytes, hex bytes as
// listed.
struct TRegFileValue {
  std::string Name;  // unescaped; empty for the default value
  uint32_t Type = RegTypeSz;
  std::vector<uint8_t> Data;
  // Data came from a quoted string (text in the file's code), not from bytes.
  bool Quoted = false;
};

// A key line and the values after it.
struct TRegFileKey {
  int Root = 0;      // index into RegRootNames
  std::string Path;  // below the root; empty for the root itself
  int Line = 0;      // the file's line number (1-based) of the header
  std::vector<TRegFileValue> Values;
};

struct TRegFileContent {
  // The file began with a UTF-8 byte-order mark: its names and quoted
  // strings are UTF-8, not the system's code page.
  bool Utf8 = false;
  std::vector<TRegFileKey> Keys;
};

// Reads a whole file. Raises ERegFileFormatError
//   "Bad file format.  Missing REGEDIT4 in first line."
//     when the first line that is neither empty nor a comment is not
//     "REGEDIT4" (with case);
//   "Syntax error in reg file <FileName> at line <n>: <text>"
//     for the first line the grammar refuses (n counts the file's lines
//     from 1; text is the line, with its continuations, shortened to 80
//     characters).
// The whole file is read before anything is written, so a refused file
// changes nothing.
TRegFileContent ParseRegFile(std::string_view Text, const std::string& FileName);

// The registry browser's value list: the Type cell of a value ("String",
// "ExpandString", "Integer", "Binary", "Unknown") and its Data cell: text up
// to the first zero byte, a REG_DWORD in signed decimal, each of a
// REG_BINARY's first 256 bytes as two upper-case hex digits and a blank;
// "" for other types.
std::string RegValueTypeText(uint32_t Type);
std::string RegValueDataText(uint32_t Type, const uint8_t* Data, size_t Size);
