#include "ui/FileListBox.h"

#include <algorithm>
#include <set>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TFileListBox::SetDirectory(const std::string& Value) {
  FDirectory = Value;
  Update();
}

void TFileListBox::SetMask(const std::string& Value) {
  FMask = Value.empty() ? "*.*" : Value;
  Update();
}

void TFileListBox::Update() {
  // A file matching two patterns is listed once.
  std::set<std::string, bool (*)(const std::string&, const std::string&)> names(
      [](const std::string& A, const std::string& B) { return CompareText(A, B) < 0; });
  if (!FDirectory.empty()) {
    const std::string folder = IncludeTrailingBackslash(FDirectory);
    size_t start = 0;
    while (start <= FMask.size()) {
      size_t end = FMask.find(';', start);
      if (end == std::string::npos) end = FMask.size();
      const std::string pattern = Trim(FMask.substr(start, end - start));
      start = end + 1;
      if (pattern.empty()) continue;
      WIN32_FIND_DATAA found;
      TOwnedFind search(FindFirstFileA((folder + pattern).c_str(), &found));
      if (!search) continue;
      do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
          continue;
        names.insert(found.cFileName);
      } while (FindNextFileA(search.Get(), &found));
    }
  }
  Items().BeginUpdate();
  Items().Clear();
  for (const std::string& name : names) Items().Add(name);
  Items().EndUpdate();
}

std::string TFileListBox::FileName() const {
  const int index = ItemIndex();
  if (index < 0 || FDirectory.empty()) return {};
  return IncludeTrailingBackslash(FDirectory) + FItems->Strings(index);
}
