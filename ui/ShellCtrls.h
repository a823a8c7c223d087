// TShellTreeView: a tree of folders for choosing one. Its top nodes are
// the desktop folder and the drives; a folder's subfolders are read when
// it is expanded and read again at the next expansion after a collapse,
// so folders made meanwhile show up.
#pragma once

#include <map>
#include <string>

#include "ui/ComCtrls.h"

class TShellTreeView : public TTreeView {
 public:
  explicit TShellTreeView(TComponent* AOwner);
  PRBW_CLASS(TShellTreeView)

  // Builds the top nodes again (once the window or the first call needs them).
  void Refresh();
  // The selected node's folder with a trailing "\"; "" when none is.
  std::string Path() const;
  // Expands the tree down to Folder and selects it; false when Folder is
  // not below one of the top nodes.
  bool SetPath(const std::string& Folder);
  // The folder of a node, with a trailing "\".
  std::string NodePath(const TTreeNode* Node) const;

 private:
  void Expanding(TTreeNode* Node);
  std::map<const TTreeNode*, std::string> FTops;
};
