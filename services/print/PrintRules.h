// The portable rules of printing and of a topic's text outputs: inch and
// pixel conversions, margin edges, page-number text, the preview's zoom
// table and page-number entry, the print setup form's page geometry, the
// line a list row becomes, and the "mailto:" URL of the e-mail command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- Units ----

// trunc(Inches x PixelsPerInch x Scale), kept inside 32 bits: a position far
// off the page stays far off instead of wrapping round onto it.
int32_t InchToPixel(float Inches, float PixelsPerInch, float Scale);
// A float truncated toward zero, likewise kept inside 32 bits (NaN gives 0).
int32_t TruncToInt32(double Value);

// Edges of a page area, in inches from the paper's top-left corner.
struct TRptEdges {
  float Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// The margins asked for, made usable: Left and Right are edge positions, so
// they must satisfy Left < Right <= page width (and Top < Bottom <= page
// height); an edge that is not above 0, or a pair that does not fit, falls
// back to the printable area. Printable holds the unprintable strips: its
// Left and Top are the printing offsets, its Right and Bottom the widths of
// the right and bottom strips. Every edge ends up inside the printable area.
TRptEdges ResolveMarginEdges(const TRptEdges& Asked, float PageWidth, float PageHeight, const TRptEdges& Strips);

// "Page 3" for Format "Page %d"; with ShowTotal " of " and Total follow.
// Raises EConvertError for a format that does not take one integer.
std::string PageNumberText(const std::string& Format, int32_t Page, int32_t Total, bool ShowTotal);

// ---- Preview ----

inline constexpr int ZoomEntryCount = 5;
// "60 %" ... "100 %".
const char* ZoomEntryCaption(int Index);
// The percentage of true size each entry draws at: 52, 64, 78, 94, 100.
// An index outside the table gives 100.
int ZoomPercent(int Index);
// Keeps the digits "0" to "9" of the page-number edit; every other key,
// Backspace too, is refused.
bool PageKeyAccepted(char Key);
// The page the page-number edit asks for: an empty text is page 1, a
// number is clamped to 1 ... Total (however many digits it has). Raises
// EConvertError for a text that is not a number.
int32_t ClampPageNumber(std::string_view Text, int32_t Total);

// ---- Print setup form ----

// Reads a number as the user typed it: optional blanks around, an optional
// sign, digits with one decimal separator ("." or the locale's), an
// optional exponent. False for anything else, or for a value that is not
// finite as a float.
bool TryTextToFloat(std::string_view Text, char DecimalSeparator, float& Value);

struct TSetupPage {
  float Width = 8.5f, Height = 11.0f;  // inches, after orientation
  float Left = 0, Top = 0;             // margin edges
  float BottomEdge = 0, RightEdge = 0;
  float PrintableWidth = 0;
};
// Orientation 0 portrait, 1 landscape; Paper 0 Letter, 1 Legal. Margins as
// typed (left, top, bottom, right). Empty when any margin is not a number.
std::optional<TSetupPage> SetupPageFor(int Orientation, int Paper, const std::string& LeftText,
                                       const std::string& TopText, const std::string& BottomText,
                                       const std::string& RightText, char DecimalSeparator);

// The pieces a printed line is written in, one below the other, so that
// none runs past Width (in the unit Measure gives): the pieces put
// together are Text unchanged. A piece ends after the last blank that
// fits, or, where a run of characters alone is wider, after its last
// character that fits; each piece holds at least one character. Text that
// fits (or is empty) is the one piece.
std::vector<std::string> SplitToWidth(const std::string& Text, float Width,
                                      const std::function<float(std::string_view)>& Measure);

// ---- Topic text ----

// A list row as one line for a list of ColumnCount columns: the caption,
// " : ", then sub-items 1 to ColumnCount-1 joined by " = ". A sub-item the
// row lacks counts as empty; a list of fewer than two columns gives the
// caption alone.
std::string ListRowText(const std::string& Caption, const std::vector<std::string>& SubItems, int ColumnCount);

// Percent-encodes every byte except letters, digits and "-._~" (and the
// bytes of Keep, for addresses).
std::string PercentEncode(std::string_view Text, std::string_view Keep = "");

// The longest "mailto:" URL the e-mail command hands to the shell. Mail
// clients commonly take up to 2,000 characters, but Wine's shell copies
// the URL into a stack buffer of about 1,000 and the program dies from
// 989 characters on (whatever the mail client).
inline constexpr size_t MailtoMaxLength = 900;
// The line that ends a body cut to that length.
inline constexpr const char* MailtoCutLine =
    "[The rest did not fit in the message: Data, Save report as Text, Save Current Topic saves all of it.]";

// The "mailto:" URL of the e-mail command. The subject, addresses and body
// are percent-encoded; each of BodyLines is followed by an encoded line
// break ("%0D%0A") in a body part of its own, which starts with "&body="
// unless Body already gave one.
//
// Url + LinePart stays within MaxLength: when the body (Body, then the
// lines) does not fit, it keeps the whole lines that fit, or the start of
// the first one when none does, and ends with CutLine. Only a header
// (addresses and subject) that alone passes MaxLength gives a longer URL;
// the caller must not open that.
struct TMailto {
  std::string Url;       // "mailto:" + recipient + "?Subject=" ... + Body's part
  std::string LinePart;  // "" without body lines
  bool Cut = false;      // some of the body was left out
  // What the attachment fallback is made of: "mailto:" ... up to the
  // body, and Body encoded whole.
  std::string Header, EncodedBody;
};
TMailto BuildMailto(const std::string& Recipient, const std::string& Subject, const std::string& CC,
                    const std::string& BCC, const std::string& Body, const std::vector<std::string>* BodyLines,
                    const std::string& CutLine = MailtoCutLine, size_t MaxLength = MailtoMaxLength);
// The fallback that hands the lines over as a file: the URL without the
// lines (Body cut as above where the attachment needs the room) +
// "&attach=" and the quoted, encoded file name. "" when that cannot be
// made to fit MaxLength.
std::string MailtoWithAttachment(const TMailto& Mail, const std::string& FileName,
                                 const std::string& CutLine = MailtoCutLine, size_t MaxLength = MailtoMaxLength);

// ---- Where a topic's text comes from ----

// What the current view gives the save, copy, print and e-mail commands:
// its engine section (views 0 to 14), its list view, its rich edit, or
// nothing (the command refuses).
enum class TTopicCommand { Save, Copy, Print, Mail };
enum class TTopicSourceKind { None, Engine, List, RichEdit };
TTopicSourceKind TopicSourceFor(TTopicCommand Command, int ViewId);
// The message a command shows for a view it does not serve.
const char* TopicRefusal(TTopicCommand Command);
