#include "reports/ReportTopics.h"

#include <algorithm>
#include <array>
#include <string>

#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "framework/BrelRegIniText.h"

namespace {

constexpr TReportFileDialog kDialogs[] = {
    {"HTML files (*.htm)|*.HTM", "prbw.htm", "htm"},
    {"EXCEL files (*.xls)|*.XLS", "prbw.xls", "xls"},
    {"XML files (*.xml)|*.XML", "prbw.xml", "xml"},
};

// In the report's order.
constexpr TReportTopicRow kTopics[ReportTopicCount] = {
#define TOPIC(Name, CheckBox, Caption, ValueName, Writer) {TReportTopic::Name, CheckBox, Caption, ValueName},
#include "reports/ReportTopicTable.h"
#undef TOPIC
};

// The view's order: the rows by check box.
constexpr std::array<int, ReportTopicCount> kViewOrder = [] {
  std::array<int, ReportTopicCount> order{};
  for (int i = 0; i < ReportTopicCount; ++i) order[static_cast<size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [](int A, int B) { return kTopics[A].CheckBox < kTopics[B].CheckBox; });
  return order;
}();

}  // namespace

const TReportFileDialog* ReportFileDialog(int OutputType) {
  if (OutputType < 1 || OutputType > 3) return nullptr;
  return &kDialogs[OutputType - 1];
}

const TReportTopicRow& ReportTopicRow(int Index) {
  if (Index < 0 || Index >= ReportTopicCount) throw ERangeError("No report topic " + std::to_string(Index));
  return kTopics[kViewOrder[static_cast<size_t>(Index)]];
}

const TReportTopicRow& ReportTopicRowOf(TReportTopic Topic) {
  const int i = static_cast<int>(Topic);
  if (i < 0 || i >= ReportTopicCount) throw ERangeError("No report topic " + std::to_string(i));
  return kTopics[i];
}

std::vector<std::string> CustomReportValueNames() {
  std::vector<std::string> names{CustomReportSettings::sTitle};
  for (int i = 0; i < ReportTopicCount; ++i) names.emplace_back(ReportTopicRow(i).ValueName);
  names.emplace_back(CustomReportSettings::iOutput);
  return names;
}

TCustomReportChoice CustomReportChoiceFromStored(const TStoredCustomReport& Stored) {
  TCustomReportChoice c;
  if (auto it = Stored.find(CustomReportSettings::sTitle); it != Stored.end())
    SettingsText(it->second.Type, it->second.Bytes.data(), it->second.Bytes.size(), c.Title);
  for (const TReportTopicRow& row : kTopics)
    if (auto it = Stored.find(row.ValueName); it != Stored.end())
      c.SetTicked(row.Topic, SettingsBool(it->second.Type, it->second.Bytes.data(), it->second.Bytes.size(), false));
  if (auto it = Stored.find(CustomReportSettings::iOutput); it != Stored.end())
    c.Output = SettingsInteger(it->second.Type, it->second.Bytes.data(), it->second.Bytes.size(), 0);
  return c;
}

bool CustomReportStored(const TStoredCustomReport& Stored) {
  for (const std::string& name : CustomReportValueNames())
    if (Stored.count(name)) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> CustomReportStoredTexts(const TCustomReportChoice& Choice) {
  std::vector<std::pair<std::string, std::string>> texts;
  texts.emplace_back(CustomReportSettings::sTitle, Choice.Title);
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    texts.emplace_back(row.ValueName, Choice.IsTicked(row.Topic) ? "1" : "0");
  }
  texts.emplace_back(CustomReportSettings::iOutput, IntToStr(Choice.Output));
  return texts;
}
