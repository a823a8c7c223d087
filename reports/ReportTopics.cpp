#include "reports/ReportTopics.h"

#include <string>

#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "shell/BrelRegIniText.h"

namespace {

constexpr TReportFileDialog kDialogs[] = {
    {"HTML files (*.htm)|*.HTM", "prbw.htm", "htm"},
    {"EXCEL files (*.xls)|*.XLS", "prbw.xls", "xls"},
    {"XML files (*.xml)|*.XML", "prbw.xml", "xml"},
};

using T = TReportTopic;
constexpr TReportTopicRow kTopics[ReportTopicCount] = {
    {T::Machine, 7, "Workstation", "bCB7"},
    {T::OperatingSystem, 8, "Operating System", "bCB8"},
    {T::CPU, 9, "CPU", "bCB9"},
    {T::Memory, 10, "Memory", "bCB10"},
    {T::Display, 11, "Display", "bCB11"},
    {T::Power, 15, "Power", "bCB15"},
    {T::Media, 16, "Media", "bCB16"},
    {T::Network, 17, "Network", "bCB17"},
    {T::Devices, 18, "Devices", "bCB18"},
    {T::DatabaseEngines, 19, "Database Engines", "bCB19"},
    {T::DirectX, 20, "DirectX", "bCB20"},
    {T::Storage, 21, "Storage Devices", "bCB21"},
    {T::Processes, 22, "Processes", "bCB22"},
    {T::Printers, 23, "Printers", "bCB23"},
    {T::Startup, 24, "Startup Actions", "bCB24"},
    {T::InstalledSoftware, 25, "Installed Software", "bCB25"},
    {T::GlobalAtoms, 26, "Global Atoms", "bCB26"},
    {T::DComServers, 27, "DCom Servers", "bCB27"},
    {T::CMOS, 28, "CMOS Values", "bCB28"},
    {T::InternetExplorer, 29, "Internet Explorer Settings", "bCB29"},
    {T::HardwarePorts, 30, "Hardware Port Info", "bCB30"},
    {T::NTServices, 31, "NT Services", "bCB31"},
};

}  // namespace

const TReportFileDialog* ReportFileDialog(int OutputType) {
  if (OutputType < 1 || OutputType > 3) return nullptr;
  return &kDialogs[OutputType - 1];
}

const TReportTopicRow& ReportTopicRow(int Index) {
  if (Index < 0 || Index >= ReportTopicCount) throw ERangeError("No report topic " + std::to_string(Index));
  return kTopics[Index];
}

const TReportTopicRow& ReportTopicRowOf(TReportTopic Topic) {
  for (const TReportTopicRow& row : kTopics)
    if (row.Topic == Topic) return row;
  throw ERangeError("No report topic " + std::to_string(static_cast<int>(Topic)));
}

std::vector<std::string> CustomReportValueNames() {
  std::vector<std::string> names{CustomReportSettings::sTitle};
  for (const TReportTopicRow& row : kTopics) names.emplace_back(row.ValueName);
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
  for (const TReportTopicRow& row : kTopics) texts.emplace_back(row.ValueName, Choice.IsTicked(row.Topic) ? "1" : "0");
  texts.emplace_back(CustomReportSettings::iOutput, IntToStr(Choice.Output));
  return texts;
}
