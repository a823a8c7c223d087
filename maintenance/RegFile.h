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
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Errors.h"

// A .REG file whose header or a line the grammar refuses.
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

// A key or value name a line of the file can carry: one without a line
// feed, which would end the line inside the name and leave a file that no
// import reads.
bool RegNameFitsLine(std::string_view Name);

// Appends the line(s) of one value, each ended by CR LF (its name must
// fit a line). An empty Name is
// the default value. Text that a quoted string cannot carry whole (CR, LF,
// anything after its terminating zero) is written as hex(1) bytes instead; a
// REG_DWORD of other than 4 bytes as hex(4) bytes; no bytes at all give ""
// (REG_SZ), hex: or hex(n): with nothing after it.
void AppendRegValue(std::string& Out, std::string_view Name, uint32_t Type, const uint8_t* Data, size_t Size);

// User data (a key path, a value name, a file's text or name) quoted in a
// message: at most MaxLength bytes of it, then "..." when there was more;
// control characters, which would end or break the message, shown as "?".
inline constexpr size_t RegQuotedLength = 200;
std::string RegMessageQuote(std::string_view Text, size_t MaxLength = RegQuotedLength);

// The registry's limits, in characters as the system counts them (UTF-16
// units). Beyond them the ANSI calls do not refuse every name: a name of
// 64 KB or more wraps around and lands on a shorter one (another key, the
// parent, the default value), so the import checks them itself.
inline constexpr size_t RegMaxKeyNameChars = 255;
inline constexpr size_t RegMaxKeyPathChars = 32767;
inline constexpr size_t RegMaxValueNameChars = 16383;

// Why the registry cannot hold a key path or a value name as a file gives
// it. A zero byte would end the name the ANSI calls get, so the key or
// value written would be another one.
enum class TRegRefusal : uint8_t { None, KeyNameTooLong, KeyPathTooLong, ValueNameTooLong, ZeroInName };
// The reason as a message gives it ("a key name is longer than 255
// characters"); "" for None.
std::string RegRefusalText(TRegRefusal Refusal);

// Characters of ANSI text in the system's code page (the Windows half
// asks the system); a null counter counts a byte a character. Asked only
// of text longer in bytes than a limit.
using TRegCharCount = size_t (*)(std::string_view Text);
// Utf8: the text is UTF-8, counted in UTF-16 units.
TRegRefusal RegKeyPathRefusal(std::string_view Path, bool Utf8, TRegCharCount AnsiChars = nullptr);
TRegRefusal RegValueNameRefusal(std::string_view Name, bool Utf8, TRegCharCount AnsiChars = nullptr);

// One value as read from a file. Data is what the registry gets: a quoted
// string's text with a terminating zero, a dword's 4 bytes, hex bytes as
// listed.
struct TRegFileValue {
  std::string Name;  // unescaped; empty for the default value
  uint32_t Type = RegTypeSz;
  std::vector<uint8_t> Data;
  // Data came from a quoted string (text in the file's code), not from bytes.
  bool Quoted = false;
  int Line = 0;  // the file's line number (1-based) of the value line
  // Not None: the name cannot be written; the import writes the value nowhere.
  TRegRefusal Refusal = TRegRefusal::None;
};

// A key line and the values after it.
struct TRegFileKey {
  int Root = 0;      // index into RegRootNames
  std::string Path;  // below the root; empty for the root itself
  int Line = 0;      // the file's line number (1-based) of the header
  // Not None: the registry cannot hold the path; the import writes nothing
  // of this key, nor its values anywhere else.
  TRegRefusal Refusal = TRegRefusal::None;
  std::vector<TRegFileValue> Values;
};

struct TRegFileContent {
  // The file began with a UTF-8 byte-order mark: its names and quoted
  // strings are UTF-8, not the system's code page.
  bool Utf8 = false;
  std::vector<TRegFileKey> Keys;
  // ReadRegFile: the error of the first line refused, where reading
  // stopped; Keys hold what the lines before it gave. Null when the whole
  // file was read.
  std::exception_ptr Error;
};

// Reads a file a key at a time from a source of its bytes, holding only
// the key being read and a chunk of the text: an import that writes each
// key before reading the next needs no more memory for a big file than
// for a small one. Keys, values, refusals and errors are ReadRegFile's.
class TRegFileReader {
 public:
  // Fills Buffer with up to Size bytes of the file; 0 at its end.
  using TSource = std::function<size_t(char* Buffer, size_t Size)>;
  // Reads up to the header line: ERegFileFormatError "Bad file format..."
  // is raised as ReadRegFile raises it.
  TRegFileReader(TSource Source, std::string FileName, TRegCharCount AnsiChars = nullptr);
  ~TRegFileReader();
  TRegFileReader(const TRegFileReader&) = delete;
  TRegFileReader& operator=(const TRegFileReader&) = delete;

  // The file began with a UTF-8 byte-order mark.
  bool Utf8() const { return FUtf8; }
  // The next key line and the values after it: false when there is none.
  // A refused line ends the reading there: the key it came in is given
  // with the values before it, and Error() holds its error.
  bool NextKey(TRegFileKey& Key);
  // The error of the line that stopped the reading; null before it and
  // when the whole file was read.
  std::exception_ptr Error() const { return FError; }

 private:
  class TLines;
  void ReadUntilKey(TRegFileKey* Key);
  void Stop();

  std::unique_ptr<TLines> FLines;
  std::string FFileName;
  TRegCharCount FAnsiChars;
  bool FUtf8 = false;
  std::string FLogical;  // the logical line being read, its room kept
  TRegFileKey FNext;     // the key line read last, not yet given
  bool FHasNext = false;
  bool FDone = false;
  std::exception_ptr FError;
};

// A source over Text held by the caller, at most Piece bytes a call.
TRegFileReader::TSource RegTextSource(std::string_view Text, size_t Piece = SIZE_MAX);

// Reads a file up to its first refused line:
//   ERegFileFormatError "Bad file format.  Missing REGEDIT4 in first line."
//     when the first line that is neither empty nor a comment is not
//     "REGEDIT4" (with case): raised, nothing is read;
//   ERegFileFormatError "Syntax error in reg file <FileName> at line <n>:
//     <text>" for a line the grammar refuses, also a value after a key
//     line that names a root alone ("[HKEY_CURRENT_USER]": its line is
//     named), which would land in the hive's own key;
//   EConvertError "'<digits>' is not a valid integer value in reg file
//     <FileName> at line <n>: <text>" for a dword or a type number that is
//     not a hexadecimal number of at most 8 digits.
// n counts the file's lines from 1 and names the line an entry starts on
// (an editor shows that number); text is the line, with its
// continuations, shortened to 80 characters. Those two are kept in Error.
// A key path or value name beyond the registry's limits is no syntax
// error: it is marked with its refusal (AnsiChars counts the characters
// of a file without a byte-order mark), and the import reports it as it
// does a key the registry refuses.
TRegFileContent ReadRegFile(std::string_view Text, const std::string& FileName, TRegCharCount AnsiChars = nullptr);
// ReadRegFile of a file that must be read whole: Error is raised.
TRegFileContent ParseRegFile(std::string_view Text, const std::string& FileName, TRegCharCount AnsiChars = nullptr);

// Where an import may split a key's values between two writers, the
// second taking Values[split, end): what the registry ends with is the
// same as writing them in order, because no name before the split can be
// a name after it. Names compare as the registry compares them, ignoring
// case: all-ASCII ones by their letters, any other might equal anything.
// Values.size() (no split) for fewer than MinValues values, or when
// names might meet.
inline constexpr size_t RegSplitMinValues = 4;
size_t RegValueSplit(const std::vector<TRegFileValue>& Values, size_t MinValues = RegSplitMinValues);

// The import's messages for a key it cannot create and a value it cannot
// write, naming the file's line: "Unable to create key <root\path> at
// line <n>", "Unable to set registry data for <name> at line <n>"; for a
// refused one, ": " and the reason follow.
std::string RegImportKeyMessage(const TRegFileKey& Key);
std::string RegImportValueMessage(const TRegFileValue& Value);

// The registry browser's value list: the Type cell of a value ("String",
// "ExpandString", "Integer", "Binary", "Unknown") and its Data cell: text up
// to the first zero byte, a REG_DWORD in signed decimal, each of a
// REG_BINARY's first 256 bytes as two upper-case hex digits and a blank;
// "" for other types.
std::string RegValueTypeText(uint32_t Type);
std::string RegValueDataText(uint32_t Type, const uint8_t* Data, size_t Size);
