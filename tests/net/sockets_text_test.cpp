// The socket layer's byte work and the SNTP arithmetic (portable).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rtl/DateTime.h"
#include "net/NtpTime.h"
#include "net/SockCode.h"
#include "net/SockText.h"
#include "net/SockUtil.h"

using namespace std::string_literals;

TEST(SockUtil, IsIP) {
  struct Case {
    const char* Text;
    bool Expected;
  } cases[] = {
      {"127.0.0.1", true},  {"999.1.1.1", true},   {"0.0.0.0", true},     {"1.2.3", false},
      {"1.2.3.4.5", false}, {"1..2.3", false},     {"1.2.3.4a", false},   {"a.2.3.4", false},
      {"1.2.3.1000", false}, {"", false},          {"...", false},         {"1.2.3.4.", false},
      {" 1.2.3.4", false},  {"192.168.001.010", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsIP(c.Text), c.Expected) << c.Text;
}

TEST(SockUtil, IPToIDAndInt) {
  EXPECT_EQ(IPToID("127.0.0.1"), "\x7f\x00\x00\x01"s);
  EXPECT_EQ(IPToID("1.x.300.4"), "\x01\x00\x2c\x04"s);
  EXPECT_EQ(CodeInt(0x1234), "\x12\x34"s);
  struct Case {
    std::string Text;
    int64_t Index;
    uint16_t Expected;
  } cases[] = {
      {"\x12\x34", 1, 0x1234}, {"\xff\x01\x02", 2, 0x0102}, {"\x05", 1, 0}, {"\x05\x06", 2, 0},
      {"", 1, 0},              {"\xab\xcd", 3, 0},           {"\xab\xcd", 0, 0x00ab},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeInt(c.Text, c.Index), c.Expected) << c.Index;
}

TEST(SockCode, Base64Padding) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"user:pass", "dXNlcjpwYXNz"}, {"\xff\xfe", "//4="}};
  for (const Case& c : cases) EXPECT_EQ(EncodeBase64(c.In), c.Out) << c.In;
}

TEST(SockText, ErrorText) {
  struct Case {
    int32_t Code;
    const char* Text;
  } cases[] = {{0, "OK"},
               {10035, "Operation would block"},
               {10054, "Connection reset by peer"},
               {10059, "Too many references:can't splice"},
               {10091, "Network subsystem is unusable"},
               {11001, "Host not found"},
               {11002, "Non authoritative - host not found"},
               {11004, "Valid name, no data record of requested type"},
               {10000, "Not a Winsock error (10000)"},
               {-1, "Not a Winsock error (-1)"}};
  for (const Case& c : cases) EXPECT_EQ(SocketErrorText(c.Code), c.Text) << c.Code;
}

TEST(SockText, SocksAddress) {
  EXPECT_EQ(EncodeSocksAddress("10.1.2.3", 8080), "\x01\x0a\x01\x02\x03\x1f\x90"s);
  EXPECT_EQ(EncodeSocksAddress("example.org", 80), "\x03\x0b" "example.org\x00\x50"s);
  EXPECT_EQ(EncodeSocksAddress(std::string(256, 'a'), 80), "");

  struct Case {
    const char* Name;
    std::string Reply;
    bool Decoded;
    const char* Address;
    const char* Port;
    size_t Consumed;
  } cases[] = {
      {"type 01", "\x05\x00\x00\x01\x7f\x00\x00\x01\x04\x38" "data"s, true, "127.0.0.1", "1080", 10},
      {"type 03", "\x05\x00\x00\x03\x03" "abc\x00\x50"s, true, "abc", "80", 10},
      {"type 03 cut short", "\x05\x00\x00\x03\x05" "abc\x00\x50"s, false, "", "0", 10},
      {"type 01 of 9 bytes", "\x05\x00\x00\x01\x7f\x00\x00\x01\x04"s, false, "", "0", 9},
      {"type 04", "\x05\x00\x00\x04"s + std::string(16, '\x01') + "\x01\xbb" "x"s, true, "", "443", 22},
      {"type 04 cut short", "\x05\x00\x00\x04"s + std::string(10, '\x01'), false, "", "0", 14},
      {"unknown type", "\x05\x00\x00\x07\x01\x02\x03\x04\x05\x06"s, false, "", "0", 10},
      {"header only", "\x05\x00\x00"s, false, "", "0", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSocksAddress a = DecodeSocksAddress(c.Reply);
    EXPECT_EQ(a.Decoded, c.Decoded);
    EXPECT_EQ(a.Address, c.Address);
    EXPECT_EQ(a.Port, c.Port);
    EXPECT_EQ(a.Consumed, c.Consumed);
  }
}

namespace {

TNtpStamp Stamp(uint32_t Seconds, uint32_t Fraction) {
  return {uint8_t(Seconds >> 24), uint8_t(Seconds >> 16), uint8_t(Seconds >> 8), uint8_t(Seconds),
          uint8_t(Fraction >> 24), uint8_t(Fraction >> 16), uint8_t(Fraction >> 8), uint8_t(Fraction)};
}

}  // namespace

TEST(SockText, ConnectReplyAsItArrives) {
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Complete, Open;
    size_t Used;
  } cases[] = {
      {"established", "HTTP/1.0 200 Connection established\r\n\r\ntunnel", true, true, 39},
      {"headers after the status", "HTTP/1.1 200 OK\r\nVia: x\r\n\r\n", true, true, 27},
      {"refused", "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\n\r\n", true, false, 73},
      {"status line of 11 characters", "HTTP/1.0 20\r\n\r\n", true, false, 15},
      {"the last status line counts", "HTTP/1.0 200 OK\r\nHTTP/1.0 502 No\r\n\r\n", true, false, 36},
      {"empty first line", "\r\nHTTP/1.0 200 OK\r\n\r\n", true, false, 2},
      {"a lone LF ends no line", "HTTP/1.0 200 OK\n\n", false, false, 17},
      {"cut short", "HTTP/1.0 200 OK\r\n\r", false, true, 18},
  };
  for (const Case& c : cases) {
    // In one piece and a byte at a time alike.
    TConnectReply whole, bytewise;
    EXPECT_EQ(whole.Feed(c.Bytes), c.Used) << c.Name;
    size_t used = 0;
    for (char ch : c.Bytes) used += bytewise.Feed(std::string_view(&ch, 1));
    EXPECT_EQ(used, c.Used) << c.Name;
    for (const TConnectReply* r : {&whole, &bytewise}) {
      EXPECT_EQ(r->Complete(), c.Complete) << c.Name;
      EXPECT_EQ(r->Open(), c.Open) << c.Name;
      EXPECT_FALSE(r->TooLong()) << c.Name;
    }
  }
}

TEST(SockText, ConnectReplyEndsAtItsLimit) {
  // Header lines without end, and one line without end: reading stops at
  // the limit, whatever the pieces.
  std::string headers = "HTTP/1.0 200 OK\r\n";
  while (headers.size() < 3 * TConnectReply::MaxLength) headers += "X-Pad: 0123456789\r\n";
  for (const std::string& bytes : {headers, std::string(3 * TConnectReply::MaxLength, 'a')}) {
    TConnectReply r;
    size_t used = 0;
    for (size_t at = 0; at < bytes.size(); at += 1000) used += r.Feed(std::string_view(bytes).substr(at, 1000));
    EXPECT_EQ(used, TConnectReply::MaxLength);
    EXPECT_TRUE(r.TooLong());
    EXPECT_FALSE(r.Complete());
    EXPECT_EQ(r.Feed("\r\n\r\n"), 0u);
  }
  // An answer that ends on its last allowed byte is whole.
  std::string exact = "HTTP/1.0 200 OK\r\nX: ";
  exact += std::string(TConnectReply::MaxLength - exact.size() - 4, 'y') + "\r\n\r\n";
  TConnectReply r;
  EXPECT_EQ(r.Feed(exact + "data"), TConnectReply::MaxLength);
  EXPECT_TRUE(r.Complete() && r.Open() && !r.TooLong());
}

TEST(NtpTime, ErasBothWays) {
  struct Case {
    const char* Name;
    TDateTime Date;
    uint32_t Seconds;
  } cases[] = {
      {"2000-01-01", EncodeDate(2000, 1, 1), 3155673600u},
      {"last second of era 0", EncodeDate(2036, 2, 7) + EncodeTime(6, 28, 15, 0), 0xFFFFFFFFu},
      {"first second of era 1", EncodeDate(2036, 2, 7) + EncodeTime(6, 28, 16, 0), 0u},
      {"2040-01-01", EncodeDate(2040, 1, 1), 123010304u},
      {"1968-01-20 03:14:08", EncodeDate(1968, 1, 20) + EncodeTime(3, 14, 8, 0), 0x80000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TNtpStamp stamp = DateTimeToNtp(c.Date);
    EXPECT_EQ(stamp, Stamp(c.Seconds, 0));
    // Seconds 0 is a valid time of era 1 as a timestamp (only the reply
    // check refuses a zero receive or transmit time).
    EXPECT_NEAR(NtpToDateTime(stamp), c.Date, 1e-9);
  }
}

TEST(NtpTime, FractionKeepsTenThousandths) {
  const TDateTime base = EncodeDate(2024, 5, 6) + EncodeTime(7, 8, 9, 0);
  // 0.5 s and 0.25 s.
  EXPECT_EQ(DateTimeToNtp(base + 0.5 / SecsPerDay)[4], 0x7F);
  const TDateTime quarter = NtpToDateTime(Stamp(DateTimeToNtp(base)[0] << 24 | DateTimeToNtp(base)[1] << 16 |
                                                    DateTimeToNtp(base)[2] << 8 | DateTimeToNtp(base)[3],
                                                0x40000000u));
  EXPECT_NEAR((quarter - base) * SecsPerDay, 0.25, 1e-6);
  // 0.99999 s keeps 0.9999, never rounds up to the next second.
  const TDateTime almost = NtpToDateTime(Stamp(3155673600u, 0xFFFFF000u));
  EXPECT_NEAR((almost - EncodeDate(2000, 1, 1)) * SecsPerDay, 0.9999, 1e-6);
}

namespace {

std::string Reply(uint8_t First, uint8_t Stratum, const TNtpStamp& Originate, uint32_t Receive, uint32_t Transmit,
                  size_t Size = NtpPacketSize) {
  std::string r(NtpPacketSize, '\0');
  r[0] = static_cast<char>(First);
  r[1] = static_cast<char>(Stratum);
  for (size_t i = 0; i < 8; ++i) r[NtpOriginateAt + i] = static_cast<char>(Originate[i]);
  const TNtpStamp rx = Stamp(Receive, 0), tx = Stamp(Transmit, 0);
  for (size_t i = 0; i < 8; ++i) r[NtpReceiveAt + i] = static_cast<char>(rx[i]);
  for (size_t i = 0; i < 8; ++i) r[NtpTransmitAt + i] = static_cast<char>(tx[i]);
  r.resize(Size, '\0');
  return r;
}

}  // namespace

TEST(NtpTime, ReplyCheck) {
  const TNtpStamp sent = DateTimeToNtp(EncodeDate(2024, 1, 1));
  const TNtpStamp other = DateTimeToNtp(EncodeDate(2024, 1, 1) + 1.0 / SecsPerDay);
  const uint32_t t = 3913056000u;
  struct Case {
    const char* Name;
    std::string Datagram;
    TSntpVerdict Expected;
  } cases[] = {
      {"server reply", Reply(0x1C, 2, sent, t, t), TSntpVerdict::Usable},
      {"version 4, 52 bytes", Reply(0x24, 1, sent, t, t, 52), TSntpVerdict::Usable},
      {"47 bytes", Reply(0x1C, 2, sent, t, t, 47), TSntpVerdict::NotOurs},
      {"another originate", Reply(0x1C, 2, other, t, t), TSntpVerdict::NotOurs},
      {"mode 3", Reply(0x1B, 2, sent, t, t), TSntpVerdict::Unusable},
      {"stratum 0", Reply(0x1C, 0, sent, t, t), TSntpVerdict::Unusable},
      {"stratum 15", Reply(0x1C, 15, sent, t, t), TSntpVerdict::Usable},
      {"stratum 16", Reply(0x1C, 16, sent, t, t), TSntpVerdict::Unusable},
      {"leap indicator 3", Reply(0xDC, 2, sent, t, t), TSntpVerdict::Unusable},
      {"leap indicator 1", Reply(0x5C, 2, sent, t, t), TSntpVerdict::Usable},
      {"no receive time", Reply(0x1C, 2, sent, 0, t), TSntpVerdict::Unusable},
      {"no transmit time", Reply(0x1C, 2, sent, t, 0), TSntpVerdict::Unusable},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckSntpReply(c.Datagram, sent), c.Expected) << c.Name;
}

TEST(NtpTime, OffsetDelayAndSyncLimit) {
  const TDateTime t1 = EncodeDate(2024, 1, 1), sec = 1 / SecsPerDay;
  // Server 2.5 s ahead, 0.2 s each way, 0.1 s inside the server.
  const TSntpTimes times = SntpTimes(t1, t1 + 2.7 * sec, t1 + 2.8 * sec, t1 + 0.5 * sec);
  EXPECT_NEAR(times.Offset, 2.5, 1e-6);
  EXPECT_NEAR(times.Delay, 0.4, 1e-6);
  EXPECT_NEAR((times.ServerTime - t1) * SecsPerDay, 3.0, 1e-6);

  EXPECT_TRUE(WithinSyncDiff(t1 + 3600 * sec, t1, 3600));
  EXPECT_TRUE(WithinSyncDiff(t1 - 3600 * sec, t1, 3600));
  EXPECT_FALSE(WithinSyncDiff(t1 + 3601 * sec, t1, 3600));
  EXPECT_FALSE(WithinSyncDiff(t1 + 3600.002 * sec, t1, 3600));
}
