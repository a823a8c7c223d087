// The File menu's save, copy, print and e-mail commands and the help menu's
// mail and web-site items: each hands the view on screen to reports/.
#include "app/Main.h"
#include "reports/TopicOutput.h"
#include "rtl/win32.h"
#include "ui/ExtCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

TTopicSource TopicOf(TPRBWForm& Form) {
  TTopicSource s;
  s.ViewId = Form.CurrentView;
  s.ReportList = &Form.ReportList();
  s.Engine = Form.SystemInfo();
  s.List = Form.MainList();
  s.RichEdit = Form.RichEdit();
  s.Title = Form.DataPanelTitle->Caption();
  s.Language = Form.Language();
  return s;
}

}  // namespace

void TPRBWForm::AddFileMenuHandlers() {
  Handlers().Add("SaveAllTopics1Click", this, &TPRBWForm::SaveAllTopics1Click);
  Handlers().Add("cmReportAll", this, &TPRBWForm::cmReportAll);
  Handlers().Add("SaveCurrentTopic1Click", this, &TPRBWForm::SaveCurrentTopic1Click);
  Handlers().Add("CopytoClipboard1Click", this, &TPRBWForm::CopytoClipboard1Click);
  Handlers().Add("Print1Click", this, &TPRBWForm::Print1Click);
  Handlers().Add("Emailthisdata1Click", this, &TPRBWForm::Emailthisdata1Click);
  Handlers().Add("SendEmailtoBrelSoftware1Click", this, &TPRBWForm::SendEmailtoBrelSoftware1Click);
  Handlers().Add("BrelSoftwareontheWeb1Click", this, &TPRBWForm::BrelSoftwareontheWeb1Click);
}

// A saved topic is named on the status line, as the reports are.
void TPRBWForm::SaveAllTopics1Click(TObject*) {
  if (!FSystemInfo) return;
  const std::string written = SaveAllTopics(Engine(), *FReportList);
  if (!written.empty()) SetStatusText(3, "Report written to " + written);
}

void TPRBWForm::cmReportAll(TObject* Sender) { SaveAllTopics1Click(Sender); }

void TPRBWForm::SaveCurrentTopic1Click(TObject*) {
  const std::string written = SaveCurrentTopic(TopicOf(*this));
  if (!written.empty()) SetStatusText(3, "Report written to " + written);
}
void TPRBWForm::CopytoClipboard1Click(TObject*) { CopyTopicToClipboard(TopicOf(*this)); }
void TPRBWForm::Print1Click(TObject*) { PrintTopic(TopicOf(*this)); }
void TPRBWForm::Emailthisdata1Click(TObject*) { EmailTopic(TopicOf(*this)); }

void TPRBWForm::SendEmailtoBrelSoftware1Click(TObject*) {
  MailReport(SupportMailAddress, "User Query", "", "", "", nullptr, FLanguage);
}

void TPRBWForm::BrelSoftwareontheWeb1Click(TObject*) {
  ShellExecuteA(nullptr, nullptr, MakerWebSite, nullptr, nullptr, SW_SHOWNORMAL);
}
