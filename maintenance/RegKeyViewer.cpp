#include "maintenance/RegKeyViewer.h"

#include <algorithm>
#include <vector>

#include "maintenance/RegFile.h"
#include "maintenance/RegFileIO.h"
#include "rtl/DateTime.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"
#include "framework/Progress.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace {

// The hives in table order; the tree shows them in reverse.
const char* const kHives[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                              "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

const char* const kCaption = "Probewise XP";

// "Keys imported: 12345 (40%)": the share is of the file's bytes read.
std::string ImportProgressText(const TRegImportProgress& Progress) {
  const int64_t percent = Progress.FileSize > 0 ? Progress.BytesRead * 100 / Progress.FileSize : 100;
  return "Keys imported: " + std::to_string(Progress.KeysDone) + " (" + std::to_string(percent) + "%)";
}

void SortNoCase(std::vector<std::string>& Names) {
  std::sort(Names.begin(), Names.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

std::vector<std::string> Names(TStrings& List) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(List.Count()));
  for (int i = 0; i < List.Count(); ++i) names.push_back(List[i]);
  return names;
}

// A key's last-write time as the value list shows it; "" when unknown.
std::string LastWriteText(HKEY Root, const std::string& Path) {
  HKEY opened;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return {};
  TOwnedHKEY key(opened);
  FILETIME written{};
  if (RegQueryInfoKeyA(opened, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &written) != ERROR_SUCCESS)
    return {};
  if (!written.dwLowDateTime || !written.dwHighDateTime) return {};
  TDateTime local;
  if (!FileTimeToLocalDateTime(written, local)) return {};
  return DateToStr(local) + " " + FormatDateTime("hh:nn:ss:zzz", local);
}

// A value's whole data (its type in Type); false when it cannot be read.
bool ReadValue(HKEY Key, const std::string& Name, DWORD& Type, std::vector<uint8_t>& Data) {
  DWORD size = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    LONG rc = RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, Data.empty() ? nullptr : Data.data(), &size);
    if (rc == ERROR_SUCCESS && !Data.empty()) {
      Data.resize(size);
      return true;
    }
    if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) return false;
    // Sized now (or grown since): read again into a buffer that fits.
    Data.resize(std::max<DWORD>(size, 1));
  }
  return false;
}

}  // namespace

TRegKeyViewer::TRegKeyViewer(TComponent* AOwner) : TCustomControl(AOwner), FRegistry(std::make_unique<TRegistry>(KEY_READ)) {
  FWidth = 500;
  FHeight = 300;
  FBottomPanel = new TPanel(this);
  FBottomPanel->SetAlign(TAlign::alBottom);
  FBottomPanel->SetHeight(25);
  FBottomPanel->SetBevelOuter(TBevelCut::bvNone);
  FBottomPanel->SetParent(this);
  const struct {
    TButton*& Button;
    const char* Caption;
    int32_t Left;
    void (TRegKeyViewer::*Click)(TObject*);
  } buttons[] = {{FRefreshBtn, "Refresh", 10, &TRegKeyViewer::RefreshClick},
                 {FExportBtn, "Export", 82, &TRegKeyViewer::ExportClick},
                 {FImportBtn, "Import", 155, &TRegKeyViewer::ImportClick}};
  for (const auto& b : buttons) {
    b.Button = new TButton(this);
    b.Button->SetBounds(b.Left, 2, 70, 21);
    b.Button->SetCaption(b.Caption);
    b.Button->OnClick = [this, click = b.Click](TObject* Sender) { (this->*click)(Sender); };
    b.Button->SetParent(FBottomPanel);
  }
  FTree = new TTreeView(this);
  FTree->SetAlign(TAlign::alLeft);
  FTree->SetWidth(201);
  FTree->SetReadOnly(true);
  FTree->SetHideSelection(false);
  FTree->OnExpanding = [this](TObject* S, TTreeNode* N, bool& A) { TreeExpanding(S, N, A); };
  FTree->OnCollapsing = [this](TObject* S, TTreeNode* N, bool& A) { TreeCollapsing(S, N, A); };
  FTree->OnChange = [this](TObject* S, TTreeNode* N) { TreeChange(S, N); };
  FTree->SetParent(this);
  FSplitter = new TSplitter(this);
  FSplitter->SetAlign(TAlign::alLeft);
  FSplitter->SetWidth(4);
  FSplitter->SetParent(this);
  FList = new TListView(this);
  FList->SetAlign(TAlign::alClient);
  FList->SetViewStyle(TViewStyle::vsReport);
  FList->SetReadOnly(true);
  FList->SetHotTrack(true);
  FList->SetFlatScrollBars(true);
  FList->SetRowSelect(true);
  FList->SetColumnClick(false);
  for (const auto& [caption, width] : {std::pair{"Name", 180}, {"Type", 50}, {"Data", 500}}) {
    auto* column = static_cast<TListColumn*>(FList->Columns().Add());
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  FList->SetParent(this);
}

TRegKeyViewer::~TRegKeyViewer() {
  // The tree's events reach this object: none may fire while the parts go.
  FTree->OnChange = nullptr;
  FTree->OnExpanding = nullptr;
  FTree->OnCollapsing = nullptr;
}

void TRegKeyViewer::AttachToPanel(TWinControl* HostPanel, TStatusBar* StatusBar) {
  FStatusBar = StatusBar;
  // In this order, so that alignment puts the tree left of the splitter.
  FBottomPanel->SetParent(HostPanel);
  FTree->SetParent(HostPanel);
  FSplitter->SetParent(HostPanel);
  FList->SetParent(HostPanel);
  FSplitter->SetLeft(FTree->Left() + FTree->Width());
  Hide();
  Loaded();
}

void TRegKeyViewer::Loaded() {
  TUpdateScope<TTreeView> update(*FTree);
  for (const char* hive : kHives) {
    FRegistry->SetRootKey(RegRootKey(hive));
    bool children = FRegistry->OpenKey("\\", false) && FRegistry->HasSubKeys();
    FRegistry->CloseKey();
    TTreeNode* node = FTree->Items().AddFirst(nullptr, hive);
    node->SetHasChildren(children);
  }
}

void TRegKeyViewer::Reset() {
  {
    TUpdateScope<TTreeView> update(*FTree);
    FTree->Items().Clear();
  }
  {
    TUpdateScope<TListView> update(*FList);
    FList->Clear();
  }
  Loaded();
}

HKEY TRegKeyViewer::HiveOf(TTreeNode* Node) {
  while (Node->Parent()) Node = Node->Parent();
  HKEY root = RegRootKey(Node->Text());
  return root ? root : HKEY_CURRENT_CONFIG;
}

std::string TRegKeyViewer::NodePath(TTreeNode* Node) {
  std::vector<const TTreeNode*> chain;
  for (const TTreeNode* n = Node; n->Parent(); n = n->Parent()) chain.push_back(n);
  std::string path = "\\";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->Text() + "\\";
  return path;
}

void TRegKeyViewer::TreeExpanding(TObject*, TTreeNode* Node, bool& AllowExpansion) {
  AllowExpansion = true;
  if (!Node || Node->Count()) return;
  const std::string path = NodePath(Node);
  FRegistry->SetRootKey(HiveOf(Node));
  if (!FRegistry->OpenKey(path, false)) {
    Node->SetHasChildren(false);
    return;
  }
  TStringList list;
  FRegistry->GetKeyNames(list);
  FRegistry->CloseKey();
  std::vector<std::string> names = Names(list);
  SortNoCase(names);
  TUpdateScope<TTreeView> update(*FTree);
  for (const std::string& name : names) {
    TTreeNode* child = FTree->Items().AddChild(Node, name);
    bool children = FRegistry->OpenKey(path + name, false) && FRegistry->HasSubKeys();
    FRegistry->CloseKey();
    child->SetHasChildren(children);
  }
  Node->SetHasChildren(!names.empty());
}

void TRegKeyViewer::TreeCollapsing(TObject*, TTreeNode* Node, bool& AllowCollapse) {
  AllowCollapse = true;
  if (!Node) return;
  // Read again at the next expansion: keys made meanwhile show up.
  Node->DeleteChildren();
  Node->SetHasChildren(true);
}

void TRegKeyViewer::TreeChange(TObject*, TTreeNode* Node) {
  if (!Node) return;
  ListValues(Node);
  if (OnChangeKey) OnChangeKey(this, FCurrentRoot, NodePath(Node));
}

void TRegKeyViewer::ListValues(TTreeNode* Node) {
  TUpdateScope<TListView> update(*FList);
  FList->Clear();
  const std::string path = NodePath(Node);
  FCurrentRoot = HiveOf(Node);
  FCurrentKeyPath = path.size() > 1 ? path.substr(1, path.size() - 2) : std::string();
  std::string hive;
  for (TTreeNode* n = Node; n; n = n->Parent()) hive = n->Text();
  FDisplayPath = hive + "\\" + FCurrentKeyPath;

  const std::string written = LastWriteText(FCurrentRoot, FCurrentKeyPath);
  FRegistry->SetRootKey(FCurrentRoot);
  if (!FRegistry->OpenKey(path, false)) return;
  TScopeGuard close([this] { FRegistry->CloseKey(); });
  TStringList list;
  FRegistry->GetValueNames(list);
  std::vector<std::string> names = Names(list);
  SortNoCase(names);
  if (!written.empty()) {
    TListItem* item = FList->Items().Add();
    item->SetCaption("[Last Modified]");
    item->SubItems().Add("");
    item->SubItems().Add(written);
  }
  std::vector<uint8_t> data;
  for (const std::string& name : names) {
    DWORD type = 0;
    if (!ReadValue(FRegistry->CurrentKey(), name, type, data)) data.clear();
    TListItem* item = FList->Items().Add();
    item->SetCaption(name.empty() ? "<Default>" : name);
    const std::string typeText = RegValueTypeText(type);
    item->SubItems().Add(typeText);
    if (typeText != "Unknown") item->SubItems().Add(RegValueDataText(type, data.data(), data.size()));
  }
}

void TRegKeyViewer::RefreshClick(TObject*) { Reset(); }

void TRegKeyViewer::SetStatus(const std::string& Text) {
  if (FStatusBar && FStatusBar->Panels().Count() > 3) FStatusBar->Panel(3)->SetText(Text);
}

void TRegKeyViewer::ExportClick(TObject*) {
  // Nothing chosen, nothing to write.
  if (!FTree->Selected()) return;
  if (Application->MessageBox("Are you sure you want to export " + RegMessageQuote(FDisplayPath) +
                                  "\r\n to a .REG file?",
                              kCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  HKEY exportKeyHandle;
  LONG rc = RegOpenKeyExA(FCurrentRoot, FCurrentKeyPath.c_str(), 0, KEY_QUERY_VALUE, &exportKeyHandle);
  if (rc != ERROR_SUCCESS)
    throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to open key " + RegMessageQuote(FDisplayPath));
  TOwnedHKEY key(exportKeyHandle);
  TRegFileIO io(KEY_READ);
  io.Connect(exportKeyHandle);
  auto dialog = std::make_unique<TSaveDialog>(nullptr);
  dialog->FileName = "*.reg";
  dialog->DefaultExt = "reg";
  dialog->Filter = "Registry files (*.reg)|*.reg|All files (*.*)|*.*";
  dialog->Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
  if (!dialog->Execute()) return;
  Screen->SetCursor(crHourGlass);
  TScopeGuard cursor([] { Screen->SetCursor(crDefault); });
  // A failure leaves no word of success, also not an earlier run's.
  TFailGuard status([this] { SetStatus(""); });
  SetStatus("Exporting registry...");
  Application->ProcessMessages();
  io.ExportKey(dialog->FileName, FDisplayPath);
  SetStatus("Registry Exported to .REG file...");
}

void TRegKeyViewer::ImportClick(TObject*) {
  auto dialog = std::make_unique<TOpenDialog>(nullptr);
  dialog->FileName = "*.reg";
  dialog->Filter = "Registry files (*.reg)|*.reg|All files (*.*)|*.*";
  if (!dialog->Execute()) return;
  if (Application->MessageBox(
          "Are you sure you want to import from " + RegMessageQuote(dialog->FileName) + "\r\n to the registry?",
          kCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  TRegFileIO io;
  io.Connect(FCurrentRoot ? FCurrentRoot : HKEY_CURRENT_USER);
  // A failure leaves no word of success, also not an earlier run's.
  TFailGuard status([this] { SetStatus(""); });
  SetStatus("Importing registry...");
  Screen->SetCursor(crHourGlass);
  TScopeGuard cursor([] { Screen->SetCursor(crDefault); });
  // A big file takes seconds: the progress window counts the keys, and the
  // windows answer between keys. The import reads no cancel flag (a
  // stopped import would leave half a file written), so Cancel is off.
  if (ProgressForm) {
    ProgressForm->Cancelled = false;
    ProgressForm->SetCancelEnabled(false);
    ProgressForm->SetTitleText("Importing registry...");
    ProgressForm->SetProgressText("");
    ProgressForm->Show();
  }
  TScopeGuard progress([] {
    if (!ProgressForm) return;
    ProgressForm->Hide();
    ProgressForm->SetCancelEnabled(true);
  });
  Application->ProcessMessages();
  // A pump costs a round trip to the window system: once every 50 ms, not
  // once a key.
  uint32_t lastPump = GetTickCount();
  io.OnImportProgress = [&lastPump](const TRegImportProgress& Progress) {
    const uint32_t now = GetTickCount();
    if (now - lastPump < 50) return;
    lastPump = now;
    if (ProgressForm) ProgressForm->SetProgressText(ImportProgressText(Progress));
    else Application->ProcessMessages();
  };
  io.ImportFile(dialog->FileName);
  SetStatus("Registry imported from .REG file");
}
