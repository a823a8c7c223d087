// What a report is made of and where it goes: the two modes (all topics,
// a custom selection), the four outputs with their file dialogs, and the
// 22 topics of the custom report with their check boxes and settings.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class TReportMode : int { AllTopics = 0, Custom = 1 };
enum class TReportOutput : int { Text = 0, HTML = 1, Spreadsheet = 2, XML = 3 };

// The save dialog of an output that writes a file.
struct TReportFileDialog {
  const char* Filter;
  const char* FileName;    // proposed
  const char* DefaultExt;  // given to a name typed without one
};
// nullptr for the text output (it asks for no file) and unknown outputs.
const TReportFileDialog* ReportFileDialog(int OutputType);

// The custom report's topics, in the order the report adds them: one row
// each in reports/ReportTopicTable.h.
enum class TReportTopic : int {
#define TOPIC(Name, CheckBox, Caption, ValueName, Writer) Name,
#include "reports/ReportTopicTable.h"
#undef TOPIC
};
// Every topic, in the report's order.
inline constexpr TReportTopic ReportTopics[] = {
#define TOPIC(Name, CheckBox, Caption, ValueName, Writer) TReportTopic::Name,
#include "reports/ReportTopicTable.h"
#undef TOPIC
};
inline constexpr int ReportTopicCount = static_cast<int>(std::size(ReportTopics));

struct TReportTopicRow {
  TReportTopic Topic;
  int CheckBox;           // CheckBox7 ... CheckBox31 of the Custom Report view
  const char* Caption;    // the check box's caption
  const char* ValueName;  // its settings value in section "CustomReport"
};
// The topics in the view's order (by check box: 7 to 11, 15 to 31); Index
// 0 to 21, anything else raises ERangeError.
const TReportTopicRow& ReportTopicRow(int Index);
// The row of a topic.
const TReportTopicRow& ReportTopicRowOf(TReportTopic Topic);

// The custom report's choice: a title, the ticked topics and the output.
struct TCustomReportChoice {
  std::string Title;
  std::array<bool, ReportTopicCount> Ticked{};  // by TReportTopic
  int32_t Output = 0;

  bool IsTicked(TReportTopic Topic) const { return Ticked[static_cast<size_t>(Topic)]; }
  void SetTicked(TReportTopic Topic, bool Value) { Ticked[static_cast<size_t>(Topic)] = Value; }
  bool operator==(const TCustomReportChoice&) const = default;
};

// Settings section and value names of the custom report.
namespace CustomReportSettings {
inline constexpr const char* Section = "CustomReport";
inline constexpr const char* sTitle = "sTitle";
inline constexpr const char* iOutput = "iOutput";
}  // namespace CustomReportSettings

// A value as the settings store holds it: its registry type and bytes.
struct TStoredSetting {
  uint32_t Type = 0;
  std::vector<uint8_t> Bytes;
};
// Section "CustomReport" as stored, by value name (as CustomReportValueNames
// spells them); a name the section lacks is absent.
using TStoredCustomReport = std::map<std::string, TStoredSetting>;

// The section's value names: sTitle, bCB7 ... bCB31 in the view's order, iOutput.
std::vector<std::string> CustomReportValueNames();
// The choice the stored values make, read as the settings store reads them
// (framework/BrelRegIniText.h): sTitle as text, each bCB... as a boolean,
// iOutput as a whole number. A value that is absent or not of its type
// gives its default: no title, not ticked, output 0. Names of no custom
// report value play no part.
TCustomReportChoice CustomReportChoiceFromStored(const TStoredCustomReport& Stored);
// Whether a custom report was saved at all: the section holds any of its
// values. "Save as Default" stores every one.
bool CustomReportStored(const TStoredCustomReport& Stored);
// What "Save as Default" stores for Choice: each value's name and text
// (booleans "1" and "0", the output as its number), in the order written.
std::vector<std::pair<std::string, std::string>> CustomReportStoredTexts(const TCustomReportChoice& Choice);
