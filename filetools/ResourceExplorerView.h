// The resource explorer: a folder tree and its files on the left, the
// chosen file's resources in a list, and below it the picture, the string
// table or the bytes of the clicked resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class THexDump;
class TListBox;
class TObject;
class TResource;
class TResourceModule;
class TShellTreeView;
class TTreeNode;

class TResourceExplorerView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // "Get Resources": the chosen file's resources, numbered from 0.
  void GetResourcesClick(TObject* Sender);
  // The clicked row's resource in the part of the view that shows it.
  void ShowSelectedResource(TObject* Sender);
  void FolderChange(TObject* Sender, TTreeNode* Node);
  // The file list's folder and its files.
  const std::string& Folder() const { return FFolder; }
  void ShowFolder(const std::string& Folder);
  // The view's own parts while it is built: the resource reader, the
  // folder tree, the file list and the dump of a resource's bytes.
  TResourceModule* Module() const { return FModule.get(); }
  TShellTreeView* Tree() const { return FTree.get(); }
  TListBox* Files() const { return FFiles.get(); }
  THexDump* Dump() const { return FDump.get(); }

 private:
  void AddResource(TObject* Sender, TResource* Resource);
  // Shows one of the picture, the text box and the dump.
  void ShowPart(int Part);
  void ShowDump(const TResource& Resource);
  TViewHost* FHost = nullptr;
  TViewPart<THexDump> FDump;
  TViewPart<TResourceModule> FModule;
  TViewPart<TShellTreeView> FTree;
  TViewPart<TListBox> FFiles;
  std::string FFolder;
  int FNumber = 0;
  std::vector<uint8_t> FDumpBytes;  // the dump's memory, the view's own
};
