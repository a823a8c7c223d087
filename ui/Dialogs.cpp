#include "ui/Dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cctype>
#include <map>

#include "ui/Forms.h"
#include "ui/WinUtil.h"

namespace {

const TIdentMap OpenOptionIdents = {"TOpenOptions",
                                    {{"ofReadOnly", 0}, {"ofOverwritePrompt", 1}, {"ofHideReadOnly", 2}, {"ofNoChangeDir", 3},
                                     {"ofAllowMultiSelect", 4}, {"ofExtensionDifferent", 5}, {"ofPathMustExist", 6},
                                     {"ofFileMustExist", 7}, {"ofCreatePrompt", 8}, {"ofNoReadOnlyReturn", 9}, {"ofEnableSizing", 10}}};

TFileDialogSink& DialogSink() {
  static TFileDialogSink sink;
  return sink;
}

// Kind of file -> the folder the last one was chosen in.
std::map<std::string, std::string>& LastFolders() {
  static std::map<std::string, std::string> folders;
  return folders;
}

std::string DocumentsFolder() {
  char path[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) && *path) {
    std::string folder = path;
    if (folder.back() != '\\') folder += '\\';
    return folder;
  }
  return {};
}

// The folder part of a file name, with its trailing "\"; "" for a bare name.
std::string FolderOf(const std::string& FileName) {
  const size_t slash = FileName.find_last_of("\\/:");
  return slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
}

}  // namespace

int32_t MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t) {
  static const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  UINT icon = DlgType == TMsgDlgType::mtWarning ? MB_ICONWARNING
              : DlgType == TMsgDlgType::mtError ? MB_ICONERROR
              : DlgType == TMsgDlgType::mtInformation ? MB_ICONINFORMATION
              : DlgType == TMsgDlgType::mtConfirmation ? MB_ICONQUESTION : 0;
  UINT buttons = MB_OK;
  if ((Buttons & mbYesNoCancel) == mbYesNoCancel) buttons = MB_YESNOCANCEL;
  else if ((Buttons & mbYesNo) == mbYesNo) buttons = MB_YESNO;
  else if ((Buttons & mbAbortRetryIgnore) == mbAbortRetryIgnore) buttons = MB_ABORTRETRYIGNORE;
  else if ((Buttons & (mbRetry | mbCancel)) == (mbRetry | mbCancel)) buttons = MB_RETRYCANCEL;
  else if ((Buttons & mbOKCancel) == mbOKCancel) buttons = MB_OKCANCEL;
  std::string caption = captions[static_cast<int>(DlgType)];
  if (caption.empty()) caption = Application->Title();
  // The box's button ids are the modal results.
  return Application->MessageBox(Msg, caption, buttons | icon);
}

void ShowMessage(const std::string& Msg) { Application->MessageBox(Msg, Application->Title(), MB_OK); }

TFileDialogSink SetFileDialogSink(TFileDialogSink Sink) {
  TFileDialogSink old = DialogSink();
  DialogSink() = std::move(Sink);
  return old;
}

const TPropertyTable& TOpenDialog::ClassProperties() {
  static const TPropertyTableOf<TOpenDialog> t("TOpenDialog", &TComponent::ClassProperties(), [](auto& p) {
    p.String("FileName", [](TOpenDialog& d) { return d.FileName; }, [](TOpenDialog& d, const std::string& v) { d.FileName = v; });
    p.String("Filter", [](TOpenDialog& d) { return d.Filter; }, [](TOpenDialog& d, const std::string& v) { d.Filter = v; });
    p.Integer("FilterIndex", [](TOpenDialog& d) { return d.FilterIndex; }, [](TOpenDialog& d, int32_t v) { d.FilterIndex = v; });
    p.String("InitialDir", [](TOpenDialog& d) { return d.InitialDir; }, [](TOpenDialog& d, const std::string& v) { d.InitialDir = v; });
    p.String("DefaultExt", [](TOpenDialog& d) { return d.DefaultExt; }, [](TOpenDialog& d, const std::string& v) { d.DefaultExt = v; });
    p.String("Title", [](TOpenDialog& d) { return d.Title; }, [](TOpenDialog& d, const std::string& v) { d.Title = v; });
    p.Set("Options", OpenOptionIdents, [](TOpenDialog& d) { return d.Options; }, [](TOpenDialog& d, uint64_t v) { d.Options = static_cast<TOpenOptions>(v); });
  });
  return t;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), FFiles(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

std::vector<TFilterEntry> SplitFilter(const std::string& Filter) {
  std::vector<TFilterEntry> entries;
  if (Filter.empty()) return entries;
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t bar = Filter.find('|', from);
    parts.push_back(Filter.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  for (size_t i = 0; i < parts.size(); i += 2)
    entries.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string()});
  return entries;
}

bool TOpenDialog::Execute() { return Run(false); }
bool TSaveDialog::Execute() { return Run(true); }

std::string TOpenDialog::FileKind() const {
  std::string kind = DefaultExt;
  if (kind.empty()) {
    // "Text files|*.txt;*.log|All files|*.*": the first pattern's extension.
    std::string pattern = Filter.find('|') == std::string::npos ? Filter : SplitFilter(Filter)[0].Patterns;
    pattern = pattern.substr(0, pattern.find(';'));
    const size_t dot = pattern.rfind('.');
    if (dot != std::string::npos) kind = pattern.substr(dot + 1);
    if (kind == "*") kind.clear();
  }
  for (char& c : kind) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return kind;
}

std::string TOpenDialog::StartFolder() const {
  if (!InitialDir.empty()) return InitialDir;
  if (std::string folder = FolderOf(FileName); !folder.empty()) return folder;
  const auto last = LastFolders().find(FileKind());
  if (last != LastFolders().end()) return last->second;
  return DocumentsFolder();
}

bool TOpenDialog::Run(bool Save) {
  const std::string start = StartFolder();
  const bool chosen = DialogSink() ? DialogSink()(*this, Save) : RunDialog(Save, start);
  if (chosen) {
    const std::string folder = FolderOf(FileName);
    if (!folder.empty()) LastFolders()[FileKind()] = folder;
  }
  return chosen;
}

bool TOpenDialog::RunDialog(bool Save, const std::string& StartFolder) {
  // "a|b|c|d" becomes "a\0b\0c\0d\0\0".
  std::string filter = Filter;
  for (char& c : filter)
    if (c == '|') c = '\0';
  filter.append(2, '\0');
  // Multi-select answers can be long: folder and many names.
  std::vector<char> buffer(Options & ofAllowMultiSelect ? 65536 : MAX_PATH * 2, '\0');
  lstrcpynA(buffer.data(), FileName.c_str(), static_cast<int>(buffer.size()));
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  TForm* active = Screen->ActiveForm();
  ofn.hwndOwner = active && active->HandleAllocated() ? active->Handle() : nullptr;
  ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = StartFolder.empty() ? nullptr : StartFolder.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  ofn.Flags = OFN_EXPLORER | (Options & ofReadOnly ? OFN_READONLY : 0) |
              (Options & ofOverwritePrompt ? OFN_OVERWRITEPROMPT : 0) | (Options & ofHideReadOnly ? OFN_HIDEREADONLY : 0) |
              (Options & ofNoChangeDir ? OFN_NOCHANGEDIR : 0) | (Options & ofAllowMultiSelect ? OFN_ALLOWMULTISELECT : 0) |
              (Options & ofPathMustExist ? OFN_PATHMUSTEXIST : 0) | (Options & ofFileMustExist ? OFN_FILEMUSTEXIST : 0) |
              (Options & ofCreatePrompt ? OFN_CREATEPROMPT : 0) | (Options & ofNoReadOnlyReturn ? OFN_NOREADONLYRETURN : 0) |
              (Options & ofEnableSizing ? OFN_ENABLESIZING : 0);
  BOOL ok = Save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!ok) return false;
  FFiles->Clear();
  FilterIndex = static_cast<int32_t>(ofn.nFilterIndex);
  const char* p = buffer.data();
  std::string first = p;
  p += first.size() + 1;
  if ((Options & ofAllowMultiSelect) && *p) {
    // Folder first, then the names, each ended by a zero.
    std::string folder = first;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    while (*p) {
      std::string name = p;
      FFiles->Add(folder + name);
      p += name.size() + 1;
    }
    FileName = FFiles->Get(0);
  } else {
    FileName = first;
    FFiles->Add(first);
  }
  return true;
}
