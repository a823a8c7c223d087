#include "shell/DateTimeView.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/DateTimeView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TDateTimeView::Install(TViewHost& Host) { LoadViewPanel(Host, DateTimeViewFrm, "DateTimeView.frm"); }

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

}  // namespace

void TDateTimeView::Build(TViewHost& Host) { NewMemo(Host, "TimePanel"); }

void TDateTimeView::Fill(TViewHost& Host) {
  const TTimeZone& tz = Host.Engine().OS.TimeZone;
  Host.Named<TEdit>("eTZ")->SetText(tz.DisplayName);
  Host.Named<TGroupBox>("gbStd")->SetCaption(" " + tz.StandardName + " ");
  Host.Named<TGroupBox>("gbDay")->SetCaption(" " + tz.DaylightName + " ");
  Host.Named<TEdit>("eStdStart")->SetText(TransitionText(tz.StandardStart));
  Host.Named<TEdit>("edayStart")->SetText(TransitionText(tz.DaylightStart));
  Host.Named<TEdit>("eStdBias")->SetText(IntToStr(tz.StandardBias));
  Host.Named<TEdit>("eDayBias")->SetText(IntToStr(tz.DaylightBias));
  Host.Named<TLabel>("Label103")->SetCaption(UTCTimeText());
}
