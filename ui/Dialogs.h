// Message boxes (through the one replaceable sink of ui/WinUtil.h) and the
// common open and save dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum : uint32_t { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64, mbHelp = 128 };
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
                         mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Caption by type ("Warning", "Error", "Information", "Confirm"); returns
// the modal result of the button pressed (mrYes ...).
int32_t MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx);
// An OK box captioned with the application title.
void ShowMessage(const std::string& Msg);

// One entry of a dialog filter, "Text files|*.txt;*.log|All files|*.*"
// holding two; FilterIndex counts them from 1.
struct TFilterEntry {
  std::string Description, Patterns;
};
// A filter's entries in order (a last description without patterns gets
// empty ones); none for an empty filter.
std::vector<TFilterEntry> SplitFilter(const std::string& Filter);

enum : uint32_t {
  ofReadOnly = 1,
  ofOverwritePrompt = 2,
  ofHideReadOnly = 4,
  ofNoChangeDir = 8,
  ofAllowMultiSelect = 16,
  ofExtensionDifferent = 32,
  ofPathMustExist = 64,
  ofFileMustExist = 128,
  ofCreatePrompt = 256,
  ofNoReadOnlyReturn = 512,
  ofEnableSizing = 1024,
};
using TOpenOptions = uint32_t;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  PRBW_CLASS(TOpenDialog)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // Shows the dialog; false when the user cancels.
  virtual bool Execute();
  // The folder the dialog opens in: InitialDir when set, the folder of
  // FileName when it names one, else the folder the last file of its kind
  // (DefaultExt, or the filter's first pattern) was chosen in during this
  // run, else the user's documents folder; never the current folder, which
  // is wherever the program was started from.
  std::string StartFolder() const;
  // The kind of file the dialog asks for, in lower case: DefaultExt, else
  // the extension of the filter's first pattern ("" for "*.*" and none).
  std::string FileKind() const;
  std::string FileName;
  // "Text files|*.txt|All files|*.*"
  std::string Filter;
  int32_t FilterIndex = 1;
  std::string InitialDir;
  std::string DefaultExt;
  std::string Title;
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
  // The chosen files (several with ofAllowMultiSelect).
  TStrings& Files() { return *FFiles; }

 protected:
  bool Run(bool Save);

 private:
  bool RunDialog(bool Save, const std::string& StartFolder);
  std::unique_ptr<TStringList> FFiles;
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  PRBW_CLASS(TSaveDialog)
  bool Execute() override;
};

// File dialogs can be answered without a window, as message boxes can:
// the sink gets the dialog and whether it saves, and returns what Execute returns.
using TFileDialogSink = std::function<bool(TOpenDialog& Dialog, bool Save)>;
TFileDialogSink SetFileDialogSink(TFileDialogSink Sink);
