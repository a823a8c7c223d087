// TDriveComboBox: the drives as "c: [label]" in a drop-down list.
// TDirectoryListBox: a folder's path from its drive's root down to it, then
// its subfolders, indented by depth; a double-click opens a folder. A drive
// combo linked to a directory list points it at the chosen drive's root.
#pragma once

#include <string>
#include <vector>

#include "ui/StdCtrls.h"

class TDirectoryListBox;

class TDriveComboBox : public TComboBox {
 public:
  explicit TDriveComboBox(TComponent* AOwner);
  PRBW_CLASS(TDriveComboBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Reads the drives again, keeping the chosen one when it is still there.
  // The first read waits for the window or the first question, so a form
  // holding the combo starts without touching the drives.
  void Refresh();
  // The chosen drive's lower-case letter; 0 when there are no drives.
  char Drive() const;
  // Chooses a drive by letter (either case); false when it is not listed.
  bool SetDrive(char Letter);
  TDirectoryListBox* DirList = nullptr;
  bool CNCommand(WORD Code) override;

 protected:
  void InitWnd() override;

 private:
  void EnsureRead() const;
  mutable std::vector<char> FLetters;
  mutable bool FRead = false;
};

class TDirectoryListBox : public TListBox {
 public:
  explicit TDirectoryListBox(TComponent* AOwner);
  PRBW_CLASS(TDirectoryListBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // The folder shown, without a trailing "\" except for a root ("C:\").
  std::string Directory() const { return FDirectory; }
  // Shows Folder; false (nothing changes) when it is not a folder.
  bool SetDirectory(const std::string& Folder);
  // The folder of a row.
  std::string ItemPath(int Index) const;
  // The row of the folder shown.
  int CurrentRow() const { return FCurrent; }
  // After the folder changed.
  TNotifyEvent OnChange;

 protected:
  void DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) override;
  void InitWnd() override;
  void DblClick() override;

 private:
  void Fill();
  std::string FDirectory;
  std::vector<std::string> FPaths;
  std::vector<int> FLevels;
  int FCurrent = 0;
};
