#include "reports/HTMLReport.h"

#include "reports/ReportFormats.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/Helpers.h"

void WriteHTMLReport(const TStrings& Report, const std::string& FileName) {
  if (Report.Count() == 0) return;
  THTMLPageInfo info;
  info.IdText = OpenSettingsStore()->ReadString(Config::Section, Config::sIdText, "");
  info.DateTimeText = DateTimeText();
  info.Charset = CodePageCharset(GetACP());
  WriteHTMLPage(Report, FileName, info);
}
