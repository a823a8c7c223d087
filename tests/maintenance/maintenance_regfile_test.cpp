// The REGEDIT4 text: value lines as an export writes them (escapes, the
// 77-column wrap, empty and unquotable values), the import grammar with
// every refusal and its message, and the browser's value texts.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "maintenance/RegFile.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Text(const std::string& S, bool Nul = true) {
  TBytes b(S.begin(), S.end());
  if (Nul) b.push_back(0);
  return b;
}

TBytes Counting(size_t Size) {
  TBytes b(Size);
  for (size_t i = 0; i < Size; ++i) b[i] = static_cast<uint8_t>(i + 1);
  return b;
}

std::string Value(const std::string& Name, uint32_t Type, const TBytes& Data) {
  std::string out;
  AppendRegValue(out, Name, Type, Data.data(), Data.size());
  return out;
}

std::vector<std::string> Lines(const std::string& Out) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < Out.size()) {
    size_t end = Out.find("\r\n", pos);
    lines.push_back(Out.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::string File(const std::string& Body) { return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n" + Body; }

}  // namespace

TEST(RegFileExport, ValueLines) {
  const struct {
    const char* Case;
    std::string Name;
    uint32_t Type;
    TBytes Data;
    std::string Want;
  } cases[] = {
      {"backslash doubled", "Path", RegTypeSz, Text("C:\\Temp"), "\"Path\"=\"C:\\\\Temp\"\r\n"},
      {"dword", "D", RegTypeDword, {10, 0, 0, 0}, "\"D\"=dword:0000000a\r\n"},
      {"dword all ones", "D", RegTypeDword, {255, 255, 255, 255}, "\"D\"=dword:ffffffff\r\n"},
      {"binary", "B", RegTypeBinary, {1, 2, 3}, "\"B\"=hex:01,02,03\r\n"},
      {"expand string as bytes with its zero", "E", RegTypeExpandSz, Text("%A%"), "\"E\"=hex(2):25,41,25,00\r\n"},
      {"multi string", "M", RegTypeMultiSz, {'a', 0, 'b', 0, 0}, "\"M\"=hex(7):61,00,62,00,00\r\n"},
      {"type above 9 in hex", "Q", 11, {1, 0}, "\"Q\"=hex(b):01,00\r\n"},
      {"default value", "", RegTypeSz, Text("d"), "@=\"d\"\r\n"},
      {"value named @", "@", RegTypeSz, Text("at"), "\"@\"=\"at\"\r\n"},
      {"name with quote, backslash, = and brackets", "a\"b\\c=[d]", RegTypeSz, Text("x\"y"),
       "\"a\\\"b\\\\c=[d]\"=\"x\\\"y\"\r\n"},
      {"non-ASCII bytes as they are", "caf\xe9", RegTypeSz, Text("\xe9t\xe9"), "\"caf\xe9\"=\"\xe9t\xe9\"\r\n"},
      {"empty string without bytes", "S", RegTypeSz, {}, "\"S\"=\"\"\r\n"},
      {"empty string with its zero", "S", RegTypeSz, {0}, "\"S\"=\"\"\r\n"},
      {"empty binary", "B", RegTypeBinary, {}, "\"B\"=hex:\r\n"},
      {"empty expand string", "E", RegTypeExpandSz, {}, "\"E\"=hex(2):\r\n"},
      {"empty none", "N", 0, {}, "\"N\"=hex(0):\r\n"},
      {"string with a line feed", "L", RegTypeSz, Text("a\nb"), "\"L\"=hex(1):61,0a,62,00\r\n"},
      {"string with a carriage return", "R", RegTypeSz, Text("a\r"), "\"R\"=hex(1):61,0d,00\r\n"},
      {"string with bytes after its zero", "Z", RegTypeSz, {'a', 0, 'b', 0}, "\"Z\"=hex(1):61,00,62,00\r\n"},
      {"string with two zeros", "Z", RegTypeSz, {'a', 0, 0}, "\"Z\"=hex(1):61,00,00\r\n"},
      {"string without its zero", "Z", RegTypeSz, {'a'}, "\"Z\"=\"a\"\r\n"},
      {"dword of 3 bytes", "D", RegTypeDword, {1, 2, 3}, "\"D\"=hex(4):01,02,03\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.Name, c.Type, c.Data), c.Want) << c.Case;
}

TEST(RegFileExport, WrapsAt77Columns) {
  const struct {
    const char* Case;
    std::string Name;
    size_t Bytes;
    std::vector<size_t> LineLengths;
    bool LastEndsInComma;
  } cases[] = {
      // "X"=hex: is 8 characters, each piece 3: the 23rd piece reaches 77.
      {"40 bytes wrap after the 23rd", "X", 40, {78, 52}, false},
      {"23 bytes fit: the last piece has no comma", "X", 23, {76}, false},
      {"24 bytes: the 23rd piece wraps, one byte on the next line", "X", 24, {78, 4}, false},
      // "XY"=hex: is 9: 22 pieces make 75 and the last piece reaches 77;
      // it stays on its line rather than leave a continuation to nothing.
      {"last piece at the wrap column", "XY", 23, {77}, false},
      {"three lines", "X", 60, {78, 78, 37}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = Lines(Value(c.Name, RegTypeBinary, Counting(c.Bytes)));
    ASSERT_EQ(lines.size(), c.LineLengths.size()) << c.Case;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), c.LineLengths[i]) << c.Case << " line " << i;
      if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].substr(lines[i].size() - 2), ",\\") << c.Case << " line " << i;
      }
      if (i > 0) {
        EXPECT_EQ(lines[i].substr(0, 2), "  ") << c.Case << " line " << i;
      }
    }
    EXPECT_NE(lines.back().back(), '\\') << c.Case;
  }
  EXPECT_EQ(Lines(Value("X", RegTypeBinary, Counting(40)))[0],
            "\"X\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\");
}

TEST(RegFileExport, JoinsPathPartsWithOneBackslash) {
  EXPECT_EQ(RegJoinPath({"HKEY_CURRENT_USER\\"}), "HKEY_CURRENT_USER");
  EXPECT_EQ(RegJoinPath({"HKEY_CURRENT_USER\\", "", "Software"}), "HKEY_CURRENT_USER\\Software");
  EXPECT_EQ(RegJoinPath({"HKEY_LOCAL_MACHINE\\Software", "", "a b\\c"}), "HKEY_LOCAL_MACHINE\\Software\\a b\\c");
  EXPECT_EQ(RegJoinPath({"", "HKEY_USERS", ""}), "HKEY_USERS");
}

TEST(RegFileExport, EveryValueReadsBackAsWritten) {
  const struct {
    std::string Name;
    uint32_t Type;
    TBytes Data;
  } values[] = {
      {"", RegTypeSz, Text("default")},
      {"@", RegTypeSz, Text("at")},
      {"C:\\dir\\\"x\"=[y]", RegTypeSz, Text("C:\\Temp\\\"q\"=[z]")},
      {"hi\xe9", RegTypeSz, Text("\xe9\xfc")},
      {"empty", RegTypeSz, Text("")},
      {"lines", RegTypeSz, Text("a\r\nb")},
      {"exp", RegTypeExpandSz, Text("%PATH%;x")},
      {"multi", RegTypeMultiSz, {'a', 0, 'b', 0, 0}},
      {"zero-length binary", RegTypeBinary, {}},
      {"dword", RegTypeDword, {0x78, 0x56, 0x34, 0x12}},
      {"qword", 11, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"big", RegTypeBinary, Counting(100 * 1024)},
  };
  std::string file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\with blanks]\r\n";
  for (const auto& v : values) AppendRegValue(file, v.Name, v.Type, v.Data.data(), v.Data.size());
  TRegFileContent content = ParseRegFile(file, "t.reg");
  ASSERT_EQ(content.Keys.size(), 1u);
  EXPECT_EQ(content.Keys[0].Path, "Software\\with blanks");
  ASSERT_EQ(content.Keys[0].Values.size(), std::size(values));
  for (size_t i = 0; i < std::size(values); ++i) {
    const TRegFileValue& got = content.Keys[0].Values[i];
    TBytes want = values[i].Data;
    // A quoted string comes back with its zero.
    if (values[i].Type == RegTypeSz && got.Quoted && (want.empty() || want.back())) want.push_back(0);
    EXPECT_EQ(got.Name, values[i].Name) << i;
    EXPECT_EQ(got.Type, values[i].Type) << values[i].Name;
    EXPECT_EQ(got.Data, want) << values[i].Name;
  }
}

TEST(RegFileImport, Grammar) {
  const struct {
    const char* Case;
    std::string Line;
    std::string Name;
    uint32_t Type;
    TBytes Data;
  } cases[] = {
      {"string", "\"Path\"=\"C:\\\\Temp\"", "Path", RegTypeSz, Text("C:\\Temp")},
      {"name escapes removed", "\"C:\\\\a\\\"b\"=\"x\"", "C:\\a\"b", RegTypeSz, Text("x")},
      {"other escapes keep the character", "\"n\"=\"a\\nb\\x\"", "n", RegTypeSz, Text("anbx")},
      {"inner quote taken as written", "\"q\"=\"a\"b\"", "q", RegTypeSz, Text("a\"b")},
      {"default value", "@=\"d\"", "", RegTypeSz, Text("d")},
      {"blanks around =", "\"s\"  =  \"v\"", "s", RegTypeSz, Text("v")},
      {"dword", "\"d\"=dword:0000000a", "d", RegTypeDword, {10, 0, 0, 0}},
      {"dword word in any case, short", "\"d\"=DWord:A", "d", RegTypeDword, {10, 0, 0, 0}},
      {"binary", "\"b\"=hex:01,02,03", "b", RegTypeBinary, {1, 2, 3}},
      {"binary, single digits and blanks", "\"b\"=hex: 1, 2 ,ff", "b", RegTypeBinary, {1, 2, 255}},
      {"a long run keeps its low byte", "\"b\"=hex:123", "b", RegTypeBinary, {0x23}},
      {"typed", "\"e\"=hex(2):41,00", "e", RegTypeExpandSz, {0x41, 0}},
      {"type number in hex", "\"q\"=HEX(b):01", "q", 11, {1}},
      {"empty bytes", "\"z\"=hex:", "z", RegTypeBinary, {}},
      {"continued bytes", "\"c\"=hex:01,02,\\\r\n  03", "c", RegTypeBinary, {1, 2, 3}},
      {"continued twice", "\"c\"=hex:01,\\\r\n  02,\\\r\n  03", "c", RegTypeBinary, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    TRegFileContent content = ParseRegFile(File(c.Line + "\r\n"), "t.reg");
    ASSERT_EQ(content.Keys.size(), 1u) << c.Case;
    ASSERT_EQ(content.Keys[0].Values.size(), 1u) << c.Case;
    const TRegFileValue& v = content.Keys[0].Values[0];
    EXPECT_EQ(v.Name, c.Name) << c.Case;
    EXPECT_EQ(v.Type, c.Type) << c.Case;
    EXPECT_EQ(v.Data, c.Data) << c.Case;
  }
}

TEST(RegFileImport, KeysCommentsAndHeader) {
  const std::string file =
      "\xEF\xBB\xBF; exported\r\n\r\nREGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n\r\n"
      "; a comment ending in \\\r\n[HKEY_LOCAL_MACHINE\\Software\\a]b \"c]\r\n@=\"x\"\n\n"
      "[HKEY_USERS\\.DEFAULT]";
  TRegFileContent content = ParseRegFile(file, "t.reg");
  EXPECT_TRUE(content.Utf8);
  ASSERT_EQ(content.Keys.size(), 3u);
  EXPECT_EQ(RegRootNames[content.Keys[0].Root], std::string("HKEY_CURRENT_USER"));
  EXPECT_EQ(content.Keys[0].Path, "") << "a whole hive's heading";
  EXPECT_TRUE(content.Keys[0].Values.empty());
  EXPECT_EQ(content.Keys[0].Line, 5);
  EXPECT_EQ(RegRootNames[content.Keys[1].Root], std::string("HKEY_LOCAL_MACHINE"));
  EXPECT_EQ(content.Keys[1].Path, "Software\\a]b \"c");
  ASSERT_EQ(content.Keys[1].Values.size(), 1u);
  EXPECT_EQ(content.Keys[2].Path, ".DEFAULT");
  EXPECT_FALSE(ParseRegFile("REGEDIT4\r\n", "t.reg").Utf8);
}

// A key line may end in the separator: it names the key without it.
TEST(RegFileImport, AKeyLineEndingInTheSeparatorNamesTheKey) {
  const struct {
    const char* Line;
    const char* Path;
  } cases[] = {
      {"[HKEY_CURRENT_USER\\Software\\V53Odd\\]", "Software\\V53Odd"},
      {"[HKEY_CURRENT_USER\\a\\]", "a"},
      {"[HKEY_LOCAL_MACHINE\\Software\\a b\\]", "Software\\a b"},
  };
  for (const auto& c : cases) {
    TRegFileContent content = ParseRegFile("REGEDIT4\r\n\r\n" + std::string(c.Line) + "\r\n\"x\"=\"1\"\r\n", "t.reg");
    ASSERT_EQ(content.Keys.size(), 1u) << c.Line;
    EXPECT_EQ(content.Keys[0].Path, c.Path) << c.Line;
    EXPECT_EQ(content.Keys[0].Values.size(), 1u) << c.Line;
  }
  // Two separators still leave a key name empty.
  EXPECT_THROW(ParseRegFile("REGEDIT4\r\n[HKEY_CURRENT_USER\\a\\\\]\r\n", "t.reg"), Exception);
}

TEST(RegFileImport, RefusedFilesNameTheLine) {
  const std::string bad = "Bad file format.  Missing REGEDIT4 in first line.";
  const struct {
    const char* Case;
    std::string File;
    std::string Message;
  } cases[] = {
      {"lower-case header", "regedit4\r\n", bad},
      {"empty file", "", bad},
      {"only comments", "; x\r\n\r\n", bad},
      {"version 5 header", "Windows Registry Editor Version 5.00\r\n", bad},
      {"text before the header", "x\r\nREGEDIT4\r\n", bad},
      {"root outside the table", File("") + "[HKCU\\Software]\r\n",
       "Syntax error in reg file t.reg at line 4: [HKCU\\Software]"},
      {"nothing after the root's backslash", File("") + "[HKEY_CURRENT_USER\\]\r\n",
       "Syntax error in reg file t.reg at line 4: [HKEY_CURRENT_USER\\]"},
      {"empty key name", File("") + "[HKEY_CURRENT_USER\\a\\\\b]",
       "Syntax error in reg file t.reg at line 4: [HKEY_CURRENT_USER\\a\\\\b]"},
      {"key line not closed", File("") + "[HKEY_CURRENT_USER\\a",
       "Syntax error in reg file t.reg at line 4: [HKEY_CURRENT_USER\\a"},
      {"value before any key", "REGEDIT4\r\n\"a\"=\"b\"\r\n", "Syntax error in reg file t.reg at line 2: \"a\"=\"b\""},
      {"unknown type word", File("\"x\"=bogus:1"), "Syntax error in reg file t.reg at line 4: \"x\"=bogus:1"},
      {"dword with a blank", File("\"x\"=dword :1"), "at line 4: \"x\"=dword :1"},
      {"type number not closed", File("\"x\"=hex(2:01"), "at line 4: \"x\"=hex(2:01"},
      {"hex without colon", File("\"x\"=hex 01"), "at line 4: \"x\"=hex 01"},
      {"a value in a hive's own key names the key line",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n\"x\"=\"1\"\r\n", "at line 3: [HKEY_CURRENT_USER]"},
      {"the default value of a hive", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE]\r\n@=\"1\"\r\n",
       "at line 2: [HKEY_LOCAL_MACHINE]"},
      {"string not closed", File("\"x\"=\"abc"), "at line 4: \"x\"=\"abc"},
      {"closing quote escaped", File("\"x\"=\"abc\\\""), "at line 4: \"x\"=\"abc\\\""},
      {"name not closed", File("\"x=\"1"), "at line 4: \"x=\"1"},
      {"no = after the name", File("\"x\" \"y\""), "at line 4: \"x\" \"y\""},
      {"no data", File("\"x\"="), "at line 4: \"x\"="},
      {"deletion lines are not REGEDIT4", File("[-HKEY_CURRENT_USER\\a]"), "at line 4: [-HKEY_CURRENT_USER\\a]"},
      {"other first character", File("-\"x\"=\"1\""), "at line 4: -\"x\"=\"1\""},
      {"a continued value is named by its first line",
       File("\"x\"=hex:01,\\\r\n  02\r\n\"y\"=hex 01,\\\r\n  02"), "at line 6: \"y\"=hex 01,  02"},
      {"long lines are shortened", File("\"x\"=" + std::string(100, 'z')),
       "at line 4: \"x\"=" + std::string(76, 'z') + "..."},
  };
  for (const auto& c : cases) {
    try {
      ParseRegFile(c.File, "t.reg");
      ADD_FAILURE() << c.Case << ": accepted";
    } catch (const ERegFileFormatError& e) {
      const std::string message = e.Message;
      EXPECT_NE(message.find(c.Message), std::string::npos) << c.Case << ": " << message;
      if (c.Message.find("at line") == 0) {
        EXPECT_EQ(message.find("Syntax error in reg file t.reg "), 0u) << c.Case;
      }
    }
  }
}

// A dword or type number that is no number is the class library's
// conversion error, naming the digits and the line.
TEST(RegFileImport, MalformedNumbersAreConversionErrors) {
  const struct {
    const char* Case;
    std::string Line;
    std::string Message;
  } cases[] = {
      {"dword not hex", "\"x\"=dword:zz", "'zz' is not a valid integer value in reg file t.reg at line 4: \"x\"=dword:zz"},
      {"dword without digits", "\"x\"=dword:", "'' is not a valid integer value in reg file t.reg at line 4: \"x\"=dword:"},
      {"dword of 9 digits", "\"x\"=dword:123456789", "'123456789' is not a valid integer value"},
      {"dword with a trailing word", "\"x\"=dword:1 x", "'1 x' is not a valid integer value"},
      {"type number not hex", "\"x\"=hex(z):01", "'z' is not a valid integer value in reg file t.reg at line 4: "},
      {"type number empty", "\"x\"=hex():01", "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      ParseRegFile(File(c.Line + "\r\n"), "t.reg");
      ADD_FAILURE() << c.Case << ": accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message.find(c.Message), 0u) << c.Case << ": " << e.Message;
    } catch (const Exception& e) {
      ADD_FAILURE() << c.Case << ": " << e.ClassName() << " " << e.Message;
    }
  }
}

// Reading stops at the first refused line, keeping what came before it
// (the import writes that): the error is kept, not raised.
TEST(RegFileImport, ReadingStopsAtTheFirstRefusedLine) {
  const std::string file = File("\"a\"=\"1\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\U]\r\n\"b\"=\"2\"\r\n"
                                "\"c\"=dword:zz\r\n\"d\"=\"4\"\r\n[HKCU\\V]\r\n");
  TRegFileContent content = ReadRegFile(file, "t.reg");
  ASSERT_EQ(content.Keys.size(), 2u);
  ASSERT_EQ(content.Keys[0].Values.size(), 1u);
  ASSERT_EQ(content.Keys[1].Values.size(), 1u);
  EXPECT_EQ(content.Keys[1].Values[0].Name, "b");
  ASSERT_TRUE(content.Error);
  EXPECT_THROW(std::rethrow_exception(content.Error), EConvertError);
  EXPECT_THROW(ParseRegFile(file, "t.reg"), EConvertError);

  content = ReadRegFile(File("\"a\"=\"1\"\r\nbogus\r\n\"b\"=\"2\"\r\n"), "t.reg");
  ASSERT_EQ(content.Keys.size(), 1u);
  EXPECT_EQ(content.Keys[0].Values.size(), 1u);
  ASSERT_TRUE(content.Error);
  EXPECT_THROW(std::rethrow_exception(content.Error), ERegFileFormatError);
  EXPECT_FALSE(ReadRegFile(File("\"a\"=\"1\"\r\n"), "t.reg").Error);
  EXPECT_THROW(ReadRegFile("regedit4\r\n", "t.reg"), ERegFileFormatError) << "nothing to read";
}

// The reader takes the file from its source as it goes: given a key, it
// has read no further than the next key line and a chunk, so an import
// that writes each key before asking for the next holds one key, never the
// file. Whatever pieces the source hands over, the reading is the same.
TEST(RegFileImport, TheReaderHoldsAKeyNotTheFile) {
  std::string text = "REGEDIT4\r\n";
  std::vector<size_t> keyEnds;  // where each key's lines end
  for (int k = 0; k < 3000; ++k) {
    text += "\r\n[HKEY_CURRENT_USER\\Software\\T\\k" + std::to_string(k) + "]\r\n";
    for (int v = 0; v < 10; ++v) text += "\"v" + std::to_string(v) + "\"=hex:01,02,03,04,05,06,07,08\r\n";
    keyEnds.push_back(text.size());
  }
  size_t pulled = 0;
  TRegFileReader reader(
      [&pulled, source = RegTextSource(text)](char* Buffer, size_t Size) mutable {
        const size_t n = source(Buffer, Size);
        pulled += n;
        return n;
      },
      "t.reg");
  constexpr size_t kChunk = 65536;
  TRegFileKey key;
  size_t keys = 0;
  while (reader.NextKey(key)) {
    ASSERT_EQ(key.Path, "Software\\T\\k" + std::to_string(keys));
    ASSERT_EQ(key.Values.size(), 10u);
    // The next key's header ends this key; one chunk may lie beyond it.
    const size_t needed = keys + 1 < keyEnds.size() ? keyEnds[keys] + 64 : text.size();
    ASSERT_LE(pulled, needed + kChunk) << "key " << keys;
    ++keys;
  }
  EXPECT_EQ(keys, keyEnds.size());
  EXPECT_GT(text.size(), 10 * kChunk);
  EXPECT_FALSE(reader.Error());
}

// The same content and errors, lines and all, however the source cuts the
// text: inside a CR LF, a continuation, the byte-order mark.
TEST(RegFileImport, TheReaderReadsAlikeWhateverTheSourceHandsOver) {
  const std::string files[] = {
      "\xEF\xBB\xBF; c\r\nREGEDIT4\r\n[HKEY_CURRENT_USER\\a]\r\n\"x\"=hex:01,\\\r\n  02\r\n@=\"\xC3\xA9\"",
      "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"x\"=dword:1\n\n[HKEY_USERS\\b]\r\n\"y\"=\"z\"\r\n\r\n",
      File("\"a\"=\"1\"\r\nbogus\\\r\n\"b\"=\"2\"\r\n"),
      File("\"a\"=dword:zz\r\n"),
      "\xEF\xBB\xBF",
      "REGEDIT4",
  };
  auto describe = [](const TRegFileContent& C) {
    std::string out = C.Utf8 ? "utf8;" : ";";
    for (const TRegFileKey& k : C.Keys) {
      out += std::to_string(k.Line) + "[" + k.Path + "]";
      for (const TRegFileValue& v : k.Values)
        out += std::to_string(v.Line) + v.Name + "=" + std::string(v.Data.begin(), v.Data.end()) + ";";
    }
    if (C.Error) {
      try {
        std::rethrow_exception(C.Error);
      } catch (const Exception& e) {
        out += std::string("error ") + e.Message;
      }
    }
    return out;
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string whole;
    try {
      whole = describe(ReadRegFile(file, "t.reg"));
    } catch (const ERegFileFormatError& e) {
      whole = e.Message;
    }
    for (size_t piece : {1u, 2u, 3u, 5u}) {
      std::string got;
      try {
        TRegFileReader reader(RegTextSource(file, piece), "t.reg");
        TRegFileContent content;
        content.Utf8 = reader.Utf8();
        TRegFileKey key;
        while (reader.NextKey(key)) content.Keys.push_back(key);
        content.Error = reader.Error();
        got = describe(content);
      } catch (const ERegFileFormatError& e) {
        got = e.Message;
      }
      EXPECT_EQ(got, whole) << "pieces of " << piece;
    }
  }
}

// The later half of a key's values may be written beside the earlier one
// only where no name could be written twice across the split: the later
// data must win as it does in file order.
TEST(RegFileImport, ValuesSplitOnlyWhereNoNameCanMeetItself) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Names;
    size_t Split;
  };
  const std::vector<TCase> cases = {
      {"distinct names split in half", {"a", "b", "c", "d", "e"}, 2},
      {"too few to be worth a second writer", {"a", "b", "c"}, 3},
      {"none", {}, 0},
      {"the same name in both halves", {"a", "b", "c", "a"}, 4},
      {"ASCII case does not tell names apart", {"Path", "x", "y", "PATH"}, 4},
      {"the default value twice", {"", "x", "y", ""}, 4},
      {"twice within one half is that writer's order", {"a", "a", "b", "c"}, 2},
      {"outside ASCII a name might equal any", {"\xC4", "x", "y", "z"}, 4},
      {"also in the later half", {"I", "x", "y", "\xFD"}, 4},
  };
  for (const TCase& c : cases) {
    std::vector<TRegFileValue> values(c.Names.size());
    for (size_t i = 0; i < values.size(); ++i) values[i].Name = c.Names[i];
    EXPECT_EQ(RegValueSplit(values), c.Split) << c.Why;
  }
}

TEST(RegFileBrowserTexts, TypeAndData) {
  const struct {
    const char* Case;
    uint32_t Type;
    TBytes Data;
    std::string TypeText, DataText;
  } cases[] = {
      {"string to its zero", RegTypeSz, {'a', 'b', 0, 'c'}, "String", "ab"},
      {"expand string not expanded", RegTypeExpandSz, Text("%TEMP%"), "ExpandString", "%TEMP%"},
      {"dword signed", RegTypeDword, {255, 255, 255, 255}, "Integer", "-1"},
      {"dword", RegTypeDword, {10, 0, 0, 0}, "Integer", "10"},
      {"binary upper-case", RegTypeBinary, {0xab, 1}, "Binary", "AB 01 "},
      {"multi string", RegTypeMultiSz, {'a', 0, 0}, "Unknown", ""},
      {"qword", 11, {1, 0, 0, 0, 0, 0, 0, 0}, "Unknown", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegValueTypeText(c.Type), c.TypeText) << c.Case;
    EXPECT_EQ(RegValueDataText(c.Type, c.Data.data(), c.Data.size()), c.DataText) << c.Case;
  }
  // A binary value over 256 bytes shows its first 256.
  const TBytes big(300, 0x5a);
  std::string text = RegValueDataText(RegTypeBinary, big.data(), big.size());
  EXPECT_EQ(text.size(), 256u * 3);
  EXPECT_EQ(text.substr(0, 6), "5A 5A ");
}

TEST(RegFileMessages, QuotedTextIsCutAndKeptOnOneLine) {
  const std::string bigText(1024 * 1024, 'k');
  const struct {
    const char* Case;
    std::string Text;
    size_t Max;
    std::string Shown;
  } cases[] = {
      {"short", "Software\\x", RegQuotedLength, "Software\\x"},
      {"exactly the length", std::string(200, 'a'), RegQuotedLength, std::string(200, 'a')},
      {"one more", std::string(201, 'a'), RegQuotedLength, std::string(200, 'a') + "..."},
      {"a megabyte", bigText, RegQuotedLength, std::string(200, 'k') + "..."},
      {"control characters", std::string("a\0b\r\nc\td", 8), RegQuotedLength, "a?b??c?d"},
      {"other length", "abcdef", 3, "abc..."},
      {"empty", "", RegQuotedLength, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RegMessageQuote(c.Text, c.Max), c.Shown) << c.Case;
}

TEST(RegFileImport, NamesBeyondTheRegistrysLimitsAreRefused) {
  const std::string part255(255, 'p'), part256(256, 'p');
  auto parts = [](int Count) {
    std::string path;
    for (int i = 0; i < Count; ++i) path += (i ? "\\" : "") + std::string(255, static_cast<char>('a' + i % 26));
    return path;
  };
  // A double-byte code page: every byte from 0x80 up leads a character of two.
  const TRegCharCount dbcs = [](std::string_view Text) {
    size_t chars = 0;
    for (size_t i = 0; i < Text.size(); ++i, ++chars)
      if (static_cast<unsigned char>(Text[i]) >= 0x80) ++i;
    return chars;
  };
  const std::string utf8e = "\xC3\xA9", utf8Clef = "\xF0\x9D\x84\x9E";  // one unit, two units
  std::string twoByteNames;
  for (int i = 0; i < 255; ++i) twoByteNames += utf8e;
  const struct {
    const char* Case;
    std::string KeyPath;
    bool Utf8;
    TRegCharCount Count;
    TRegRefusal Refusal;
  } keys[] = {
      {"a name of 255", "Software\\" + part255, false, nullptr, TRegRefusal::None},
      {"a name of 256", "Software\\" + part256 + "\\x", false, nullptr, TRegRefusal::KeyNameTooLong},
      {"a name of 10 MB", "Software\\" + std::string(10 * 1024 * 1024, 'n'), false, nullptr,
       TRegRefusal::KeyNameTooLong},
      {"a path of 32767", parts(128), false, nullptr, TRegRefusal::None},
      {"a path of 33023", parts(129), false, nullptr, TRegRefusal::KeyPathTooLong},
      {"a zero byte", std::string("Software\\a\0b", 12), false, nullptr, TRegRefusal::ZeroInName},
      {"255 UTF-8 characters of two bytes", "Software\\" + twoByteNames, true, nullptr, TRegRefusal::None},
      {"a character of four UTF-8 bytes counts two", "Software\\" + std::string(254, 'x') + utf8Clef, true, nullptr,
       TRegRefusal::KeyNameTooLong},
      // Found by fuzzing: a byte of no whole sequence becomes one replacement character.
      {"lone lead bytes of four-byte sequences", "Software\\" + std::string(200, '\xF0'), true, nullptr,
       TRegRefusal::None},
      {"lone continuation bytes", "Software\\" + std::string(256, '\x80'), true, nullptr,
       TRegRefusal::KeyNameTooLong},
      {"300 bytes are 150 characters of the code page", "Software\\" + std::string(300, '\x82'), false, dbcs,
       TRegRefusal::None},
      {"300 bytes of a single-byte code page", "Software\\" + std::string(300, '\x82'), false, nullptr,
       TRegRefusal::KeyNameTooLong},
  };
  for (const auto& c : keys) {
    EXPECT_EQ(RegKeyPathRefusal(c.KeyPath, c.Utf8, c.Count), c.Refusal) << c.Case;
    if (c.KeyPath.find('\0') != std::string::npos) continue;  // a file line cannot end at it here
    const std::string file = std::string(c.Utf8 ? "\xEF\xBB\xBF" : "") + "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" +
                             c.KeyPath + "]\r\n\"v\"=\"1\"\r\n";
    const TRegFileContent content = ParseRegFile(file, "t.reg", c.Count);
    ASSERT_EQ(content.Keys.size(), 1u) << c.Case;
    EXPECT_EQ(content.Keys[0].Refusal, c.Refusal) << c.Case;
    EXPECT_EQ(content.Keys[0].Values.size(), 1u) << c.Case;
  }

  const struct {
    const char* Case;
    std::string Name;
    TRegRefusal Refusal;
  } values[] = {
      {"16383 characters", std::string(16383, 'v'), TRegRefusal::None},
      {"16384 characters", std::string(16384, 'v'), TRegRefusal::ValueNameTooLong},
      {"32769 characters", std::string(32769, 'v'), TRegRefusal::ValueNameTooLong},
      {"65537 characters, which the system would wrap to one", std::string(65537, 'v'),
       TRegRefusal::ValueNameTooLong},
      {"a zero byte", std::string("Caret\0Width", 11), TRegRefusal::ZeroInName},
      {"the default value", "", TRegRefusal::None},
  };
  for (const auto& c : values) {
    const std::string line = c.Name.empty() ? "@=\"1\"" : "\"" + c.Name + "\"=\"1\"";
    const TRegFileContent content = ParseRegFile(File(line + "\r\n"), "t.reg");
    ASSERT_EQ(content.Keys[0].Values.size(), 1u) << c.Case;
    EXPECT_EQ(content.Keys[0].Values[0].Refusal, c.Refusal) << c.Case;
    EXPECT_EQ(content.Keys[0].Values[0].Name, c.Name) << c.Case;
  }
}

TEST(RegFileImport, MessagesNameTheLineAndCutTheName) {
  const std::string file = File("\"a\"=hex:01,\\\r\n  02\r\n\"" + std::string(32769, 'v') +
                                "\"=\"1\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\" + std::string(70000, 'n') +
                                "]\r\n@=\"lost\"\r\n");
  const TRegFileContent content = ParseRegFile(file, "t.reg");
  ASSERT_EQ(content.Keys.size(), 2u);
  const TRegFileKey& plain = content.Keys[0];
  const TRegFileKey& refused = content.Keys[1];
  ASSERT_EQ(plain.Values.size(), 2u);
  EXPECT_EQ(plain.Values[0].Line, 4) << "a continued value is at its first line";
  EXPECT_EQ(plain.Values[1].Line, 6);
  EXPECT_EQ(RegImportKeyMessage(plain), "Unable to create key HKEY_CURRENT_USER\\Software\\T at line 3");
  EXPECT_EQ(RegImportValueMessage(plain.Values[0]), "Unable to set registry data for a at line 4");
  EXPECT_EQ(RegImportValueMessage(plain.Values[1]),
            "Unable to set registry data for " + std::string(200, 'v') +
                "... at line 6: the value name is longer than 16383 characters");
  EXPECT_EQ(refused.Line, 8);
  EXPECT_EQ(RegImportKeyMessage(refused), "Unable to create key HKEY_CURRENT_USER\\Software\\" + std::string(173, 'n') +
                                              "... at line 8: a key name is longer than 255 characters");
  ASSERT_EQ(refused.Values.size(), 1u);
  EXPECT_EQ(refused.Values[0].Line, 9);
}
