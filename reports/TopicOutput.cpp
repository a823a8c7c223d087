#include "reports/TopicOutput.h"

#include <memory>

#include "services/print/PrintSetup.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "framework/Lang.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace {

bool ShellOpen(const std::string& Url) {
  const auto rc = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, nullptr, Url.c_str(), nullptr, nullptr, SW_SHOWDEFAULT));
  return rc > 32;
}

TUrlOpener& Opener() {
  static TUrlOpener opener;
  return opener;
}

bool OpenUrl(const std::string& Url) { return Opener() ? Opener()(Url) : ShellOpen(Url); }

std::string Translated(TLanguage* Language, const std::string& Text) {
  return Language ? Language->TranslateMessage(Text) : Text;
}

bool AskTextFile(std::string& FileName) {
  TSaveDialog dialog(nullptr);
  dialog.Filter = "Text files|*.txt|All files|*.*";
  dialog.DefaultExt = "txt";
  dialog.FileName = "prbw.txt";
  dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
  if (!dialog.Execute()) return false;
  FileName = dialog.FileName;
  return true;
}

// A saved topic replaces an earlier file whole or not at all.
void SaveLines(const TStrings& Lines, const std::string& FileName) {
  WriteFileAtomic(FileName, [&Lines](TStream& Stream) { Lines.SaveToStream(Stream); });
}

std::vector<std::string> Items(const TListItem& Item) {
  std::vector<std::string> v;
  for (int i = 0; i < Item.SubItems().Count(); ++i) v.push_back(Item.SubItems()[i]);
  return v;
}

// An engine topic as it is now: its moving figures (up time, memory,
// processes) are gathered again, not those of the last full gather.
void WriteCurrentSection(TBrelSystemInfo& Engine, int ViewId, TStringList& Report) {
  Engine.RefreshVolatile();
  WriteEngineSection(Engine, ViewId, Report);
}

// The topic's lines for a command, or false (with the refusal shown) when
// the view gives none.
bool TopicLines(const TTopicSource& Source, TTopicCommand Command, TStringList& Lines) {
  if (Source.ReportList) Source.ReportList->Clear();
  switch (TopicSourceFor(Command, Source.ViewId)) {
    case TTopicSourceKind::Engine:
      if (Source.Engine && Source.ReportList) {
        WriteCurrentSection(*Source.Engine, Source.ViewId, *Source.ReportList);
        Lines.Assign(*Source.ReportList);
      }
      return true;
    case TTopicSourceKind::List:
      if (Source.List) ListViewToText(*Source.List, Lines);
      return true;
    case TTopicSourceKind::RichEdit:
      if (Source.RichEdit) Lines.Assign(Source.RichEdit->Lines());
      return true;
    case TTopicSourceKind::None: break;
  }
  const std::string refusal = TopicRefusal(Command);
  ShowMessage(Command == TTopicCommand::Print ? Translated(Source.Language, refusal) : refusal);
  return false;
}

}  // namespace

TUrlOpener SetUrlOpener(TUrlOpener NewOpener) {
  TUrlOpener old = Opener();
  Opener() = std::move(NewOpener);
  return old;
}

bool WriteEngineSection(TBrelSystemInfo& E, int ViewId, TStringList& Report) {
  switch (ViewId) {
    case 0: E.Machine.WriteReport(Report); return true;
    case 1: E.OS.WriteReport(Report); return true;
    case 2: E.CPU.WriteReport(Report); return true;
    case 3: E.Memory.WriteReport(Report); return true;
    case 4: E.Display.WriteReport(Report); return true;
    case 5: E.APM.WriteReport(Report); return true;
    case 6: E.Media.WriteReport(Report); return true;
    case 7: E.Network.WriteReport(Report); return true;
    case 8: E.Devices.WriteReport(Report); return true;
    case 9: E.Printers.WriteReport(Report); return true;
    case 10: E.Engines.WriteReport(Report); return true;
    case 11: E.Disk.WriteReport(Report); return true;
    case 12: E.OS.TimeZone.WriteReport(Report); return true;
    case 13: E.Processes.WriteReport(Report); return true;
    case 14: E.Startup.WriteReport(Report); return true;
    default: return false;
  }
}

void ListViewToText(TListView& List, TStrings& Lines) {
  const int columns = List.Columns().Count();
  for (int i = 0; i < List.Items().Count(); ++i) {
    const TListItem& item = *List.Items()[i];
    Lines.Add(ListRowText(item.Caption(), Items(item), columns));
  }
}

std::string SaveAllTopics(TBrelSystemInfo& Engine, TStringList& Report) {
  Report.Clear();
  std::string fileName;
  if (!AskTextFile(fileName)) return {};
  Engine.RefreshVolatile();
  Engine.WriteReport(Report);
  SaveLines(Report, fileName);
  return ExpandFileName(fileName);
}

std::string SaveCurrentTopic(const TTopicSource& Source) {
  if (TopicSourceFor(TTopicCommand::Save, Source.ViewId) == TTopicSourceKind::None) {
    ShowMessage(TopicRefusal(TTopicCommand::Save));
    return {};
  }
  std::string fileName;
  if (!AskTextFile(fileName)) return {};
  TStringList lines;
  if (!TopicLines(Source, TTopicCommand::Save, lines)) return {};
  SaveLines(lines, fileName);
  return ExpandFileName(fileName);
}

void CopyTopicToClipboard(const TTopicSource& Source) {
  if (TopicSourceFor(TTopicCommand::Copy, Source.ViewId) == TTopicSourceKind::RichEdit) {
    // Only what the user selected there.
    if (Source.ReportList) Source.ReportList->Clear();
    if (Source.RichEdit) Source.RichEdit->Perform(WM_COPY, 0, 0);
    return;
  }
  TStringList lines;
  if (!TopicLines(Source, TTopicCommand::Copy, lines) || lines.Count() == 0) return;
  Clipboard().SetAsText(lines.Text());
}

void PrintTopic(const TTopicSource& Source) {
  const TTopicSourceKind kind = TopicSourceFor(TTopicCommand::Print, Source.ViewId);
  if (Source.ReportList) Source.ReportList->Clear();
  if (kind == TTopicSourceKind::None) {
    ShowMessage(Translated(Source.Language, TopicRefusal(TTopicCommand::Print)));
    return;
  }
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  form->Subtitle = Source.Title;
  TStringList empty;
  switch (kind) {
    case TTopicSourceKind::Engine:
      if (Source.Engine && Source.ReportList) WriteCurrentSection(*Source.Engine, Source.ViewId, *Source.ReportList);
      form->Lines = Source.ReportList ? static_cast<TStrings*>(Source.ReportList) : &empty;
      break;
    case TTopicSourceKind::List:
      if (Source.List) form->ListView = Source.List;
      else form->Lines = &empty;
      break;
    case TTopicSourceKind::RichEdit:
      form->Lines = Source.RichEdit ? &Source.RichEdit->Lines() : static_cast<TStrings*>(&empty);
      break;
    case TTopicSourceKind::None: break;
  }
  form->ShowModal();
}

void EmailTopic(const TTopicSource& Source) {
  TStringList lines;
  if (!TopicLines(Source, TTopicCommand::Mail, lines)) return;
  MailReport("", "Probewise XP System Data", "", "", "", &lines, Source.Language);
}

void MailReport(const std::string& Recipient, const std::string& Subject, const std::string& CC,
                const std::string& BCC, const std::string& Body, const TStrings* BodyLines, TLanguage* Language) {
  std::vector<std::string> lines;
  if (BodyLines)
    for (int i = 0; i < BodyLines->Count(); ++i) lines.push_back((*BodyLines)[i]);
  const std::string cutLine = Translated(Language, MailtoCutLine);
  const TMailto mail = BuildMailto(Recipient, Subject, CC, BCC, Body, BodyLines ? &lines : nullptr, cutLine);
  // Nothing longer reaches the shell, whose own copy of a long URL
  // overflows (Wine): only an outsized header could pass the limit.
  auto open = [](const std::string& Url) { return !Url.empty() && Url.size() <= MailtoMaxLength && OpenUrl(Url); };
  Application->ProcessMessages();
  if (open(mail.Url + mail.LinePart)) return;
  // The client did not take the URL: hand the lines over as a file instead.
  TStringList report;
  for (const std::string& l : lines) report.Add(l);
  std::string fileName;
  for (const std::string& folder : {ExtractFilePath(Application->ExeName()), IncludeTrailingBackslash(GetTempPath())}) {
    try {
      report.SaveToFile(folder + "report.txt");
      fileName = folder + "report.txt";
      break;
    } catch (const Exception&) {
    }
  }
  if (!fileName.empty() && open(MailtoWithAttachment(mail, fileName, cutLine))) return;
  ShowMessage(Translated(Language, "Unable to invoke your default EMail client.."));
}
