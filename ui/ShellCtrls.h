// TShellTreeView: a tree of folders for choosing one. Its one root is the
// desktop, holding "My Computer" (no folder of its own: Path is "" there)
// with the drives, then the desktop folder's subfolders; a folder's
// subfolders are read when
// it is expanded and read again at the next expansion after a collapse,
// so folders made meanwhile show up. With AutoRefresh the folders shown
// open are watched, and folders made, removed or renamed in them show up
// at once.
// TShellListView: what lies directly inside one folder, folders first,
// in columns; linked to a tree it lists the folder chosen there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/ComCtrls.h"

class TTimer;

class TShellTreeView : public TTreeView {
 public:
  explicit TShellTreeView(TComponent* AOwner);
  ~TShellTreeView() override;
  PRBW_CLASS(TShellTreeView)

  // Builds the top nodes again (once the window or the first call needs them).
  void Refresh();
  // The selected node's folder with a trailing "\"; "" when none is.
  std::string Path() const;
  // Expands the tree down to Folder and selects it; false when Folder is
  // neither in the desktop folder nor on a drive.
  bool SetPath(const std::string& Folder);
  // The folder of a node, with a trailing "\".
  std::string NodePath(const TTreeNode* Node) const;

  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value);
  // Reads the open folders again where the system noticed a change of
  // their subfolders; the refresh timer calls it.
  void CheckChanges();

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 private:
  void Expanding(TTreeNode* Node);
  // Brings a node's children in line with the folder's subfolders, keeping
  // the open state and the selection of those that stay.
  void RefreshChildren(TTreeNode* Node);
  void CloseWatches();
  void AddComputer(TTreeNode* Desktop);
  void AddDrives(TTreeNode* Computer);
  // The desktop folder, with its trailing "\"; "" when the system has none.
  std::string FDesktop;
  bool FAutoRefresh = false;
  TTimer* FWatchTimer = nullptr;
  // Open folder -> its change notification.
  std::map<std::string, HANDLE> FWatches;
};

class TShellListView : public TListView {
 public:
  explicit TShellListView(TComponent* AOwner);
  ~TShellListView() override;
  PRBW_CLASS(TShellListView)

  // The folder listed, with a trailing "\"; "" when none is.
  const std::string& Folder() const { return FFolder; }
  // Lists Folder ("" empties the list). A folder that cannot be read
  // gives an empty list.
  void SetFolder(const std::string& Folder);
  // Lists the folder again (after files were copied into it).
  void Refresh();
  // The tree whose chosen folder is listed; nullptr unlinks. The list
  // takes the tree's OnChange.
  TShellTreeView* ShellTreeView() const { return FTree; }
  void SetShellTreeView(TShellTreeView* Tree);

  // Column texts of an entry: the size in KB rounded up ("" for
  // folders), the type ("File Folder", "TXT File", "File").
  static std::string SizeText(uint64_t Bytes);
  static std::string TypeText(const std::string& Name, bool IsFolder);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::string FFolder;
  TShellTreeView* FTree = nullptr;
};
