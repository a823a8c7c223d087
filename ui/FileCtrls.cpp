#include "ui/FileCtrls.h"

#include <algorithm>
#include <cctype>

#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

#include <shellapi.h>

namespace {

// "c: [label]" for fixed drives; removable and network drives are not
// touched (a floppy would spin, a lost share would hang).
std::string DriveText(char Letter) {
  const std::string root = std::string(1, static_cast<char>(toupper(Letter))) + ":\\";
  std::string text = std::string(1, Letter) + ":";
  const UINT type = GetDriveTypeA(root.c_str());
  if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
    char label[MAX_PATH + 1] = {};
    if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
      text += " [" + std::string(label) + "]";
  }
  return text;
}

std::vector<std::string> SubfolderNames(const std::string& Folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((IncludeTrailingBackslash(Folder) + "*").c_str(), &found));
  if (!search) return names;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search.Get(), &found));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  return names;
}

bool IsFolder(const std::string& Path) {
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// ---- TDriveComboBox ----

const TPropertyTable& TDriveComboBox::ClassProperties() {
  static const TPropertyTableOf<TDriveComboBox> t("TDriveComboBox", &TComboBox::ClassProperties(), [](auto&) {});
  return t;
}

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TComboBox(AOwner) {
  SetStyle(TComboBoxStyle::csDropDownList);
}

void TDriveComboBox::EnsureRead() const {
  if (!FRead) const_cast<TDriveComboBox*>(this)->Refresh();
}

void TDriveComboBox::InitWnd() {
  TComboBox::InitWnd();
  EnsureRead();
}

void TDriveComboBox::Refresh() {
  const char keep = FRead ? Drive() : 0;
  FRead = true;
  Items().Clear();
  FLetters.clear();
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const char letter = static_cast<char>('a' + i);
    FLetters.push_back(letter);
    Items().Add(DriveText(letter));
  }
  if (!keep || !SetDrive(keep)) {
    // The system drive first, else the first listed.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    if (!windows[0] || !SetDrive(windows[0])) SetItemIndex(FLetters.empty() ? -1 : 0);
  }
}

char TDriveComboBox::Drive() const {
  EnsureRead();
  const int i = ItemIndex();
  return i >= 0 && i < static_cast<int>(FLetters.size()) ? FLetters[static_cast<size_t>(i)] : 0;
}

bool TDriveComboBox::SetDrive(char Letter) {
  EnsureRead();
  const char want = static_cast<char>(tolower(static_cast<unsigned char>(Letter)));
  auto it = std::find(FLetters.begin(), FLetters.end(), want);
  if (it == FLetters.end()) return false;
  SetItemIndex(static_cast<int>(it - FLetters.begin()));
  if (DirList && Drive()) DirList->SetDirectory(std::string(1, static_cast<char>(toupper(Drive()))) + ":\\");
  return true;
}

bool TDriveComboBox::CNCommand(WORD Code) {
  if (Code == CBN_SELCHANGE && DirList && Drive())
    DirList->SetDirectory(std::string(1, static_cast<char>(toupper(Drive()))) + ":\\");
  return TComboBox::CNCommand(Code);
}

// ---- TDirectoryListBox ----

const TPropertyTable& TDirectoryListBox::ClassProperties() {
  static const TPropertyTableOf<TDirectoryListBox> t("TDirectoryListBox", &TListBox::ClassProperties(), [](auto& p) {
    p.Event("OnChange", &TDirectoryListBox::OnChange);
  });
  return t;
}

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TListBox(AOwner) {
  SetStyle(TListBoxStyle::lbOwnerDrawFixed);
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  FDirectory = current;
  Fill();
}

void TDirectoryListBox::InitWnd() {
  TListBox::InitWnd();
  SetItemIndex(FCurrent);
}

bool TDirectoryListBox::SetDirectory(const std::string& Folder) {
  std::string path = Folder;
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (!IsFolder(path)) return false;
  if (path.size() > 3) path = ExcludeTrailingBackslash(path);
  if (path.size() == 3) path[0] = static_cast<char>(toupper(static_cast<unsigned char>(path[0])));
  FDirectory = path;
  Fill();
  FireEvent(OnChange, this);
  return true;
}

void TDirectoryListBox::Fill() {
  FPaths.clear();
  FLevels.clear();
  // The root, each folder down to the current one, then its subfolders.
  std::string path = FDirectory.substr(0, std::min<size_t>(3, FDirectory.size()));
  FPaths.push_back(path);
  FLevels.push_back(0);
  size_t pos = 3;
  while (pos < FDirectory.size()) {
    size_t end = FDirectory.find('\\', pos);
    if (end == std::string::npos) end = FDirectory.size();
    path = FDirectory.substr(0, end);
    FPaths.push_back(path);
    FLevels.push_back(static_cast<int>(FLevels.size()));
    pos = end + 1;
  }
  FCurrent = static_cast<int>(FPaths.size()) - 1;
  const int childLevel = FCurrent + 1;
  for (const std::string& name : SubfolderNames(FDirectory)) {
    FPaths.push_back(IncludeTrailingBackslash(FDirectory) + name);
    FLevels.push_back(childLevel);
  }
  Items().BeginUpdate();
  Items().Clear();
  for (const std::string& p : FPaths) {
    const size_t slash = p.size() > 3 ? p.rfind('\\') : std::string::npos;
    Items().Add(slash == std::string::npos ? p : p.substr(slash + 1));
  }
  Items().EndUpdate();
  SetItemIndex(FCurrent);
}

std::string TDirectoryListBox::ItemPath(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FPaths.size()) ? FPaths[static_cast<size_t>(Index)] : std::string();
}

void TDirectoryListBox::DblClick() {
  const std::string path = ItemPath(ItemIndex());
  if (!path.empty() && path != FDirectory) SetDirectory(path);
  TListBox::DblClick();
}

namespace {

// The system's small folder icon, open or closed, as its own folder lists
// draw them; read once, kept for the run. nullptr where it has none.
HICON SmallFolderIcon(bool Open) {
  static HICON icons[2] = {};
  static bool read[2] = {};
  if (!read[Open]) {
    read[Open] = true;
    SHFILEINFOA info{};
    if (SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON | (Open ? SHGFI_OPENICON : 0)))
      icons[Open] = info.hIcon;
  }
  return icons[Open];
}

}  // namespace

void TDirectoryListBox::DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) {
  FCanvas.FillRect(Rect);
  const int level = Index < static_cast<int>(FLevels.size()) ? FLevels[static_cast<size_t>(Index)] : 0;
  const int32_t x = Rect.Left + 2 + level * 8;
  // The folders on the path open, those below closed; an icon no higher
  // than the row.
  const int32_t size = std::min<int32_t>(16, Rect.Bottom - Rect.Top);
  const int32_t top = Rect.Top + (Rect.Bottom - Rect.Top - size) / 2;
  if (HICON icon = SmallFolderIcon(Index <= FCurrent)) {
    DrawIconEx(FCanvas.Handle(), x, top, icon, size, size, 0, nullptr, DI_NORMAL);
  } else {
    TRectI mark{x, top + 4, x + 11, top + 12};
    if (Index > FCurrent) FCanvas.Brush().SetStyle(TBrushStyle::bsClear);
    FCanvas.Rectangle(mark);
  }
  TRectI r{x + 20, Rect.Top, Rect.Right, Rect.Bottom};
  FCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  FCanvas.DrawText(Items().Get(Index), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
