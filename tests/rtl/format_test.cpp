// Format, FormatFloat, integer text and rounding.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "rtl/Format.h"
#include "rtl/Strings.h"

namespace {

// Separators that differ from the defaults show which one a routine uses.
TFormatSettings German() {
  TFormatSettings fs = DefaultFormatSettings();
  fs.ThousandSeparator = '.';
  fs.DecimalSeparator = ',';
  return fs;
}

class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = DefaultFormatSettings(); }
  void TearDown() override { FormatSettings = DefaultFormatSettings(); }
};

TEST_F(FormatTest, IntegersAndText) {
  int32_t minus = -42;
  int64_t big = 9007199254740993LL;  // not exact as a double
  uint32_t cardinal = 4000000000u;
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("Count=%d", 12), "Count=12"},
      {Format("%d", minus), "-42"},
      {Format("%d", big), "9007199254740993"},
      {Format("%d", INT64_MIN), "-9223372036854775808"},
      {Format("%u", cardinal), "4000000000"},
      {Format("%u", minus), "4294967254"},  // a 32-bit value read as unsigned
      {Format("%d", UINT64_MAX), "18446744073709551615"},
      {Format("MaxAppAddress=%x", 0x7ffeffffu), "MaxAppAddress=7FFEFFFF"},
      {Format("%x", minus), "FFFFFFD6"},
      {Format("%x", int64_t(-1)), "FFFFFFFFFFFFFFFF"},
      {Format("%8.8X", 0x1a2bu), "00001A2B"},
      {Format("%.8x%.8x", 1u, 0xABCu), "0000000100000ABC"},
      {Format("%0.4x%0.4x", 0x409, 0x4e4), "040904E4"},
      {Format("%2.2x:%2.2x", 0, 0xa), "00:0A"},
      {Format("%02X", 10), "0A"},
      {Format("%2.2d.%2.2d.%2.2d", 1, 2, 31), "01.02.31"},
      {Format("%.0d", 0), "0"},
      {Format("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
      {Format("%.3d", -7), "-007"},
      {Format("%s %-7s %3s|", "C:", "Fixed", "R/W"), "C: Fixed   R/W|"},
      {Format("%20s", "<disk missing>"), "      <disk missing>"},
      {Format("%.3s", std::string("abcdef")), "abc"},
      {Format("%s", 'x'), "x"},
      {Format("%s", static_cast<const char*>(nullptr)), ""},
      {Format("%*d|%-*s|", 4, 7, 3, "a"), "   7|a  |"},
      {Format("%1:s %0:s", "a", "b"), "b a"},
      {Format("100%%"), "100%"},
      {Format("%s=%d", std::string("Mode"), 3), "Mode=3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(FormatTest, PointerIsFullWidth) {
  EXPECT_EQ(Format("%p", reinterpret_cast<void*>(0x1234)), std::string(sizeof(void*) * 2 - 4, '0') + "1234");
  EXPECT_EQ(Format("%p", nullptr), std::string(sizeof(void*) * 2, '0'));
}

TEST_F(FormatTest, FloatsUseTheSettings) {
  EXPECT_EQ(Format("%.0f", 59.0), "59");
  EXPECT_EQ(Format("%.2f", 59.0), "59.00");
  EXPECT_EQ(Format("%f", 1.005), "1.01");  // the shortest digits are 1.005: half away from zero
  EXPECT_EQ(Format("%.1f", -0.04), "0.0");
  EXPECT_EQ(Format("%n", 1234567.891), "1,234,567.89");
  EXPECT_EQ(Format("%.0n", 999.5), "1,000");
  EXPECT_EQ(Format("%8.1f|", 3.14159), "     3.1|");
  TFormatSettings de = German();
  const TFormatArg args[] = {1234567.891};
  EXPECT_EQ(FormatV("%n", args, 1, de), "1.234.567,89");
}

TEST_F(FormatTest, MismatchRaisesConvertError) {
  const char* msg = "Format '%d' invalid or incompatible with argument";
  try {
    Format("%d", 1.5);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, msg);
  }
  EXPECT_THROW(Format("%s", 1), EConvertError);
  EXPECT_THROW(Format("%f", 1), EConvertError);
  EXPECT_THROW(Format("%x", "a"), EConvertError);
  EXPECT_THROW(Format("%p", 5), EConvertError);
  EXPECT_THROW(Format("%d"), EConvertError);      // missing argument
  EXPECT_THROW(Format("%d %d", 1), EConvertError);
  EXPECT_THROW(Format("%q", 1), EConvertError);   // unknown type
  EXPECT_THROW(Format("abc%", 1), EConvertError); // cut specifier
  EXPECT_THROW(Format("%5:d", 1), EConvertError); // index past the arguments
  EXPECT_THROW(Format("%99999999d", 1), EConvertError);
}

TEST_F(FormatTest, FormatFloatMasks) {
  const uint64_t big = 18446744073709551615ull;  // no double holds it exactly
  struct Case {
    std::string got, want;
  } cases[] = {
      {FormatFloat("0,##", 0), "0"},
      {FormatFloat("0,##", 999), "999"},
      {FormatFloat("0,##", 1000000), "1,000,000"},
      {FormatFloat("0,##", 5), "5"},
      {FormatFloat("0,##", big), "18,446,744,073,709,551,615"},
      {FormatFloat("0,##", int64_t(-1234567)), "-1,234,567"},
      {FormatFloat("0,##", 2147483648.0), "2,147,483,648"},
      {FormatFloat("0,##", 1234.5), "1,235"},
      {FormatFloat("#,##", 0), ""},
      {FormatFloat("#,##", 4096), "4,096"},
      {FormatFloat("#,#0", 0), "0"},
      {FormatFloat("#,#0", 12345), "12,345"},
      {FormatFloat("0", 512), "512"},
      {FormatFloat("0", 1234567), "1234567"},
      {FormatFloat("0", 2.5), "3"},
      {FormatFloat("0", -2.5), "-3"},
      {FormatFloat("0", -0.4), "0"},
      {FormatFloat("0,", 123456789), "123,456,789"},
      {FormatFloat("0,", uint64_t(5000000000ull)), "5,000,000,000"},
      {FormatFloat("0.00", 1.5), "1.50"},
      {FormatFloat("0.00", 0.005), "0.01"},
      {FormatFloat("0.00", 2.675), "2.68"},  // the shortest digits, not the binary value
      {FormatFloat("0.##", 1.5), "1.5"},
      {FormatFloat("0.##", 2.0), "2"},
      {FormatFloat("#.##", 0.25), ".25"},
      {FormatFloat("000", 7), "007"},
      {FormatFloat("#,##0.00", 1234.5), "1,234.50"},
      {FormatFloat("Capacity: #,#0 B", uint64_t(250059350016ull)), "Capacity: 250,059,350,016 B"},
      {FormatFloat("Free space: #,#0 B", 0), "Free space: 0 B"},
      {FormatFloat("Bytes/sector: 0", 512), "Bytes/sector: 512"},
      {FormatFloat("Sector/cluster: 0", 8), "Sector/cluster: 8"},
      {FormatFloat("Capacity: #,#0 B", -5), "Capacity: -5 B"},
      {FormatFloat("\"#\"0 'x0'", 3), "#3 x0"},
      {FormatFloat("0;(0);zero", 5), "5"},
      {FormatFloat("0;(0);zero", -5), "(5)"},
      {FormatFloat("0;(0);zero", 0), "zero"},
      {FormatFloat("0;;zero", -5), "-5"},
      {FormatFloat("0.0", 1e20), "100000000000000000000.0"},
      {FormatFloat("0.00", 1e-20), "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(FormatTest, FormatFloatUsesTheProgramSeparators) {
  FormatSettings = German();
  EXPECT_EQ(FormatFloat("0,##", 1000000), "1.000.000");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  // Changing the settings at run time takes effect at once.
  FormatSettings.ThousandSeparator = ' ';
  EXPECT_EQ(FormatFloat("0,", 1234), "1 234");
}

TEST_F(FormatTest, IntToHexAndIntToStr) {
  EXPECT_EQ(IntToHex(255, 2), "FF");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0x12345, 2), "12345");
  EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t(-1), 1), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(uint16_t(0xBEEF), 8), "0000BEEF");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(UINT64_MAX), "18446744073709551615");
}

TEST_F(FormatTest, StrToInt) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"95", true, 95},         {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
      {"  12", true, 12},       {"+7", true, 7},                  {"$FF", true, 255},
      {"0x10", true, 16},       {"$FFFFFFFF", true, -1},          {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"", false, 0},                  {"12 ", false, 0},
      {"yes", false, 0},        {"1.5", false, 0},                {"-", false, 0},
      {"$", false, 0},          {"$1FFFFFFFF", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 1), 1);
}

TEST_F(FormatTest, RoundHalvesToEven) {
  struct Case {
    double v;
    int64_t want;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.v), c.want) << c.v;
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Round(4.0e18), 4000000000000000000LL);
  EXPECT_THROW(Round(1e19), EInvalidOp);
  EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
  EXPECT_THROW(Trunc(-1e300), EInvalidOp);
}

TEST_F(FormatTest, FloatToStrGeneralFifteenDigits) {
  struct {
    long double Value;
    const char* Text;
  } cases[] = {
      {0, "0"},
      {355687428096000.0L, "355687428096000"},
      {1234567890.0L * 1234567890.0L, "1.52415787501905E18"},
      {35136.41828644462L, "35136.4182864446"},
      {0.5L, "0.5"},
      {-2.25L, "-2.25"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {1e15L, "1E15"},
      {999999999999999.0L, "999999999999999"},
      {0.1L + 0.2L, "0.3"},
      {1.1e4932L, "1.1E4932"},  // past the double's range
      {-1.1e4932L, "-1.1E4932"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Text;
  EXPECT_EQ(FloatToStr(2.5L, German()), "2,5");
}

TEST(Strings, Helpers) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(UpperCase("abcXYZ\xe9"), "ABCXYZ\xe9");
  EXPECT_EQ(LowerCase("ABC"), "abc");
  EXPECT_TRUE(SameText("Run", "rUN"));
  EXPECT_FALSE(SameText("Run", "Runs"));
  EXPECT_LT(CompareText("apple", "Banana"), 0);
  EXPECT_GT(CompareStr("apple", "Banana"), 0);
  EXPECT_EQ(Pos("lo", "hello"), 4);
  EXPECT_EQ(Pos("x", "hello"), 0);
  EXPECT_EQ(Pos("", "hello"), 0);
  EXPECT_EQ(Copy("hello", 2, 3), "ell");
  EXPECT_EQ(Copy("hello", 4, 100), "lo");
  EXPECT_EQ(Copy("hello", 0, 2), "he");
  EXPECT_EQ(Copy("hello", 6, 1), "");
  EXPECT_EQ(Copy("hello", 2, -1), "");
  EXPECT_EQ(LastDelimiter("\\:", "C:\\a\\b"), 5);
  EXPECT_EQ(StringOfChar('-', 3), "---");
}

}  // namespace
