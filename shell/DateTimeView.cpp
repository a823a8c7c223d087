#include "shell/DateTimeView.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/DateTimeView_frm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "net/SntpClient.h"
#include "ui/StdCtrls.h"

void TDateTimeView::Install(TViewHost& Host) {
  Host.AddHandler("BitBtn13Click", this, &TDateTimeView::BitBtn13Click);
  Host.AddHandler("BitBtn14Click", this, &TDateTimeView::BitBtn14Click);
  LoadViewPanel(Host, DateTimeViewFrm, "DateTimeView.frm");
}

namespace {

// "yyyy-mm-dd hh:nn:ss.zzz" of the current time in UTC.
std::string UTCTimeText() {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                st.wMilliseconds);
}

// A zone without daylight saving has no transition dates: an empty text
// rather than the date 0 (12/30/1899).
std::string TransitionText(TDateTime Date) { return Date == 0 ? std::string() : DateTimeToStr(Date); }

std::string TimeText(TDateTime Value) { return FormatDateTime("yyyy\"-\"mm\"-\"dd\" \"hh\":\"nn\":\"ss\".\"zzz", Value); }

std::string FailureLine(TSntpClient& Client) {
  return "Local: " + TimeText(Client.GetUTCTime()) + " NTP Server:  Server or connection error!";
}

}  // namespace

void TDateTimeView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::DateTime)(FZone, "eTZ")(FStandard, "gbStd")(FDaylight, "gbDay")(FStandardStart, "eStdStart")(
      FDaylightStart, "edayStart")(FStandardBias, "eStdBias")(FDaylightBias, "eDayBias")(FUTCTime, "Label103")(FServer, "ComboBox1");
  FMemo = NewMemo(Host, "TimePanel");
  FSntp.Make(Host);
}

void TDateTimeView::Fill(TViewHost& Host) {
  const TTimeZone& tz = Host.Engine().OS.TimeZone;
  FZone->SetText(tz.DisplayName);
  FStandard->SetCaption(" " + tz.StandardName + " ");
  FDaylight->SetCaption(" " + tz.DaylightName + " ");
  FStandardStart->SetText(TransitionText(tz.StandardStart));
  FDaylightStart->SetText(TransitionText(tz.DaylightStart));
  FStandardBias->SetText(IntToStr(tz.StandardBias));
  FDaylightBias->SetText(IntToStr(tz.DaylightBias));
  FUTCTime->SetCaption(UTCTimeText());
}

void TDateTimeView::BitBtn13Click(TObject* Sender) {
  if (!FSntp) return;
  TSntpClient& client = *FSntp.get();
  client.TargetHost = FServer->GetText();
  std::string line;
  if (client.GetServerTime()) {
    line = "Local: " + TimeText(client.GetUTCTime()) + " NTP Server: " + TimeText(client.NTPTime) +
           " Offset: " + Format("%8.2f", client.NTPOffset) + " Delay: " + Format("%5.2f", client.NTPDelay);
  } else {
    line = FailureLine(client);
  }
  FMemo->Lines().Add(line);
}

void TDateTimeView::BitBtn14Click(TObject* Sender) {
  if (!FSntp) return;
  TSntpClient& client = *FSntp.get();
  client.TargetHost = FServer->GetText();
  bool set = false;
  std::string line;
  if (!client.SynchronizeTime(set)) line = FailureLine(client);
  else if (set) line = "System Time set OK!, now: " + TimeText(client.GetUTCTime());
  else line = "Failure to set system time to NTP Server time...";
  FMemo->Lines().Add(line);
}
