// Language-file texts and the values the private-profile rules give for a
// look-up in each: read by the portable reader in both builds and, under
// Wine, by the system's own functions, which must agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TLangTextCase {
  const char* Name;
  std::string Text;
  std::string Section, Key;
  std::string Expected;  // kNoValue: the default
};

inline const std::string kNoValue = "<default>";

inline std::vector<TLangTextCase> LangTextCases() {
  using namespace std::string_literals;
  const std::string t = "[Messages]\r\nHello=Hallo\r\n[Captions]\r\nCPU=Prozessor\r\n";
  // Text as UTF-16 after its byte order mark.
  auto utf16 = [](std::u16string_view Text, bool BigEndian) {
    std::string out = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : Text) {
      const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
      out += BigEndian ? high : low;
      out += BigEndian ? low : high;
    }
    return out;
  };
  const std::u16string wide = u"[Messages]\r\nHello=Gr\u00FC\u00DFe\r\n[S]\r\nA=x\u4E2Dx\r\n";
  return {
      {"plain", t, "Messages", "Hello", "Hallo"},
      {"other section", t, "Captions", "CPU", "Prozessor"},
      {"key of another section", t, "Captions", "Hello", kNoValue},
      {"missing section", t, "Translations", "Hello", kNoValue},
      {"names in other case", "[messages]\nHELLO = Hallo \n", "MESSAGES", "hello", "Hallo"},
      {"names asked with blanks", t, "  Messages ", " Hello\t", "Hallo"},
      {"blanks inside a section header", "[ Messages ]\nHello=Hallo\n", "Messages", "Hello", "Hallo"},
      {"double quotes", "[S]\nA=\"quoted value\"\n", "S", "A", "quoted value"},
      {"single quotes", "[S]\nA='x'\n", "S", "A", "x"},
      {"mixed quotes stay", "[S]\nA=\"mixed'\n", "S", "A", "\"mixed'"},
      {"one quote stays", "[S]\nA=\"\n", "S", "A", "\""},
      {"empty quotes", "[S]\nA=\"\"\n", "S", "A", ""},
      {"quotes inside stay", "[S]\nA=say \"hi\"\n", "S", "A", "say \"hi\""},
      {"empty value", "[S]\nA=\nB=2\n", "S", "A", ""},
      {"first section of a name only", "[S]\nA=1\n[T]\nB=2\n[S]\nB=3\n", "S", "B", kNoValue},
      {"first key of a name", "[S]\nA=1\na=2\n", "S", "A", "1"},
      {"key without =", "[S]\nA\nB=2\n", "S", "A", kNoValue},
      {"header without ] is a line", "[S]\nA=1\n[T\nB=2\n", "S", "B", "2"},
      {"section named to the last ]", "[a]b]\nA=1\n", "a]b", "A", "1"},
      {"CR line ends", "[S]\rA=1\rB=2\r", "S", "B", "2"},
      {"lines before any section", "A=1\n[S]\nB=2\n", "S", "A", kNoValue},
      {"semicolon lines are keys", "[S]\n;A=1\nA=2\n", "S", ";A", "1"},
      {"tabs and ^Z are blanks", "[S]\n\tA\t=\t1\x1a\n", "S", "A", "1"},
      {"a no-break space is no blank", "[S]\nA=\xA0x\xA0\n", "S", "A", "\xA0x\xA0"},
      {"= in the value", "[S]\nA=b=c\n", "S", "A", "b=c"},
      {"blank lines", "\n  \n[S]\n\n   \nA=1\n", "S", "A", "1"},
      {"lone CR inside a CRLF line", "[S]\r\nA=1\rB=2\r\nC=3\r\n", "S", "C", "3"},
      {"western letters of keys in other case", "[S]\n\xE9t\xE9=summer\n", "S", "\xC9T\xC9", kNoValue},
      {"western letters of keys", "[S]\n\xE9t\xE9=summer\n", "S", "\xE9T\xE9", "summer"},
      {"western letters of sections in other case", "[\xC9t\xE9]\nA=1\n", "\xE9T\xC9", "A", kNoValue},
      {"value without a line end", "[S]\nA=last", "S", "A", "last"},
      {"a value as long as the reader's buffer takes", "[S]\nA=" + std::string(2047, 'v') + "\n", "S", "A",
       std::string(2047, 'v')},
      {"a longer value cut to the reader's buffer", "[S]\nA=" + std::string(5000, 'v') + "\n", "S", "A",
       std::string(2047, 'v')},
      {"a value of 1 MB cut to the reader's buffer", "[S]\nA=\"" + std::string(1 << 20, 'v') + "\"\n", "S", "A",
       std::string(2047, 'v')},
      {"UTF-16 after its byte order mark", utf16(wide, false), "Messages", "Hello", "Gr\xFC\xDF" "e"},
      {"big-endian UTF-16", utf16(wide, true), "Messages", "Hello", "Gr\xFC\xDF" "e"},
      {"UTF-16 beyond the code page", utf16(wide, false), "S", "A", "x?x"},
      {"UTF-16 odd last byte", utf16(wide, false) + "!", "S", "A", "x?x"},
      {"UTF-8 after its byte order mark", "\xEF\xBB\xBF[Messages]\r\nHello=Gr\xC3\xBC\xC3\x9F" "e\r\n", "Messages",
       "Hello", "Gr\xFC\xDF" "e"},
      {"UTF-16 without a byte order mark is no text", utf16(wide, false).substr(2), "Messages", "Hello", kNoValue},
  };
}
