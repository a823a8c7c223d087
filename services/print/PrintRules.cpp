#include "services/print/PrintRules.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "rtl/Errors.h"
#include "rtl/Format.h"

int32_t TruncToInt32(double Value) {
  if (std::isnan(Value)) return 0;
  if (Value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (Value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(Value);
}

int32_t InchToPixel(float Inches, float PixelsPerInch, float Scale) {
  // Single precision, as the positions are kept.
  const float v = Inches * PixelsPerInch * Scale;
  return TruncToInt32(v);
}

namespace {
// One pair of edges (Left/Right or Top/Bottom) on a page of length Page
// whose printable part runs from Min to Max.
void ResolvePair(float& Low, float& High, float Page, float Min, float Max) {
  // Edge positions, not widths: an edge off the paper falls back alone ...
  if (!(Low > 0) || !(Low < Page)) Low = Min;
  if (!(High > 0) || !(High <= Page)) High = Max;
  // ... an edge in the unprintable strip moves onto the printable part ...
  if (Low < Min) Low = Min;
  if (High > Max) High = Max;
  // ... and a pair left crossed gives the whole printable part.
  if (!(Low < High)) {
    Low = Min;
    High = Max;
  }
}
}  // namespace

TRptEdges ResolveMarginEdges(const TRptEdges& Asked, float PageWidth, float PageHeight, const TRptEdges& Strips) {
  TRptEdges e = Asked;
  ResolvePair(e.Left, e.Right, PageWidth, Strips.Left, PageWidth - Strips.Right);
  ResolvePair(e.Top, e.Bottom, PageHeight, Strips.Top, PageHeight - Strips.Bottom);
  return e;
}

std::string PageNumberText(const std::string& Format, int32_t Page, int32_t Total, bool ShowTotal) {
  std::string s = ::Format(Format, Page);
  if (ShowTotal) s += " of " + ::Format("%d", Total);
  return s;
}

namespace {
constexpr const char* kZoomCaptions[ZoomEntryCount] = {"60 %", "70 %", "80 %", "90 %", "100 %"};
constexpr int kZoomPercents[ZoomEntryCount] = {52, 64, 78, 94, 100};
}  // namespace

const char* ZoomEntryCaption(int Index) {
  return Index >= 0 && Index < ZoomEntryCount ? kZoomCaptions[Index] : "";
}

int ZoomPercent(int Index) { return Index >= 0 && Index < ZoomEntryCount ? kZoomPercents[Index] : 100; }

bool PageKeyAccepted(char Key) { return Key >= '0' && Key <= '9'; }

int32_t ClampPageNumber(std::string_view Text, int32_t Total) {
  if (Total < 1) Total = 1;
  if (Text.empty()) return 1;
  int64_t n = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
    if (n <= Total) n = n * 10 + (c - '0');  // past the total the exact value no longer matters
  }
  if (n < 1) return 1;
  if (n > Total) return Total;
  return static_cast<int32_t>(n);
}

bool TryTextToFloat(std::string_view Text, char DecimalSeparator, float& Value) {
  size_t b = 0, e = Text.size();
  while (b < e && (Text[b] == ' ' || Text[b] == '\t')) ++b;
  while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '\t')) --e;
  if (b == e || e - b > 64) return false;
  std::string s;
  size_t i = b;
  if (Text[i] == '+' || Text[i] == '-') s += Text[i++];
  bool digits = false, point = false;
  for (; i < e; ++i) {
    const char c = Text[i];
    if (c >= '0' && c <= '9') {
      s += c;
      digits = true;
    } else if ((c == '.' || c == DecimalSeparator) && !point) {
      s += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < e && (Text[i] == 'e' || Text[i] == 'E')) {
    s += 'e';
    ++i;
    if (i < e && (Text[i] == '+' || Text[i] == '-')) s += Text[i++];
    bool expDigits = false;
    for (; i < e && Text[i] >= '0' && Text[i] <= '9'; ++i) {
      s += Text[i];
      expDigits = true;
    }
    if (!expDigits) return false;
  }
  if (i != e) return false;
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  Value = static_cast<float>(d);
  return true;
}

std::optional<TSetupPage> SetupPageFor(int Orientation, int Paper, const std::string& LeftText,
                                       const std::string& TopText, const std::string& BottomText,
                                       const std::string& RightText, char DecimalSeparator) {
  TSetupPage p;
  p.Width = 8.5f;
  p.Height = Paper == 1 ? 14.0f : 11.0f;
  if (Orientation == 1) std::swap(p.Width, p.Height);
  float left, top, bottom, right;
  if (!TryTextToFloat(LeftText, DecimalSeparator, left) || !TryTextToFloat(TopText, DecimalSeparator, top) ||
      !TryTextToFloat(BottomText, DecimalSeparator, bottom) || !TryTextToFloat(RightText, DecimalSeparator, right))
    return std::nullopt;
  p.Left = left;
  p.Top = top;
  p.BottomEdge = p.Height - bottom;
  p.RightEdge = p.Width - right;
  p.PrintableWidth = p.RightEdge - p.Left;
  return p;
}

std::vector<std::string> SplitToWidth(const std::string& Text, float Width,
                                      const std::function<float(std::string_view)>& Measure) {
  std::vector<std::string> pieces;
  std::string_view rest = Text;
  while (!rest.empty()) {
    if (Measure(rest) <= Width) break;
    // The longest start that fits, by halving: a line may run to
    // thousands of characters, and each measure asks the system.
    size_t lo = 1, hi = rest.size() - 1;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo + 1) / 2;
      if (Measure(rest.substr(0, mid)) <= Width) lo = mid;
      else hi = mid - 1;
    }
    size_t cut = lo;
    // Where the text goes on with a blank, the piece breaks there; else
    // after the last blank that fits and follows a word (a piece of
    // blanks alone would print as an empty line).
    if (cut < rest.size() && rest[cut] != ' ') {
      const size_t blank = rest.substr(0, cut).find_last_of(' ');
      if (blank != std::string_view::npos && rest.find_first_not_of(' ') < blank) cut = blank + 1;
    }
    // The blanks at the break stay with the piece before it.
    while (cut < rest.size() && rest[cut] == ' ') ++cut;
    pieces.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  if (!rest.empty() || pieces.empty()) pieces.emplace_back(rest);
  return pieces;
}

std::string ListRowText(const std::string& Caption, const std::vector<std::string>& SubItems, int ColumnCount) {
  if (ColumnCount < 2) return Caption;
  std::string s = Caption + " : ";
  for (int i = 1; i <= ColumnCount - 1; ++i) {
    if (i > 1) s += " = ";
    if (static_cast<size_t>(i) <= SubItems.size()) s += SubItems[static_cast<size_t>(i - 1)];
  }
  return s;
}

std::string PercentEncode(std::string_view Text, std::string_view Keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(Text.size());
  for (unsigned char c : Text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || (c != 0 && Keep.find(static_cast<char>(c)) != std::string_view::npos);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

namespace {

constexpr std::string_view kAddressKeep = "@,+";
constexpr std::string_view kLineBreak = "%0D%0A";

// How much of an encoded text fits in Length bytes without splitting a
// "%XX" escape.
size_t EncodedPrefixLength(std::string_view Encoded, size_t Length) {
  if (Length >= Encoded.size()) return Encoded.size();
  if (Length >= 1 && Encoded[Length - 1] == '%') return Length - 1;
  if (Length >= 2 && Encoded[Length - 2] == '%') return Length - 2;
  return Length;
}

// The body after "&body=": Body's part (encoded, BodyText) and the lines'
// part, within Room bytes. False when something was left out.
bool FitBody(const std::string& EncodedBody, const std::vector<std::string>* Lines, const std::string& CutLine,
             size_t Room, std::string& BodyText, std::string& LineText) {
  std::vector<std::string> lines;
  size_t whole = EncodedBody.size();
  if (Lines)
    for (const std::string& line : *Lines) {
      lines.push_back(PercentEncode(line) + std::string(kLineBreak));
      whole += lines.back().size();
    }
  BodyText = EncodedBody;
  LineText.clear();
  if (whole <= Room) {
    for (const std::string& l : lines) LineText += l;
    return true;
  }
  // Cut: every piece kept ends with a line break, then the cut line.
  BodyText.clear();
  const std::string cut = PercentEncode(CutLine) + std::string(kLineBreak);
  if (cut.size() > Room) return false;
  size_t room = Room - cut.size();
  bool first = true;
  auto keep = [&](const std::string& Piece, std::string& Into) {
    if (Piece.size() <= room) {
      Into += Piece;
      room -= Piece.size();
      first = false;
      return true;
    }
    // Nothing fits whole: the start of the first piece rather than nothing.
    if (first && room > kLineBreak.size()) {
      const size_t n = EncodedPrefixLength(Piece, room - kLineBreak.size());
      if (n > 0) Into += Piece.substr(0, n) + std::string(kLineBreak);
    }
    return false;
  };
  bool more = EncodedBody.empty() || keep(EncodedBody + std::string(kLineBreak), BodyText);
  for (size_t i = 0; more && i < lines.size(); ++i) more = keep(lines[i], LineText);
  (Lines ? LineText : BodyText) += cut;
  return false;
}

}  // namespace

TMailto BuildMailto(const std::string& Recipient, const std::string& Subject, const std::string& CC,
                    const std::string& BCC, const std::string& Body, const std::vector<std::string>* BodyLines,
                    const std::string& CutLine, size_t MaxLength) {
  TMailto m;
  m.Header = "mailto:" + PercentEncode(Recipient, kAddressKeep) + "?Subject=" + PercentEncode(Subject);
  if (!CC.empty()) m.Header += "&cc=" + PercentEncode(CC, kAddressKeep);
  if (!BCC.empty()) m.Header += "&bcc=" + PercentEncode(BCC, kAddressKeep);
  m.EncodedBody = PercentEncode(Body);
  m.Url = m.Header;
  if (Body.empty() && !BodyLines) return m;
  const std::string_view bodyKey = "&body=";
  const size_t used = m.Header.size() + bodyKey.size();
  std::string bodyText, lineText;
  m.Cut = !FitBody(m.EncodedBody, BodyLines, CutLine, MaxLength > used ? MaxLength - used : 0, bodyText, lineText);
  // A body that cannot even hold the cut line is left out whole.
  if (m.Cut && bodyText.empty() && lineText.empty()) return m;
  if (!Body.empty()) m.Url += std::string(bodyKey) + bodyText;
  if (BodyLines) m.LinePart = (Body.empty() ? std::string(bodyKey) : std::string()) + lineText;
  return m;
}

std::string MailtoWithAttachment(const TMailto& Mail, const std::string& FileName, const std::string& CutLine,
                                 size_t MaxLength) {
  const std::string attach = "&attach=" + PercentEncode("\"" + FileName + "\"");
  if (Mail.Header.size() + attach.size() > MaxLength) return "";
  std::string url = Mail.Header;
  if (!Mail.EncodedBody.empty()) {
    const std::string_view bodyKey = "&body=";
    const size_t used = Mail.Header.size() + attach.size() + bodyKey.size();
    std::string bodyText, none;
    if (used < MaxLength) FitBody(Mail.EncodedBody, nullptr, CutLine, MaxLength - used, bodyText, none);
    if (!bodyText.empty()) url += std::string(bodyKey) + bodyText;
  }
  return url + attach;
}

namespace {
bool InList(int Id, std::initializer_list<int> Ids) {
  for (int i : Ids)
    if (i == Id) return true;
  return false;
}
}  // namespace

TTopicSourceKind TopicSourceFor(TTopicCommand Command, int ViewId) {
  if (ViewId >= 0 && ViewId <= 14) return TTopicSourceKind::Engine;
  switch (Command) {
    case TTopicCommand::Save:
    case TTopicCommand::Copy:
      if (InList(ViewId, {15, 17, 19, 20, 21, 22, 25, 29, 39, 40, 42, 44, 47, 48, 49, 50, 51, 53, 54, 64, 65}))
        return TTopicSourceKind::List;
      if (InList(ViewId, {23, 26, 30, 41, 43, 55, 59})) return TTopicSourceKind::RichEdit;
      break;
    case TTopicCommand::Print:
      if (InList(ViewId, {15, 17, 19, 20, 21, 22, 24, 25, 29, 39, 40, 42, 44, 47, 48})) return TTopicSourceKind::List;
      if (InList(ViewId, {18, 23, 26, 30, 41, 43, 59})) return TTopicSourceKind::RichEdit;
      break;
    case TTopicCommand::Mail:
      if (InList(ViewId, {15, 17, 19, 20, 21, 22, 25, 29, 39, 40, 42, 44, 47, 48})) return TTopicSourceKind::List;
      if (InList(ViewId, {23, 26, 30, 41, 43, 59})) return TTopicSourceKind::RichEdit;
      break;
  }
  return TTopicSourceKind::None;
}

const char* TopicRefusal(TTopicCommand Command) {
  switch (Command) {
    case TTopicCommand::Save: return "This topic can not be saved as text..";
    case TTopicCommand::Copy: return "Unable to save this data to the clipboard";
    case TTopicCommand::Print: return "This information does not have a print object";
    case TTopicCommand::Mail: return "This information does not have a mail object";
  }
  return "";
}
