// The resource explorer: a folder tree and its files on the left, the
// chosen file's resources in a list, and below it the picture, the string
// table or the bytes of the clicked resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/ViewRegistry.h"

class TObject;
class TResource;
class TResourceModule;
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
  TResourceModule* Module() const;

 private:
  void AddResource(TObject* Sender, TResource* Resource);
  // Shows one of the picture, the text box and the dump.
  void ShowPart(int Part);
  void ShowDump(const TResource& Resource);
  TViewHost* FHost = nullptr;
  std::string FFolder;
  int FNumber = 0;
  std::vector<uint8_t> FDumpBytes;  // the dump's memory, the view's own
};
