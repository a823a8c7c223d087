#include <gtest/gtest.h>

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
