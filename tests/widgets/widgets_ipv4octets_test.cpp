// The IP address edit's numbers: the 32-bit form with the first octet in
// the lowest byte, the dotted text, and what an octet edit lets through.
#include <gtest/gtest.h>

#include "widgets/ipv4edit/IPv4Octets.h"

namespace {

TEST(IPv4Octets, LongFormRoundTrips) {
  struct TCase {
    TIPv4Octets Octets;
    uint32_t Long;
    const char* Text;
  } cases[] = {
      {{10, 0, 0, 1}, 16777226, "10.0.0.1"},
      {{127, 0, 0, 1}, 0x0100007F, "127.0.0.1"},
      {{0, 0, 0, 0}, 0, "0.0.0.0"},
      {{255, 255, 255, 255}, 4294967295u, "255.255.255.255"},
      {{1, 2, 3, 200}, 0xC8030201u, "1.2.3.200"},
      {{192, 168, 1, 200}, 3355551936u, "192.168.1.200"},
      {{0, 0, 0, 128}, 0x80000000u, "0.0.0.128"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IPLongOfOctets(c.Octets), c.Long) << c.Text;
    EXPECT_EQ(OctetsOfIPLong(c.Long), c.Octets) << c.Text;
    EXPECT_EQ(DottedIPv4(c.Octets), c.Text);
  }
}

TEST(IPv4Octets, TypedTextBelow256Only) {
  struct TCase {
    const char* Text;
    bool Allowed;
  } cases[] = {
      {"", true},     {"0", true},   {"255", true}, {"256", false}, {"25", true},  {"0255", true},
      {"999", false}, {"1000", false}, {"12a", false}, {"-1", false}, {" 1", false}, {"99999999999", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(OctetTextAllowed(c.Text), c.Allowed) << '"' << c.Text << '"';
}

TEST(IPv4Octets, EditTextToOctetKeepsTheLowByte) {
  struct TCase {
    const char* Text;
    std::optional<uint8_t> Octet;
  } cases[] = {
      {"0", 0}, {"7", 7}, {"255", 255}, {"256", 0}, {"999", 231}, {"-1", 255}, {"01", 1},
      {"", std::nullopt}, {"x", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(OctetOfText(c.Text), c.Octet) << '"' << c.Text << '"';
}

TEST(IPv4Octets, UnfocusedTextMarginsByStyleAndBorder) {
  struct TCase {
    const char* Name;
    bool NewStyle;
    TOctetBorder Border;
    int32_t X, Y;
  } cases[] = {
      // The edit's own margin is 3; the system font 16 high, the edit's 13.
      {"new style, no border", true, TOctetBorder::None, 3, 0},
      {"new style, sunken", true, TOctetBorder::Sunken, 4, 1},
      {"new style, flat", true, TOctetBorder::Flat, 5, 2},
      {"old style, no border", false, TOctetBorder::None, 0, 0},
      {"old style, sunken", false, TOctetBorder::Sunken, 3, 3},
      {"old style, flat", false, TOctetBorder::Flat, 3, 3},
  };
  for (const TCase& c : cases) {
    const TOctetMargins m = OctetTextMargins(c.NewStyle, c.Border, 3, 16, 13);
    EXPECT_EQ(m.X, c.X) << c.Name;
    EXPECT_EQ(m.Y, c.Y) << c.Name;
  }
  // The smaller height counts, whichever font has it.
  EXPECT_EQ(OctetTextMargins(false, TOctetBorder::Flat, 0, 11, 20).X, 2);
}

TEST(IPv4Octets, UnfocusedTextPlacedByAlignment) {
  // A 25-pixel cell, a 14-pixel text, a margin of 2.
  EXPECT_EQ(OctetTextLeft(TAlignment::taLeftJustify, 25, 14, 2), 2);
  EXPECT_EQ(OctetTextLeft(TAlignment::taRightJustify, 25, 14, 2), 8);
  EXPECT_EQ(OctetTextLeft(TAlignment::taCenter, 25, 14, 2), 5);
  // A text wider than the cell starts left of it when not left-justified.
  EXPECT_EQ(OctetTextLeft(TAlignment::taCenter, 10, 14, 2), -2);
}

}  // namespace
