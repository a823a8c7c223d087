// The portable rules of printing and of a topic's text outputs.
#include <gtest/gtest.h>

#include <limits>

#include "services/print/PrintRules.h"
#include "rtl/Errors.h"

TEST(PrintRules, InchToPixelTruncatesAndStaysInRange) {
  struct {
    float Inches, Ppi, Scale;
    int32_t Expected;
  } cases[] = {
      {1.0f, 300, 1, 300},   {0.999f, 96, 1, 95},   {-0.5f, 96, 1, -48},  {8.5f, 96, 0.52f, 424},
      {1e30f, 600, 1, std::numeric_limits<int32_t>::max()}, {-1e30f, 600, 1, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 96, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InchToPixel(c.Inches, c.Ppi, c.Scale), c.Expected) << c.Inches << " in at " << c.Ppi << " x " << c.Scale;
}

TEST(PrintRules, MarginEdgesAreOrderedAndInsideThePrintableArea) {
  const TRptEdges strips{0.2f, 0.3f, 0.25f, 0.25f};  // top offset, bottom strip, left offset, right strip
  struct {
    const char* Name;
    TRptEdges Asked, Expected;
  } cases[] = {
      {"usual", {0.5f, 10.5f, 0.5f, 8.0f}, {0.5f, 10.5f, 0.5f, 8.0f}},
      // a left margin wider than the right one is still a valid pair of edges
      {"wide left", {0.5f, 10.5f, 3.0f, 8.0f}, {0.5f, 10.5f, 3.0f, 8.0f}},
      {"right past the page", {0.5f, 10.5f, 0.5f, 9.0f}, {0.5f, 10.5f, 0.5f, 8.25f}},
      {"left beyond right", {0.5f, 10.5f, 6.0f, 5.0f}, {0.5f, 10.5f, 0.25f, 8.25f}},
      {"zero edges", {0, 0, 0, 0}, {0.2f, 10.7f, 0.25f, 8.25f}},
      {"inside the strips", {0.1f, 10.9f, 0.1f, 8.4f}, {0.2f, 10.7f, 0.25f, 8.25f}},
      {"top below bottom", {9.0f, 2.0f, 0.5f, 8.0f}, {0.2f, 10.7f, 0.5f, 8.0f}},
      // a pair that is ordered on the paper but crosses once kept off the strips
      {"both in the right strip", {0.5f, 10.5f, 8.3f, 8.4f}, {0.5f, 10.5f, 0.25f, 8.25f}},
      {"both in the bottom strip", {10.8f, 10.9f, 0.5f, 8.0f}, {0.2f, 10.7f, 0.5f, 8.0f}},
  };
  for (const auto& c : cases) {
    const TRptEdges e = ResolveMarginEdges(c.Asked, 8.5f, 11.0f, strips);
    EXPECT_FLOAT_EQ(e.Top, c.Expected.Top) << c.Name;
    EXPECT_FLOAT_EQ(e.Bottom, c.Expected.Bottom) << c.Name;
    EXPECT_FLOAT_EQ(e.Left, c.Expected.Left) << c.Name;
    EXPECT_FLOAT_EQ(e.Right, c.Expected.Right) << c.Name;
  }
}

TEST(PrintRules, PageNumberText) {
  EXPECT_EQ(PageNumberText("Page %d", 2, 7, true), "Page 2 of 7");
  EXPECT_EQ(PageNumberText("Page %d", 2, 7, false), "Page 2");
  EXPECT_EQ(PageNumberText("- %d -", 10, 10, false), "- 10 -");
  EXPECT_THROW(PageNumberText("Page %s", 1, 1, true), EConvertError);
}

TEST(PreviewRules, ZoomTableDrawsBelowItsCaption) {
  const int expected[] = {52, 64, 78, 94, 100};
  const char* captions[] = {"60 %", "70 %", "80 %", "90 %", "100 %"};
  for (int i = 0; i < ZoomEntryCount; ++i) {
    EXPECT_EQ(ZoomPercent(i), expected[i]) << i;
    EXPECT_STREQ(ZoomEntryCaption(i), captions[i]) << i;
  }
  EXPECT_EQ(ZoomPercent(-1), 100);
  EXPECT_EQ(ZoomPercent(5), 100);
}

TEST(PreviewRules, PageNumberEntryIsClampedToTheReport) {
  struct {
    const char* Text;
    int32_t Total, Expected;
  } cases[] = {{"", 5, 1},  {"0", 5, 1},  {"3", 5, 3},   {"5", 5, 5}, {"6", 5, 5},
               {"00002", 5, 2}, {"99999999999999999999999", 5, 5}, {"1", 1, 1}, {"7", 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(ClampPageNumber(c.Text, c.Total), c.Expected) << '"' << c.Text << '"';
  for (const char* bad : {"x", "1a", "-1", " 2"}) EXPECT_THROW(ClampPageNumber(bad, 5), EConvertError) << bad;
  for (char k : {'0', '5', '9'}) EXPECT_TRUE(PageKeyAccepted(k)) << k;
  for (char k : {'\b', 'a', '-', ' ', '\r'}) EXPECT_FALSE(PageKeyAccepted(k)) << int(k);
}

TEST(SetupRules, MarginTexts) {
  struct {
    const char* Text;
    bool Ok;
    float Value;
  } cases[] = {{"0.5", true, 0.5f}, {" 1 ", true, 1.0f}, {"1,25", true, 1.25f}, {"-0.5", true, -0.5f},
               {"2e-1", true, 0.2f}, {".75", true, 0.75f}, {"abc", false, 0}, {"", false, 0},
               {"1.2.3", false, 0}, {"1e", false, 0}, {"1e99", false, 0}, {"0x10", false, 0}, {"1 2", false, 0}};
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_EQ(TryTextToFloat(c.Text, ',', v), c.Ok) << '"' << c.Text << '"';
    if (c.Ok) {
      EXPECT_FLOAT_EQ(v, c.Value) << c.Text;
    }
  }
}

TEST(SetupRules, PageGeometryByOrientationAndPaper) {
  struct {
    int Orientation, Paper;
    float Width, Height;
  } cases[] = {{0, 0, 8.5f, 11}, {1, 0, 11, 8.5f}, {0, 1, 8.5f, 14}, {1, 1, 14, 8.5f}};
  for (const auto& c : cases) {
    auto p = SetupPageFor(c.Orientation, c.Paper, "0.5", "0.75", "1", "0.25", '.');
    ASSERT_TRUE(p) << c.Orientation << c.Paper;
    EXPECT_FLOAT_EQ(p->Width, c.Width);
    EXPECT_FLOAT_EQ(p->Height, c.Height);
    EXPECT_FLOAT_EQ(p->Left, 0.5f);
    EXPECT_FLOAT_EQ(p->Top, 0.75f);
    EXPECT_FLOAT_EQ(p->RightEdge, c.Width - 0.25f);
    EXPECT_FLOAT_EQ(p->BottomEdge, c.Height - 1);
    EXPECT_FLOAT_EQ(p->PrintableWidth, c.Width - 0.25f - 0.5f);
  }
  EXPECT_FALSE(SetupPageFor(0, 0, "0.5", "abc", "0.5", "0.5", '.'));
  EXPECT_FALSE(SetupPageFor(0, 0, "0.5", "0.5", "0.5", "", '.'));
}

TEST(TopicText, ListRowsByColumnCount) {
  struct {
    const char* Caption;
    std::vector<std::string> SubItems;
    int Columns;
    const char* Expected;
  } cases[] = {
      {"CPU", {"Intel"}, 2, "CPU : Intel"},
      {"Drive", {"C:", "NTFS"}, 3, "Drive : C: = NTFS"},
      {"Drive", {"C:", "NTFS", "x"}, 3, "Drive : C: = NTFS"},
      // rows with fewer sub-items than columns: the missing ones are empty
      {"Short", {"a"}, 4, "Short : a =  = "},
      {"Bare", {}, 2, "Bare : "},
      // no columns, or one: the caption alone
      {"Only", {"ignored"}, 1, "Only"},
      {"None", {}, 0, "None"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListRowText(c.Caption, c.SubItems, c.Columns), c.Expected) << c.Expected;
}

TEST(SetupRules, WideLinesContinueOnTheNextLine) {
  // One unit a character: a width of 10 holds ten.
  const auto measure = [](std::string_view t) { return static_cast<float>(t.size()); };
  struct {
    const char* Name;
    std::string Text;
    float Width;
    std::vector<std::string> Expected;
  } cases[] = {
      {"fits", "short line", 10, {"short line"}},
      {"empty", "", 10, {""}},
      {"at a blank", "alpha beta gamma delta", 10, {"alpha beta ", "gamma ", "delta"}},
      {"blank right after the fit", "abcdefghij klm", 10, {"abcdefghij ", "klm"}},
      {"blanks stay before the break", "alpha    beta", 7, {"alpha    ", "beta"}},
      {"one long run is cut", "PATH=C:\\WINDOWS;C:\\BIN;D:\\X", 10, {"PATH=C:\\WI", "NDOWS;C:\\B", "IN;D:\\X"}},
      {"a run after words", "a bcdefghijklmno", 5, {"a ", "bcdef", "ghijk", "lmno"}},
      {"indent is no break", "   abcdefgh", 5, {"   ab", "cdefg", "h"}},
      {"too narrow for one", "abc", 0.5f, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto pieces = SplitToWidth(c.Text, c.Width, measure);
    EXPECT_EQ(pieces, c.Expected);
    std::string joined;
    for (const auto& p : pieces) joined += p;
    EXPECT_EQ(joined, c.Text);
  }
}

TEST(TopicText, MailtoIsPercentEncoded) {
  const std::vector<std::string> two = {"L1", "L2"};
  const std::vector<std::string> none;
  const std::vector<std::string> awkward = {"a b&c=d", "100% \"x\"\t\xE9"};
  struct {
    const char* Name;
    std::string Recipient, Subject, CC, BCC, Body;
    const std::vector<std::string>* Lines;
    const char* Url;
    const char* LinePart;
  } cases[] = {
      {"two lines", "", "Probewise XP System Data", "", "", "", &two, "mailto:?Subject=Probewise%20XP%20System%20Data",
       "&body=L1%0D%0AL2%0D%0A"},
      {"empty list", "", "S", "", "", "", &none, "mailto:?Subject=S", "&body="},
      {"no lines", "support@example.org", "User Query", "", "", "", nullptr, "mailto:support@example.org?Subject=User%20Query", ""},
      {"all fields", "a@b.c", "S&T", "c@d.e,f@g.h", "x@y.z", "hi there", &two,
       "mailto:a@b.c?Subject=S%26T&cc=c@d.e,f@g.h&bcc=x@y.z&body=hi%20there", "L1%0D%0AL2%0D%0A"},
      {"awkward bytes", "", "", "", "", "", &awkward, "mailto:?Subject=",
       "&body=a%20b%26c%3Dd%0D%0A100%25%20%22x%22%09%E9%0D%0A"},
  };
  for (const auto& c : cases) {
    const TMailto m = BuildMailto(c.Recipient, c.Subject, c.CC, c.BCC, c.Body, c.Lines);
    EXPECT_EQ(m.Url, c.Url) << c.Name;
    EXPECT_EQ(m.LinePart, c.LinePart) << c.Name;
  }
  EXPECT_EQ(MailtoWithAttachment(BuildMailto("", "S", "", "", "", &two), "C:\\prbw\\report.txt"),
            "mailto:?Subject=S&attach=%22C%3A%5Cprbw%5Creport.txt%22");
}

TEST(TopicText, MailtoIsCutToTheLimit) {
  // "mailto:?Subject=S&body=" is 23 bytes, the cut line "CUT%0D%0A" 9,
  // each line below 10.
  const std::vector<std::string> three = {"aaaa", "bbbb", "cccc"};
  const std::vector<std::string> longFirst = {"0123456789", "x"};
  const std::vector<std::string> blanks = {"a b c d"};
  struct {
    const char* Name;
    std::string Body;
    const std::vector<std::string>* Lines;
    size_t Max;
    const char* Url;
    const char* LinePart;
    bool Cut;
  } cases[] = {
      {"all fit", "", &three, 53, "mailto:?Subject=S", "&body=aaaa%0D%0Abbbb%0D%0Acccc%0D%0A", false},
      {"one byte short", "", &three, 52, "mailto:?Subject=S", "&body=aaaa%0D%0Abbbb%0D%0ACUT%0D%0A", true},
      {"whole lines only", "", &three, 51, "mailto:?Subject=S", "&body=aaaa%0D%0ACUT%0D%0A", true},
      {"only the cut line", "", &three, 33, "mailto:?Subject=S", "&body=CUT%0D%0A", true},
      {"not even that", "", &three, 31, "mailto:?Subject=S", "", true},
      {"start of a long first line", "", &longFirst, 42, "mailto:?Subject=S", "&body=0123%0D%0ACUT%0D%0A", true},
      {"no escape split", "", &blanks, 41, "mailto:?Subject=S", "&body=a%0D%0ACUT%0D%0A", true},
      {"body text kept, lines cut", "hi", &three, 44, "mailto:?Subject=S&body=hi%0D%0A", "CUT%0D%0A", true},
      {"body text alone cut", std::string(40, 'z'), nullptr, 40, "mailto:?Subject=S&body=zz%0D%0ACUT%0D%0A", "",
       true},
  };
  for (const auto& c : cases) {
    const TMailto m = BuildMailto("", "S", "", "", c.Body, c.Lines, "CUT", c.Max);
    EXPECT_EQ(m.Url, c.Url) << c.Name;
    EXPECT_EQ(m.LinePart, c.LinePart) << c.Name;
    EXPECT_EQ(m.Cut, c.Cut) << c.Name;
    EXPECT_LE(m.Url.size() + m.LinePart.size(), c.Max) << c.Name;
  }
  // The whole report goes as a file, the body text as far as it fits
  // beside the attachment ("&attach=%22r.txt%22" is 19 bytes), and an
  // attachment that cannot fit gives nothing to open.
  const TMailto hi = BuildMailto("", "S", "", "", "hi", &three, "CUT", 100);
  EXPECT_EQ(MailtoWithAttachment(hi, "r.txt", "CUT", 44), "mailto:?Subject=S&body=hi&attach=%22r.txt%22");
  EXPECT_EQ(MailtoWithAttachment(hi, "r.txt", "CUT", 43), "mailto:?Subject=S&attach=%22r.txt%22");
  EXPECT_EQ(MailtoWithAttachment(hi, "r.txt", "CUT", 35), "");
  // The real limit keeps below where the shell fails.
  std::vector<std::string> report(2000, "Processor=x86 Family 6 Model 15 Stepping 11");
  const TMailto big = BuildMailto("", "Probewise XP System Data", "", "", "", &report);
  EXPECT_TRUE(big.Cut);
  EXPECT_LE(big.Url.size() + big.LinePart.size(), MailtoMaxLength);
  EXPECT_LT(MailtoMaxLength, 989u);
  const std::string cut = PercentEncode(MailtoCutLine) + "%0D%0A";
  EXPECT_EQ(big.LinePart.substr(big.LinePart.size() - cut.size()), cut);
}
