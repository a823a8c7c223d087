// Portable rules of the options dialog, the help entry points and the
// new-version check: what the drive edits store, the help context of each
// view, the web-search addresses and what the version check decides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ViewTable.h"

class TCustomIniFile;

// What a monitor's drive edit stores: the text as typed, or the program's
// folder when the edit was left blank, so that its first character is
// always a drive letter to read.
std::string MonitorDriveText(const std::string& EditText, const std::string& ProgramFolder);

// The help context id of a view id (its row of the view table);
// DefaultHelpContext (the contents) for an id without one.
int HelpContextOfView(int ViewId);

// application/x-www-form-urlencoded: letters, digits and "-_.*" stay, a
// blank becomes "+", every other byte "%XX".
std::string FormEncode(std::string_view Text);

// Where the context help's two web searches go.
inline constexpr const char* WebSearchHost = "http://www.google.com";
inline constexpr const char* MicrosoftSearchHost = "http://search.microsoft.com";
std::string WebSearchURL(std::string_view Keywords);
std::string MicrosoftSearchURL(std::string_view Keywords);

// Whether Header, the first bytes of a file, starts an HTML Help file:
// the "ITSF" signature, a known version and a header that fits its length.
bool LooksLikeHelpFile(std::string_view Header);
inline constexpr size_t HelpFileHeaderBytes = 0x60;
// "Unable to open the help file NAME: REASON."
std::string HelpFileErrorText(const std::string& FileName, const std::string& Reason);

// Reading a compiled help file's own pages, for the system's browser where
// the platform lays out no page (the help viewer's topic pane stays blank):
// the page named for Context by the file's context map (Map, its "#IVB":
// a byte count, then pairs of context id and offset into Strings, its
// "#STRINGS"), as the page's plain name (the compiler may have written the
// folder it compiled in before it); "" when there is none.
std::string HelpPageOfContext(std::string_view Map, std::string_view Strings, uint32_t Context);
// Whether a file of the help file, by its name, is one of its pages or
// what they show (style sheets, pictures) and may be written into a
// folder under that name: no folder, drive or system file of the help
// file's own.
bool IsHelpPageFile(std::string_view Name);
// The status line once a help page went to the system's browser, or could
// not (no program opens pages).
std::string HelpPageOpenedText(const std::string& FileName, bool Opened);

// The about box's version line.
inline constexpr const char* AboutVersionText = "2.60 08/22/02";

// The downloaded listing's entries for a program's Title: its version
// under "CurrentVersions" and its download address under "DownloadURL",
// each empty when the listing has none.
struct TVersionListing {
  std::string Current;
  std::string DownloadURL;
};
TVersionListing ReadVersionListing(const TCustomIniFile& Ini, const std::string& Title);
// The same from the listing's text (INI lines).
TVersionListing ReadVersionListing(std::string_view Text, const std::string& Title);

// The check's answer to the listed version Current against the program's
// own version (exact text).
enum class TVersionOutcome { NoEntry, OfferDownload, NewerQuietly, Matches };
TVersionOutcome DecideVersionOutcome(const std::string& Current, const std::string& Own, bool DownloadDlg);

// The message texts of the check.
std::string DownloadFailedText(const std::string& URL);
std::string NewVersionQuestion(const std::string& Current, const std::string& SiteName);
std::string VersionMatchesText(const std::string& SiteName);

// Whether the check may open URL: only an http:// or https:// address
// with a host, without blanks or control characters. Anything else (a
// program, a document, a file: or shell address) would let the server
// choose what runs here.
bool IsWebDownloadURL(std::string_view URL);
std::string NotWebDownloadText(const std::string& URL);
