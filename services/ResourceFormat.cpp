#include "services/ResourceFormat.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t Le16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }
uint32_t Le32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) | (static_cast<uint32_t>(P[2]) << 16) |
         (static_cast<uint32_t>(P[3]) << 24);
}
void PutLe32(std::vector<uint8_t>& Out, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) Out[At + i] = static_cast<uint8_t>(V >> (8 * i));
}

[[noreturn]] void Bad(const std::string& Why) { throw EInvalidGraphic("Invalid resource picture: " + Why); }

std::string Hex8(uint32_t V) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s(8, '0');
  for (int i = 7; i >= 0; --i, V >>= 4) s[i] = digits[V & 15];
  return s;
}

// A type or name in a header: 0xFFFF and an ordinal, or a wide string up
// to its terminating zero; both end before End. False when it does not.
bool ReadId(const uint8_t* Data, uint64_t& Pos, uint64_t End, TResId& Id) {
  if (Pos + 2 > End) return false;
  uint16_t first = Le16(Data + Pos);
  if (first == 0xFFFF) {
    if (Pos + 4 > End) return false;
    Id = TResId::OfOrdinal(Le16(Data + Pos + 2));
    Pos += 4;
    return true;
  }
  std::u16string name;
  for (;;) {
    if (Pos + 2 > End) return false;
    char16_t c = static_cast<char16_t>(Le16(Data + Pos));
    Pos += 2;
    if (c == 0) break;
    name.push_back(c);
  }
  Id = TResId::OfName(std::move(name));
  return true;
}

uint64_t Stride(int64_t Width, int BitCount) { return ((static_cast<uint64_t>(Width) * BitCount + 31) / 32) * 4; }

bool ValidBitCount(uint32_t Bits) { return Bits == 1 || Bits == 4 || Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32; }

// The colour table's entry count: the bit count's full table for 8 bits or
// fewer unless the colours-used field gives fewer; above 8 bits only what
// that field gives. A count beyond what the bit count can index is invalid.
uint64_t ColourCount(uint32_t BitCount, uint32_t ColoursUsed) {
  if (BitCount <= 8) {
    uint32_t most = 1u << BitCount;
    if (ColoursUsed > most)
      Bad("colour count " + std::to_string(ColoursUsed) + " above the " + std::to_string(most) + " that " +
          std::to_string(BitCount) + " bits allow");
    return ColoursUsed ? ColoursUsed : most;
  }
  return ColoursUsed;
}

}  // namespace

uint16_t ResTypeId(const TResId& Type) { return Type.IsName ? static_cast<uint16_t>(rtNamedType) : Type.Ordinal; }

std::string ResTypeName(const TResId& Type, const std::string& NameText) {
  if (Type.IsName) return NameText;
  switch (Type.Ordinal) {
    case 1: return "RT_CURSOR";
    case 2: return "RT_BITMAP";
    case 3: return "RT_ICON";
    case 4: return "RT_MENU";
    case 5: return "RT_DIALOG";
    case 6: return "RT_STRING";
    case 7: return "RT_FONTDIR";
    case 8: return "RT_FONT";
    case 9: return "RT_ACCELERATOR";
    case 10: return "RT_RCDATA";
    case 11: return "RT_MESSAGETABLE";
    case 12: return "RT_GROUP_CURSOR";
    case 14: return "RT_GROUP_ICON";
    case 16: return "RT_VERSION";
    case 17: return "RT_DLGINCLUDE";
    case 19: return "RT_PLUGPLAY";
    case 20: return "RT_VXD";
    case 21: return "RT_ANICURSOR";
    case 22: return "RT_ANIICON";
    case 23: return "RT_HTML";
    default: return "Unknown resource type - " + Hex8(Type.Ordinal);
  }
}

std::string ResNameText(const TResId& Name, const std::string& NameText) {
  return Name.IsName ? NameText : std::to_string(Name.Ordinal);
}

std::string AsciiText(const std::u16string& Text) {
  std::string s;
  s.reserve(Text.size());
  for (char16_t c : Text) s.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return s;
}

TResFileWalk WalkResFile(const uint8_t* Data, size_t Size) {
  TResFileWalk walk;
  if (!Data && Size) return walk;
  // 64-bit offsets: sizes from the file cannot wrap them.
  uint64_t offset = 0;
  const uint64_t size = Size;
  auto fail = [&](uint64_t At, const std::string& Why) {
    walk.Error = Why;
    walk.ErrorOffset = At;
  };
  // Not even one header: no resource file at all, not an empty list.
  if (size < 8) fail(0, size ? "the file holds no resource header" : "the file is empty");
  while (size - offset >= 8) {
    const uint32_t dataSize = Le32(Data + offset);
    const uint32_t headerSize = Le32(Data + offset + 4);
    if (headerSize < 8) {
      fail(offset, "header size " + std::to_string(headerSize) + " under 8");
      break;
    }
    const uint64_t headerEnd = offset + headerSize;
    if (headerEnd > size) {
      fail(offset, "header past the end of the file");
      break;
    }
    TResFileEntry e;
    e.Offset = offset;
    uint64_t pos = offset + 8;
    if (!ReadId(Data, pos, headerEnd, e.Type)) {
      fail(offset, "type past the end of the header");
      break;
    }
    if (!ReadId(Data, pos, headerEnd, e.Name)) {
      fail(offset, "name past the end of the header");
      break;
    }
    e.DataOffset = headerEnd;
    e.DataSize = dataSize;
    if (headerEnd + dataSize > size) {
      fail(offset, "data past the end of the file");
      break;
    }
    walk.Entries.push_back(std::move(e));
    // headerSize >= 8: every entry moves the walk on.
    offset += (static_cast<uint64_t>(headerSize) + dataSize + 3) & ~uint64_t{3};
    if (offset >= size) break;
  }
  return walk;
}

std::vector<uint8_t> BitmapResourceToBmpFile(const uint8_t* Data, size_t Size) {
  if (!Data || Size < 12) Bad("bitmap header missing");
  const uint32_t headerSize = Le32(Data);
  uint64_t tableOffset = headerSize, entrySize = 4, colours = 0;
  if (headerSize == 12) {
    const uint32_t bits = Le16(Data + 10);
    if (!ValidBitCount(bits)) Bad("bit count " + std::to_string(bits));
    entrySize = 3;
    colours = bits <= 8 ? (1u << bits) : 0;
  } else {
    if (headerSize < 40 || headerSize > Size) Bad("bitmap header size " + std::to_string(headerSize));
    const uint32_t bits = Le16(Data + 14);
    if (!ValidBitCount(bits)) Bad("bit count " + std::to_string(bits));
    // Bit-field masks follow a plain info header; longer headers hold them.
    if (Le32(Data + 16) == 3 && headerSize == 40) tableOffset += 12;
    colours = ColourCount(bits, Le32(Data + 32));
  }
  const uint64_t bitsOffset = tableOffset + colours * entrySize;
  if (bitsOffset >= Size) Bad("colour table past the end of the resource");
  std::vector<uint8_t> file(14 + Size);
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(file, 2, static_cast<uint32_t>(file.size()));
  PutLe32(file, 10, static_cast<uint32_t>(14 + bitsOffset));
  std::memcpy(file.data() + 14, Data, Size);
  return file;
}

TIconImageInfo CheckIconResource(const uint8_t* Data, size_t Size, bool Cursor) {
  TIconImageInfo info;
  const uint64_t at = Cursor ? 4 : 0;
  if (!Data || Size < at + 40) Bad("icon header missing");
  if (Cursor) {
    info.HotSpotX = Le16(Data);
    info.HotSpotY = Le16(Data + 2);
  }
  const uint8_t* h = Data + at;
  static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
  if (std::memcmp(h, png, 4) == 0) Bad("PNG image");
  const uint32_t headerSize = Le32(h);
  if (headerSize < 40 || headerSize > Size - at) Bad("icon header size " + std::to_string(headerSize));
  const int32_t width = static_cast<int32_t>(Le32(h + 4));
  const int32_t height2 = static_cast<int32_t>(Le32(h + 8));
  const uint32_t planes = Le16(h + 12), bits = Le16(h + 14), compression = Le32(h + 16);
  // The header's height counts the colour bits and the mask.
  if (width <= 0 || width > 1024 || height2 < 2 || height2 > 2048) Bad("icon dimensions");
  if (planes != 1 || !ValidBitCount(bits)) Bad("icon bit count " + std::to_string(bits));
  if (compression != 0) Bad("compressed icon");
  const int32_t height = height2 / 2;
  const uint64_t colours = ColourCount(bits, Le32(h + 32));
  const uint64_t need = at + headerSize + colours * 4 + Stride(width, static_cast<int>(bits)) * height +
                        Stride(width, 1) * height;
  if (need > Size) Bad("icon bits past the end of the resource");
  info.Width = width;
  info.Height = height;
  info.BitCount = static_cast<int>(bits);
  return info;
}

TStringTable DecodeStringTable(const uint8_t* Data, size_t Size, int64_t Block) {
  TStringTable table;
  uint64_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    if (!Data || pos + 2 > Size) {
      table.Truncated = true;
      break;
    }
    const uint16_t length = Le16(Data + pos);
    pos += 2;
    if (pos + 2ull * length > Size) {
      table.Truncated = true;
      break;
    }
    if (length) {
      TResString s;
      s.Id = (Block - 1) * 16 + i;
      s.Text.resize(length);
      for (uint16_t k = 0; k < length; ++k) s.Text[k] = static_cast<char16_t>(Le16(Data + pos + 2ull * k));
      table.Strings.push_back(std::move(s));
    }
    pos += 2ull * length;
  }
  return table;
}

TPackageInfo DecodePackageInfo(const uint8_t* Data, size_t Size) {
  TPackageInfo info;
  uint64_t pos = 0;
  auto take32 = [&](uint32_t& V) {
    if (!Data || pos + 4 > Size) return false;
    V = Le32(Data + pos);
    pos += 4;
    return true;
  };
  // A unit: a field of FieldSize bytes and a zero-terminated name.
  auto takeUnit = [&](uint64_t FieldSize, std::string& Name) {
    if (pos + FieldSize > Size) return false;
    pos += FieldSize;
    const void* end = std::memchr(Data + pos, 0, Size - pos);
    if (!end) return false;
    const uint8_t* stop = static_cast<const uint8_t*>(end);
    Name.assign(reinterpret_cast<const char*>(Data + pos), static_cast<size_t>(stop - (Data + pos)));
    pos = static_cast<uint64_t>(stop - Data) + 1;
    return true;
  };
  uint32_t count = 0;
  // The lists grow as units are read: a count never sizes an allocation.
  if (!take32(info.Flags) || !take32(count)) {
    info.Truncated = true;
    return info;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!takeUnit(1, name)) {
      info.Truncated = true;
      return info;
    }
    info.Requires.push_back(std::move(name));
  }
  if (!take32(count)) {
    info.Truncated = true;
    return info;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!takeUnit(2, name)) {
      info.Truncated = true;
      return info;
    }
    info.Contains.push_back(std::move(name));
  }
  return info;
}

namespace {

// The resource directory's records, read through the caller's reader and
// bounded by the directory's size.
class TResDirReaderAt {
 public:
  TResDirReaderAt(const TResDirReader& Read, uint64_t Size) : FRead(Read), FSize(Size) {}
  bool Inside(uint64_t Offset, uint64_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }
  bool Bytes(uint64_t Offset, void* Buffer, size_t Count) const {
    return Inside(Offset, Count) && FRead(Offset, Buffer, Count) == Count;
  }
  bool U16(uint64_t Offset, uint16_t& V) const {
    uint8_t b[2];
    if (!Bytes(Offset, b, 2)) return false;
    V = Le16(b);
    return true;
  }
  bool U32(uint64_t Offset, uint32_t& V) const {
    uint8_t b[4];
    if (!Bytes(Offset, b, 4)) return false;
    V = Le32(b);
    return true;
  }

 private:
  const TResDirReader& FRead;
  uint64_t FSize;
};

constexpr uint32_t HighBit = 0x80000000u;

}  // namespace

TResDirWalk WalkResourceDirectory(const TResDirReader& Read, uint64_t Size) {
  TResDirWalk walk;
  const TResDirReaderAt r(Read, Size);
  // Each entry record takes 8 bytes of its own in an honest directory;
  // shared directories may repeat some, never this many.
  uint64_t budget = Size / 8 + 1;
  auto fail = [&](uint64_t At, const std::string& Why) {
    walk.Error = Why;
    walk.ErrorOffset = At;
    return false;
  };
  // A name entry's id: a wide name at an offset of the directory, or an ordinal.
  auto readId = [&](uint64_t EntryAt, uint32_t Field, TResId& Id) {
    if (!(Field & HighBit)) {
      Id = TResId::OfOrdinal(static_cast<uint16_t>(Field));
      return true;
    }
    const uint64_t at = Field & ~HighBit;
    uint16_t length = 0;
    if (!r.U16(at, length) || !r.Inside(at + 2, 2ull * length))
      return fail(EntryAt, "name past the end of the resource directory");
    std::vector<uint8_t> bytes(2ull * length);
    if (length && !r.Bytes(at + 2, bytes.data(), bytes.size()))
      return fail(EntryAt, "name past the end of the resource directory");
    std::u16string name(length, u'\0');
    for (uint16_t i = 0; i < length; ++i) name[i] = static_cast<char16_t>(Le16(bytes.data() + 2ull * i));
    Id = TResId::OfName(std::move(name));
    return true;
  };
  // The entries of the directory at At: their offsets and ids.
  struct TEntry {
    uint64_t At;
    TResId Id;
    uint32_t Target;
  };
  auto readDirectory = [&](uint64_t At, std::vector<TEntry>& Entries) {
    uint16_t named = 0, ids = 0;
    if (!r.U16(At + 12, named) || !r.U16(At + 14, ids) || !r.Inside(At, 16))
      return fail(At, "directory past the end of the resource directory");
    const uint64_t count = uint64_t{named} + ids;
    if (!r.Inside(At + 16, count * 8)) return fail(At, "directory entries past the end of the resource directory");
    if (count > budget) return fail(At, "more directory entries than the resource directory can hold");
    budget -= count;
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t entryAt = At + 16 + i * 8;
      uint32_t nameField = 0, target = 0;
      r.U32(entryAt, nameField);
      r.U32(entryAt + 4, target);
      TEntry e{entryAt, {}, target};
      if (!readId(entryAt, nameField, e.Id)) return false;
      Entries.push_back(std::move(e));
    }
    return true;
  };
  // The lists of names and languages are filled again for each type and
  // name: a program file may have thousands of resources.
  std::vector<TEntry> types, names, languages;
  if (!readDirectory(0, types)) return walk;
  for (const TEntry& type : types) {
    if (!(type.Target & HighBit)) {
      fail(type.At, "type entry without a directory");
      return walk;
    }
    names.clear();
    if (!readDirectory(type.Target & ~HighBit, names)) return walk;
    for (const TEntry& name : names) {
      if (!(name.Target & HighBit)) {
        fail(name.At, "name entry without a directory");
        return walk;
      }
      languages.clear();
      if (!readDirectory(name.Target & ~HighBit, languages)) return walk;
      for (const TEntry& language : languages) {
        if (language.Target & HighBit) {
          fail(language.At, "language entry with a directory in place of data");
          return walk;
        }
        TResDirEntry e;
        e.Type = type.Id;
        e.Name = name.Id;
        e.Language = language.Id.IsName ? 0 : language.Id.Ordinal;
        if (!r.U32(language.Target, e.DataRva) || !r.U32(uint64_t{language.Target} + 4, e.DataSize) ||
            !r.Inside(language.Target, 16)) {
          fail(language.At, "data entry past the end of the resource directory");
          return walk;
        }
        walk.Entries.push_back(std::move(e));
      }
    }
  }
  return walk;
}

TResDirWalk WalkResourceDirectory(const uint8_t* Data, size_t Size) {
  if (!Data) Size = 0;
  return WalkResourceDirectory(
      [&](uint64_t Offset, void* Buffer, size_t Count) -> size_t {
        if (Offset >= Size) return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(Count, Size - Offset));
        std::memcpy(Buffer, Data + Offset, n);
        return n;
      },
      Size);
}
