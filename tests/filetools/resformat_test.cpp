// Compiled resources as bytes: the .RES walk over a windres-built file and
// malformed ones, and the decoders of pictures, string tables and package
// information, bounded by the resource's size.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "services/ResourceFormat.h"
#include "ui/BmpFormat.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Put16(Bytes& B, uint32_t V) {
  B.push_back(static_cast<uint8_t>(V));
  B.push_back(static_cast<uint8_t>(V >> 8));
}
void Put32(Bytes& B, uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

// One .RES entry: sizes, ordinal type, ordinal or wide name, the data,
// padded to 4. HeaderSize 0 takes the header's real size.
Bytes Entry(uint16_t Type, const std::u16string& Name, uint16_t Ordinal, const Bytes& Data, uint32_t HeaderSize = 0,
            int64_t DataSize = -1) {
  Bytes h;
  Put16(h, 0xFFFF);
  Put16(h, Type);
  if (Name.empty()) {
    Put16(h, 0xFFFF);
    Put16(h, Ordinal);
  } else {
    for (char16_t c : Name) Put16(h, c);
    Put16(h, 0);
  }
  while (h.size() % 4) h.push_back(0);
  for (int i = 0; i < 4; ++i) Put32(h, 0);  // version, flags and language, versions
  Bytes e;
  Put32(e, DataSize < 0 ? static_cast<uint32_t>(Data.size()) : static_cast<uint32_t>(DataSize));
  Put32(e, HeaderSize ? HeaderSize : static_cast<uint32_t>(h.size() + 8));
  e.insert(e.end(), h.begin(), h.end());
  e.insert(e.end(), Data.begin(), Data.end());
  while (e.size() % 4) e.push_back(0);
  return e;
}

Bytes Cat(std::initializer_list<Bytes> Parts) {
  Bytes all;
  for (const Bytes& p : Parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string TypeText(const TResFileEntry& E) { return ResTypeName(E.Type, AsciiText(E.Type.Name)); }
std::string NameText(const TResFileEntry& E) { return ResNameText(E.Name, AsciiText(E.Name.Name)); }

}  // namespace

TEST(ResFileWalk, WindresFixtureListsEveryResourceInOrder) {
  const Bytes file = ReadAll(RES_FIXTURE);
  ASSERT_FALSE(file.empty()) << RES_FIXTURE;
  const TResFileWalk walk = WalkResFile(file.data(), file.size());
  EXPECT_TRUE(walk.Complete()) << walk.Error;
  std::vector<std::string> rows;
  for (const auto& e : walk.Entries) rows.push_back(TypeText(e) + " " + NameText(e));
  // In file order; the empty first entry is listed as a resource of type 0.
  const std::vector<std::string> expected = {
      "Unknown resource type - 00000000 0", "RT_CURSOR 1", "RT_BITMAP 1", "RT_ICON 1", "RT_STRING 2",
      "RT_RCDATA OTHERDATA", "RT_RCDATA PACKAGEINFO", "RT_GROUP_CURSOR 1", "RT_GROUP_ICON 1", "RT_VERSION 1",
      "RT_VERSION 2"};
  EXPECT_EQ(rows, expected);

  // Each decoder reads its resource of the fixture.
  for (const auto& e : walk.Entries) {
    SCOPED_TRACE(TypeText(e) + " " + NameText(e));
    const uint8_t* d = file.data() + e.DataOffset;
    switch (ResTypeId(e.Type)) {
      case rtBitmap: {
        const Bytes bmp = BitmapResourceToBmpFile(d, e.DataSize);
        const TBmpImage img = DecodeBmp(bmp.data(), bmp.size());
        EXPECT_EQ(img.Width, 5);
        EXPECT_EQ(img.Height, 3);
        EXPECT_EQ(img.BitCount, 4);
        // Colour i in column i: the pixels start after the colour table.
        EXPECT_EQ(img.Bits[0], 0x01);
        EXPECT_EQ(img.Bits[1], 0x23);
        break;
      }
      case rtIcon: {
        const TIconImageInfo i = CheckIconResource(d, e.DataSize, false);
        EXPECT_EQ(i.Width, 16);
        EXPECT_EQ(i.Height, 16);
        break;
      }
      case rtCursor: {
        const TIconImageInfo i = CheckIconResource(d, e.DataSize, true);
        EXPECT_EQ(i.Width, 32);
        EXPECT_EQ(i.Height, 32);
        EXPECT_EQ(i.HotSpotX, 5);
        EXPECT_EQ(i.HotSpotY, 7);
        break;
      }
      case rtString: {
        const TStringTable t = DecodeStringTable(d, e.DataSize, e.Name.Ordinal);
        EXPECT_TRUE(t.Complete());
        ASSERT_EQ(t.Strings.size(), 2u);
        EXPECT_EQ(t.Strings[0].Id, 16);
        EXPECT_EQ(AsciiText(t.Strings[0].Text), "sixteen");
        EXPECT_EQ(t.Strings[1].Id, 17);
        EXPECT_EQ(AsciiText(t.Strings[1].Text), "seventeen");
        break;
      }
      case rtRCData: {
        const TPackageInfo p = DecodePackageInfo(d, e.DataSize);
        EXPECT_FALSE(p.Truncated);
        EXPECT_EQ(p.Flags, 0x10u);
        EXPECT_EQ(p.Requires, (std::vector<std::string>{"SysUtils", "Classes"}));
        EXPECT_EQ(p.Contains, (std::vector<std::string>{"Unit1"}));
        break;
      }
      case rtVersion: {
        // Both code pages' blocks are there as they were compiled.
        const std::string text(reinterpret_cast<const char*>(d), e.DataSize);
        std::u16string key = e.Name.Ordinal == 1 ? u"040904E4" : u"040904B0";
        EXPECT_NE(text.find(std::string(reinterpret_cast<const char*>(key.data()), key.size() * 2)),
                  std::string::npos);
        break;
      }
      default: break;
    }
  }
}

TEST(ResFileWalk, MalformedFilesStopAtTheBadEntryKeepingTheOnesBefore) {
  const Bytes good = Entry(10, u"", 7, {1, 2, 3});
  const Bytes named = Entry(10, u"PACKAGEINFO", 0, {9});
  Bytes unterminated = Entry(10, u"AB", 0, {});
  // The name's terminating zero and everything after it replaced: the name
  // runs to the header's end.
  for (size_t i = 16; i < unterminated.size(); ++i) unterminated[i] = 'x';
  const struct {
    const char* Name;
    Bytes File;
    size_t Kept;
    const char* Error;  // "" for a complete walk
    uint64_t ErrorOffset;
  } cases[] = {
      {"empty file", {}, 0, "the file is empty", 0},
      {"a file too short for a header", Bytes(7, 0), 0, "the file holds no resource header", 0},
      {"padding under 8 bytes", Cat({good, Bytes(4, 0)}), 1, "", 0},
      {"two entries", Cat({good, named}), 2, "", 0},
      {"zero sizes", Bytes(16, 0), 0, "header size 0 under 8", 0},
      {"zero sizes after a good one", Cat({good, Bytes(16, 0)}), 1, "header size 0 under 8", good.size()},
      {"header size 4", Entry(10, u"", 7, {1}, 4), 0, "header size 4 under 8", 0},
      {"header size 8 holds no type", Entry(10, u"", 7, {1}, 8), 0, "type past the end of the header", 0},
      {"header size 12 holds no name", Entry(10, u"", 7, {}, 12), 0, "name past the end of the header", 0},
      {"header past the end", Cat({good, Entry(10, u"", 7, {}, 0x7FFFFFF0)}), 1, "header past the end of the file",
       good.size()},
      {"data past the end", Cat({good, Entry(10, u"", 8, {1, 2}, 0, 5)}), 1, "data past the end of the file",
       good.size()},
      // Sizes whose 32-bit sum wraps to a small step.
      {"data size wrapping 32 bits", Cat({Entry(10, u"", 8, {}, 0, 0xFFFFFFE0u), good}), 0,
       "data past the end of the file", 0},
      {"name without its zero", unterminated, 0, "name past the end of the header", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResFileWalk walk = WalkResFile(c.File.data(), c.File.size());
    EXPECT_EQ(walk.Entries.size(), c.Kept);
    EXPECT_EQ(walk.Error, c.Error);
    if (*c.Error) {
      EXPECT_EQ(walk.ErrorOffset, c.ErrorOffset);
    }
    for (const auto& e : walk.Entries) EXPECT_LE(e.DataOffset + e.DataSize, c.File.size());
  }
  // Names are kept as the file gives them.
  const Bytes two = Cat({good, named});
  const TResFileWalk walk = WalkResFile(two.data(), two.size());
  ASSERT_EQ(walk.Entries.size(), 2u);
  EXPECT_EQ(walk.Entries[1].Name.Name, u"PACKAGEINFO");
  EXPECT_EQ(walk.Entries[0].DataSize, 3u);
  EXPECT_EQ(two[walk.Entries[0].DataOffset], 1);
}

TEST(ResourceTexts, TypeAndNameTexts) {
  EXPECT_EQ(ResTypeName(TResId::OfOrdinal(23), ""), "RT_HTML");
  EXPECT_EQ(ResTypeName(TResId::OfOrdinal(13), ""), "Unknown resource type - 0000000D");
  EXPECT_EQ(ResTypeName(TResId::OfOrdinal(0x1234), ""), "Unknown resource type - 00001234");
  EXPECT_EQ(ResTypeName(TResId::OfName(u"AVI"), "AVI"), "AVI");
  EXPECT_EQ(ResTypeId(TResId::OfName(u"AVI")), 0xFFFF);
  EXPECT_EQ(ResNameText(TResId::OfOrdinal(65535), ""), "65535");
  EXPECT_EQ(AsciiText(u"A\u00e9B"), "A?B");
}

namespace {

Bytes InfoHeader(int32_t W, int32_t H, uint16_t Bits, uint32_t Compression = 0, uint32_t ColoursUsed = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(W));
  Put32(b, static_cast<uint32_t>(H));
  Put16(b, 1);
  Put16(b, Bits);
  Put32(b, Compression);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, ColoursUsed);
  Put32(b, 0);
  return b;
}

}  // namespace

TEST(ResourcePictures, BitmapsAreCheckedAgainstTheResourceSize) {
  // 2 x 2 pixels of 8 bits with 2 colours: rows of 4 bytes.
  const Bytes twoColours = Cat({InfoHeader(2, 2, 8, 0, 2), Bytes(8, 0x11), {0, 1, 0, 0, 1, 0, 0, 0}});
  const Bytes bmp = BitmapResourceToBmpFile(twoColours.data(), twoColours.size());
  EXPECT_EQ(DecodeBmp(bmp.data(), bmp.size()).Width, 2);
  // Bit-field masks counted before the pixels.
  const Bytes fields = Cat({InfoHeader(1, 1, 32, 3), {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}, {1, 2, 3, 0}});
  const Bytes bmp2 = BitmapResourceToBmpFile(fields.data(), fields.size());
  const TBmpImage img = DecodeBmp(bmp2.data(), bmp2.size());
  EXPECT_EQ(img.Bits[0], 1);

  Bytes header20 = Cat({InfoHeader(1, 1, 8), Bytes(8, 0)});
  header20[0] = 20;
  const struct {
    const char* Name;
    Bytes Data;
  } bad[] = {
      {"too short", {40, 0, 0}},
      {"header size 20", header20},
      {"colour count above 2^bits", Cat({InfoHeader(2, 2, 1, 0, 3), Bytes(64, 0)})},
      {"colour count far past the end", Cat({InfoHeader(2, 2, 24, 0, 0x40000000), Bytes(64, 0)})},
      {"colour table past the end", Cat({InfoHeader(2, 2, 8), Bytes(64, 0)})},
      {"bit count 7", Cat({InfoHeader(2, 2, 7), Bytes(64, 0)})},
      {"header size past the end", Cat({{0xFF, 0xFF, 0, 0}, Bytes(60, 0)})},
  };
  for (const auto& c : bad)
    EXPECT_THROW(BitmapResourceToBmpFile(c.Data.data(), c.Data.size()), EInvalidGraphic) << c.Name;
  // Pixels missing after a valid table: the decoder refuses the file.
  const Bytes shortBits = Cat({InfoHeader(64, 64, 8, 0, 2), Bytes(8, 0), Bytes(16, 0)});
  const Bytes file = BitmapResourceToBmpFile(shortBits.data(), shortBits.size());
  EXPECT_THROW(DecodeBmp(file.data(), file.size()), EInvalidGraphic);
}

TEST(ResourcePictures, IconsAndCursorsAreCheckedAgainstTheResourceSize) {
  // 8 x 8 icon, 1 bit: colour rows and mask rows of 4 bytes each.
  const Bytes icon = Cat({InfoHeader(8, 16, 1), Bytes(8, 0), Bytes(32, 0xAA), Bytes(32, 0)});
  EXPECT_EQ(CheckIconResource(icon.data(), icon.size(), false).Height, 8);
  const Bytes cursor = Cat({{3, 0, 4, 0}, icon});
  const TIconImageInfo c = CheckIconResource(cursor.data(), cursor.size(), true);
  EXPECT_EQ(c.HotSpotX, 3);
  EXPECT_EQ(c.HotSpotY, 4);

  Bytes noMask(icon.begin(), icon.end() - 1);
  const struct {
    const char* Name;
    Bytes Data;
    bool Cursor;
  } bad[] = {
      {"mask cut short", noMask, false},
      {"icon read as a cursor", noMask, true},
      {"colour count above 2^bits", Cat({InfoHeader(8, 16, 1, 0, 200), Bytes(1000, 0)}), false},
      {"huge width", Cat({InfoHeader(0x7FFFFFFF, 16, 1), Bytes(1000, 0)}), false},
      {"negative height", Cat({InfoHeader(8, -16, 1), Bytes(1000, 0)}), false},
      {"compressed", Cat({InfoHeader(8, 16, 8, 1), Bytes(2000, 0)}), false},
      {"PNG", Cat({{0x89, 'P', 'N', 'G', 13, 10, 26, 10}, Bytes(100, 0)}), false},
      {"header only", InfoHeader(8, 16, 1), false},
      {"empty", {}, true},
  };
  for (const auto& b : bad) EXPECT_THROW(CheckIconResource(b.Data.data(), b.Data.size(), b.Cursor), EInvalidGraphic) << b.Name;
}

TEST(ResourceStrings, StringBlocksAndPackageInfo) {
  // Block 2 (ids 16..31) with strings at 16 and 19, the rest empty.
  Bytes block;
  for (int i = 0; i < 16; ++i) {
    const std::u16string s = i == 0 ? u"ab" : i == 3 ? u"c" : u"";
    Put16(block, static_cast<uint32_t>(s.size()));
    for (char16_t ch : s) Put16(block, ch);
  }
  TStringTable t = DecodeStringTable(block.data(), block.size(), 2);
  EXPECT_TRUE(t.Complete());
  ASSERT_EQ(t.Strings.size(), 2u);
  EXPECT_EQ(t.Strings[1].Id, 19);
  EXPECT_EQ(t.Strings[1].Text, u"c");
  // A length running past the data keeps the strings before it.
  Bytes cut = block;
  cut[8] = 0xFF;  // the length of entry 3 (after "ab" and two empty ones)
  t = DecodeStringTable(cut.data(), cut.size(), 2);
  EXPECT_TRUE(t.Truncated);
  EXPECT_EQ(t.Strings.size(), 1u);
  t = DecodeStringTable(block.data(), 5, 1);
  EXPECT_TRUE(t.Truncated);
  EXPECT_TRUE(t.Strings.empty());

  // Counts far beyond the data read what is there and stop.
  Bytes pkg;
  Put32(pkg, 1);
  Put32(pkg, 0xFFFFFFFF);
  for (const char* s : {"\x01" "A", "\x01" "B"}) pkg.insert(pkg.end(), s, s + std::strlen(s) + 1);
  TPackageInfo p = DecodePackageInfo(pkg.data(), pkg.size());
  EXPECT_TRUE(p.Truncated);
  EXPECT_EQ(p.Requires, (std::vector<std::string>{"A", "B"}));
  // A name without its zero is not taken.
  pkg.pop_back();
  p = DecodePackageInfo(pkg.data(), pkg.size());
  EXPECT_EQ(p.Requires, (std::vector<std::string>{"A"}));
  p = DecodePackageInfo(pkg.data(), 3);
  EXPECT_TRUE(p.Truncated);
  EXPECT_EQ(p.Flags, 0u);
}
