// Compiled resources as bytes (portable, no windows.h): the walk of a .RES
// file and the decoders behind the resource explorer's pictures, string
// tables and package information. Every reader is bounded by the size it
// is given; the bytes come from any file the user picks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Errors.h"

// A resource type or name: an ordinal below 0x10000, or a wide name.
struct TResId {
  bool IsName = false;
  uint16_t Ordinal = 0;
  std::u16string Name;

  static TResId OfOrdinal(uint16_t Value) {
    TResId r;
    r.Ordinal = Value;
    return r;
  }
  static TResId OfName(std::u16string Value) {
    TResId r;
    r.IsName = true;
    r.Name = std::move(Value);
    return r;
  }
};

// The well-known types of the explorer's dispatch.
enum : uint16_t {
  rtCursor = 1, rtBitmap = 2, rtIcon = 3, rtString = 6, rtRCData = 10, rtGroupCursor = 12, rtGroupIcon = 14,
  rtVersion = 16, rtNamedType = 0xFFFF
};

// The ordinal, or 0xFFFF for a named type.
uint16_t ResTypeId(const TResId& Type);
// "RT_BITMAP", "Unknown resource type - 0000002A", or the name.
// NameText is the name already in the ANSI code page.
std::string ResTypeName(const TResId& Type, const std::string& NameText);
// An ordinal in decimal, else NameText.
std::string ResNameText(const TResId& Name, const std::string& NameText);
// A wide name for texts where no code page is at hand: characters outside
// ASCII become "?".
std::string AsciiText(const std::u16string& Text);

// One entry of a .RES file: its type, its name and where its data are.
struct TResFileEntry {
  TResId Type;
  TResId Name;
  uint64_t Offset = 0;      // of the entry's header
  uint64_t DataOffset = 0;  // of its data
  uint32_t DataSize = 0;
};

// A walk of a .RES file: the entries in file order up to the first
// malformed one, which ends it (Error then says what and where; the
// entries before it are kept).
struct TResFileWalk {
  std::vector<TResFileEntry> Entries;
  std::string Error;
  uint64_t ErrorOffset = 0;
  bool Complete() const { return Error.empty(); }
};

// Entries follow each other from offset 0, each a header (data size, header
// size, type, name, ...) and its data, the next starting at the following
// multiple of 4. Fewer than 8 bytes left end the walk as padding; a file
// of fewer than 8 bytes (an empty one too) holds no entry and is an error.
TResFileWalk WalkResFile(const uint8_t* Data, size_t Size);

// One resource of a program file's resource directory: its type, name and
// language, and where its data are (an RVA of the image) and how many
// bytes they claim. Nothing here says the data exist.
struct TResDirEntry {
  TResId Type;
  TResId Name;
  uint16_t Language = 0;
  uint32_t DataRva = 0;
  uint32_t DataSize = 0;
};

// A walk of a resource directory: its entries in directory order up to the
// first malformed part, which ends it (Error then says what and where,
// ErrorOffset counting from the directory's start).
struct TResDirWalk {
  std::vector<TResDirEntry> Entries;
  std::string Error;
  uint64_t ErrorOffset = 0;
  bool Complete() const { return Error.empty(); }
};

// Reads up to Count bytes at Offset (from the directory's start) into
// Buffer; returns how many it read.
using TResDirReader = std::function<size_t(uint64_t Offset, void* Buffer, size_t Count)>;

// The three levels of a resource directory (types, their names, the
// names' languages) in Size bytes from its start: every directory, entry,
// name and data entry must lie inside them; a type or name must lead to a
// directory and a language to a data entry. Directories shared between
// entries are followed, but no walk visits more entries than the bytes
// could hold on their own.
TResDirWalk WalkResourceDirectory(const TResDirReader& Read, uint64_t Size);
TResDirWalk WalkResourceDirectory(const uint8_t* Data, size_t Size);

// A bitmap resource (a device-independent bitmap without file header) as
// a .bmp file: the file header is put in front with the pixel offset
// counted from the header, the colour masks and the colour table. Raises
// EInvalidGraphic when the header, the colour count or the pixels do not
// fit the resource.
std::vector<uint8_t> BitmapResourceToBmpFile(const uint8_t* Data, size_t Size);

// The picture of an icon or cursor resource (a cursor's starts with its hot
// spot): header, colour table, colour and mask bits. Raises
// EInvalidGraphic unless all of them fit the resource.
struct TIconImageInfo {
  int32_t Width = 0;
  int32_t Height = 0;  // of the picture: half the header's
  int BitCount = 0;
  uint16_t HotSpotX = 0, HotSpotY = 0;  // cursors only
};
TIconImageInfo CheckIconResource(const uint8_t* Data, size_t Size, bool Cursor);

// One string of a string table block: its id and its wide text.
struct TResString {
  int64_t Id = 0;
  std::u16string Text;
};
// The non-empty strings of string block Block (ids (Block - 1) x 16 + i).
// A length running past the data ends the table there; Complete() is false
// then.
struct TStringTable {
  std::vector<TResString> Strings;
  bool Truncated = false;
  bool Complete() const { return !Truncated; }
};
TStringTable DecodeStringTable(const uint8_t* Data, size_t Size, int64_t Block);

// A package information resource: its flags and unit lists. A count or a
// name running past the data ends the lists there (Truncated).
struct TPackageInfo {
  uint32_t Flags = 0;
  std::vector<std::string> Requires;
  std::vector<std::string> Contains;
  bool Truncated = false;
};
TPackageInfo DecodePackageInfo(const uint8_t* Data, size_t Size);
