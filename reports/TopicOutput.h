// The main window's commands on the topic on screen: save all topics or the
// current one as text, copy it to the clipboard, print it through the print
// setup form, and mail it through the default mail client. The main form
// forwards its menu clicks here with what the current view shows.
#pragma once

#include <functional>
#include <string>

#include "services/print/PrintRules.h"

class TBrelSystemInfo;
class TLanguage;
class TListView;
class TRichEdit;
class TStringList;
class TStrings;

struct TTopicSource {
  int ViewId = -1;
  TStringList* ReportList = nullptr;  // emptied and refilled for engine sections
  TBrelSystemInfo* Engine = nullptr;
  TListView* List = nullptr;          // the view's main list, when it has one
  TRichEdit* RichEdit = nullptr;      // the view's rich edit, when it has one
  std::string Title;                  // the view's title as shown
  TLanguage* Language = nullptr;      // translates the print refusal and mail failure
};

// Appends the engine's section of view 0 to 14 to Report; false for other views.
bool WriteEngineSection(TBrelSystemInfo& Engine, int ViewId, TStringList& Report);
// One line per row of List (see ListRowText), appended to Lines.
void ListViewToText(TListView& List, TStrings& Lines);

// The commands below write an engine topic with its moving figures (up
// time, memory, processes) gathered again first (RefreshVolatile).
// "Save All Topics": every engine section, to a file the user picks.
// Both saves return the full name of the file written, "" when nothing
// was (the dialog cancelled, the topic refused).
std::string SaveAllTopics(TBrelSystemInfo& Engine, TStringList& Report);
std::string SaveCurrentTopic(const TTopicSource& Source);
void CopyTopicToClipboard(const TTopicSource& Source);
void PrintTopic(const TTopicSource& Source);
void EmailTopic(const TTopicSource& Source);

inline constexpr const char* SupportMailAddress = "support@example.com";
inline constexpr const char* MakerWebSite = "http://www.example.com/probewise/";

// Opens a "mailto:" URL with the mail client; BodyLines may be nullptr.
// When the client cannot be started with the lines in the URL, they go as
// an attached "report.txt" (empty without lines) from the program folder,
// or the temporary folder when that cannot be written.
void MailReport(const std::string& Recipient, const std::string& Subject, const std::string& CC,
                const std::string& BCC, const std::string& Body, const TStrings* BodyLines, TLanguage* Language);

// How URLs reach the shell: true when the handler was started. Replaceable
// for tests that need a client that cannot start.
using TUrlOpener = std::function<bool(const std::string& Url)>;
TUrlOpener SetUrlOpener(TUrlOpener Opener);
