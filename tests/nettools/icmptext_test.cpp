#include <gtest/gtest.h>

#include "nettools/EchoReply.h"
#include "nettools/IcmpText.h"
#include "nettools/LocationText.h"
#include "rtl/StringList.h"

TEST(IcmpText, EchoStatusTexts) {
  struct Case {
    int64_t Code;
    const char* Text;
  } cases[] = {{0, "No error"},
               {11003, "Destination host unreachable"},
               {11010, "Request timed out"},
               {11011, "Bad request"},
               {11013, "TTL expired in transit"},
               {11018, "Bad Destination"},
               {11050, "General failure"},
               {11255, "Pending"},
               {11022, "ICMP error #11022"},
               {-1, "ICMP error #-1"}};
  for (const auto& c : cases) EXPECT_EQ(IcmpStatusText(c.Code), c.Text) << c.Code;
}

TEST(IcmpText, SeriesStatusTextsKnowTheirTableOnly) {
  std::string text = "kept";
  EXPECT_FALSE(SonarStatusText(0, text));
  EXPECT_FALSE(SonarStatusText(11023, text));
  EXPECT_EQ(text, "kept");
  ASSERT_TRUE(SonarStatusText(11003, text));
  EXPECT_EQ(text, "Host unreachable");
  ASSERT_TRUE(SonarStatusText(11022, text));
  EXPECT_EQ(text, "Unload");
  ASSERT_TRUE(SonarStatusText(11020, text));
  EXPECT_EQ(text, "Specified MTU changed");
}

TEST(IcmpText, PayloadIsTheSentenceCutOrPaddedWithSpaces) {
  ASSERT_EQ(EchoSentence.size(), 45u);
  EXPECT_EQ(EchoPayload(0), "");
  EXPECT_EQ(EchoPayload(-3), "");
  EXPECT_EQ(EchoPayload(10), EchoSentence.substr(0, 10));
  EXPECT_EQ(EchoPayload(45), EchoSentence);
  EXPECT_EQ(EchoPayload(56), std::string(EchoSentence) + std::string(11, ' '));
}

TEST(IcmpText, EchoSizeLimits) {
  struct Case {
    int64_t Size;
    bool Valid;
  } cases[] = {{-1, false}, {0, true}, {45, true}, {56, true}, {65500, true}, {65501, false}, {70000, false}};
  for (const auto& c : cases) EXPECT_EQ(ValidEchoSize(c.Size), c.Valid) << c.Size;
}

TEST(IcmpText, TraceLines) {
  EXPECT_EQ(TraceHopReport(0, 2, 7, "dest", "198.51.100.2"), "Trace: Reached - hop 2 7ms dest host:198.51.100.2");
  EXPECT_EQ(TraceHopReport(11003, 2, 7, "dest", "198.51.100.2"), "Trace: Unreachable.");
  EXPECT_EQ(TraceHopReport(11010, 3, 0, "", ""), "Trace: Hop 3 *timed out");
  EXPECT_EQ(TraceHopReport(11013, 1, 0, "r", "192.0.2.1"), "Trace: Hop 1 0ms r ip:192.0.2.1");
  EXPECT_EQ(TraceHopReport(11012, 1, 0, "r", "192.0.2.1"), "");
  EXPECT_EQ(TraceReachedLine("dest", "198.51.100.2", 2), "Trace: dest [198.51.100.2] reached in 2 hops");
  EXPECT_EQ(TraceTimedOutLine(4), "Trace: Err: 4-*-Request timed out");
  EXPECT_EQ(TraceRouterLine(1, 12, "192.0.2.1"), "Trace: Hop 1 12ms host:192.0.2.1");
}

TEST(LocationText, QueryEscapesEverythingButUnreservedBytes) {
  EXPECT_EQ(PercentEncode("Host-1.example_x~"), "Host-1.example_x~");
  EXPECT_EQ(PercentEncode("a&b=c d/e?f#g%h+"), "a%26b%3Dc%20d%2Fe%3Ff%23g%25h%2B");
  EXPECT_EQ(PercentEncode(std::string("\xff\x00\n", 3)), "%FF%00%0A");
  EXPECT_EQ(LocationQueryURL("http://127.0.0.1:8080/where", "x&name=evil"),
            "http://127.0.0.1:8080/where?name=x%26name%3Devil");
}

TEST(LocationText, HopLineHostIsTheTextAfterTheFirstMarker) {
  std::string host = "kept";
  EXPECT_FALSE(HopLineHost("Trace: Err: 2-*-Request timed out", host));
  EXPECT_EQ(host, "kept");
  ASSERT_TRUE(HopLineHost("Trace: Hop 1 0ms host:192.0.2.1", host));
  EXPECT_EQ(host, "192.0.2.1");
  ASSERT_TRUE(HopLineHost("Trace: Reached - hop 2 0ms a host:b host:c", host));
  EXPECT_EQ(host, "b host:c");
}

TEST(LocationText, ReplyParsing) {
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    const char* Place;
  } cases[] = {
      {"well formed", {"<html>", "<pre>", "</pre>Paris<br>France<br>", "</html>"}, "Paris,  France"},
      {"no pre line", {"<html>", "</pre>Paris<br>France<br>"}, ""},
      {"pre on the first line", {"<pre>", "</pre>Paris<br>France<br>"}, ""},
      {"no closing line", {"<html>", "<pre>", "Paris"}, ""},
      {"closing line without a tag", {"x", "<pre>", "</pre>Paris"}, "Paris"},
      {"one tag only", {"x", "<pre>", "</pre>Paris<br>France"}, "Paris,  France"},
      {"tag cut short at the end", {"x", "<pre>", "</pre>Paris<b"}, "Paris,  "},
      {"closing tag alone", {"x", "<pre>", "</pre>"}, ""},
      {"empty page", {}, ""},
  };
  for (const auto& c : cases) {
    TStringList lines;
    for (const auto& l : c.Lines) lines.Add(l);
    EXPECT_EQ(ParseLocationReply(lines), c.Place) << c.Name;
  }
}

namespace {

// A reply buffer as the system fills it: the record, then the data.
std::string RecordBytes(size_t PointerSize, uint32_t Status, uint16_t DataSize, uint64_t DataPointer,
                        uint8_t OptionsSize, uint64_t OptionsPointer) {
  std::string b(EchoReplyRecordSize(PointerSize), '\0');
  auto put = [&](size_t At, uint64_t V, size_t Size) {
    for (size_t i = 0; i < Size; ++i) b[At + i] = static_cast<char>(V >> (8 * i));
  };
  put(0, 0x0100007F, 4);  // 127.0.0.1
  put(4, Status, 4);
  put(8, 3, 4);
  put(12, DataSize, 2);
  put(16, DataPointer, PointerSize);
  b[16 + PointerSize] = 64;
  b[16 + PointerSize + 3] = static_cast<char>(OptionsSize);
  put(b.size() - PointerSize, OptionsPointer, PointerSize);
  return b;
}

}  // namespace

TEST(EchoReply, RecordOfEitherWidthAndItsBlocksInsideTheBuffer) {
  // Fits 32-bit pointers too.
  const uint64_t base = 0x10001000;
  struct Case {
    const char* Name;
    size_t PointerSize;
    uint16_t DataSize;
    int64_t DataAt;  // offset of the data pointer from the buffer
    uint8_t OptionsSize;
    int64_t OptionsAt;
    bool DataInside, OptionsInside;
  } cases[] = {
      {"x64 data after the record", 8, 5, 40, 0, 0, true, true},
      {"x86 data after the record", 4, 5, 28, 0, 0, true, true},
      {"data up to the last byte", 8, 3, 42, 0, 0, true, true},
      {"data one byte past the end", 8, 6, 40, 0, 0, false, true},
      {"data pointer past the end", 8, 1, 4096, 0, 0, false, true},
      {"data pointer before the buffer", 8, 5, -16, 0, 0, false, true},
      {"no data, any pointer", 8, 0, -999, 0, 0, true, true},
      {"options inside", 8, 2, 40, 3, 42, true, true},
      {"options past the end", 4, 2, 28, 4, 30, true, false},
  };
  for (const Case& c : cases) {
    std::string b = RecordBytes(c.PointerSize, 0, c.DataSize, base + c.DataAt, c.OptionsSize, base + c.OptionsAt);
    b += "hello";
    TEchoReply r;
    ASSERT_TRUE(ReadEchoReply(b, base, c.PointerSize, r)) << c.Name;
    EXPECT_EQ(r.Address, 0x0100007Fu) << c.Name;
    EXPECT_EQ(r.RoundTripTime, 3u) << c.Name;
    EXPECT_EQ(r.DataSize, c.DataSize) << c.Name;
    EXPECT_EQ(r.Ttl, 64) << c.Name;
    EXPECT_EQ(r.OptionsSize, c.OptionsSize) << c.Name;
    EXPECT_EQ(r.DataInside, c.DataInside) << c.Name;
    EXPECT_EQ(r.OptionsInside, c.OptionsInside) << c.Name;
    EXPECT_EQ(r.Data, c.DataInside && c.DataSize ? b.substr(static_cast<size_t>(c.DataAt), c.DataSize) : "")
        << c.Name;
    EXPECT_EQ(r.Options, c.OptionsInside && c.OptionsSize ? b.substr(static_cast<size_t>(c.OptionsAt), c.OptionsSize)
                                                          : "")
        << c.Name;
  }
}

TEST(EchoReply, ShortBufferOrOddWidthReadsNothing) {
  TEchoReply r;
  r.Status = 7;
  const std::string x64 = RecordBytes(8, 11010, 0, 0, 0, 0);
  EXPECT_FALSE(ReadEchoReply(std::string_view(x64).substr(0, 39), 0, 8, r));
  EXPECT_FALSE(ReadEchoReply(x64, 0, 2, r));
  EXPECT_EQ(r.Status, 7u);
  ASSERT_TRUE(ReadEchoReply(x64, 0, 8, r));
  EXPECT_EQ(r.Status, 11010u);
  // The x64 record read with 4-byte pointers is a different record, still
  // read within its 28 bytes.
  ASSERT_TRUE(ReadEchoReply(x64.substr(0, 28), 0, 4, r));
}
