// The software search (view 21: program files with a version resource on
// the checked drives, filtered by company and description words) and the
// software sniffer (view 25: the header, import and export lines of the
// program files of a folder tree or of one file).
#pragma once

#include <string>

#include "services/walk/FileWalker.h"
#include "filetools/SoftwareRules.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TCheckListBox;
class TDamagedFiles;
class TEdit;
class TFileListBox;
class TListView;
class TObject;
class TPageControl;
class TShellTreeView;
class TTabSheet;
class TVersionResource;

// Walker mode 0: a row (long name, company, description, version, folder)
// for a program file with a version resource that Filter keeps. A damaged
// one is kept from the system's version reader and noted in Damaged.
void CheckSoftwareFile(const TWalkEntry& Entry, TVersionResource& Version, const TSoftwareFilter& Filter,
                       TListView& View, TDamagedFiles& Damaged);

// The sniffer's five check boxes.
struct TSnifferSections {
  bool MSDOSHeader = true, PEHeader = true, OptionalHeader = true, Imports = true, Exports = true;
};
// Walker mode 1: rows (path, section name, line) for the chosen lists of a
// program file, and after them a "Damage" row naming the damage of an
// image cut short or malformed (its lists then read short). A file that
// cannot be opened raises EFOpenError.
void CheckExportFile(const TWalkEntry& Entry, const TSnifferSections& Sections, TListView& View);

class TSoftwareSearchView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  void BitBtn1Click(TObject* Sender);
  // Mode 0 over every checked drive, in list order.
  void SearchSoftwareDrives(TListView& View);
  // The drive list while the view is built.
  TCheckListBox* Drives() const { return FDrives.get(); }

 private:
  TViewHost* FHost = nullptr;
  TViewPart<TCheckListBox> FDrives;
  TPageControl* FPages = nullptr;
  TTabSheet *FOptionsPage = nullptr, *FResultsPage = nullptr;
  TCheckBox *FCompanyOn = nullptr, *FDescriptionOn = nullptr;
  TEdit *FCompanyWord = nullptr, *FDescriptionWord = nullptr;
};

class TSoftwareSnifferView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  void BitBtn7Click(TObject* Sender);  // examine the folder chosen in the tree
  void BitBtn8Click(TObject* Sender);  // examine the file chosen in the list
  void ShellTreeView1DblClick(TObject* Sender);
  // The folder tree and the file list while the view is built.
  TShellTreeView* Tree() const { return FTree.get(); }
  TFileListBox* Files() const { return FFiles.get(); }

 private:
  TSnifferSections Sections() const;
  void ShowResults();
  TViewHost* FHost = nullptr;
  TViewPart<TShellTreeView> FTree;
  TViewPart<TFileListBox> FFiles;
  TPageControl* FPages = nullptr;
  TTabSheet *FFilesPage = nullptr, *FResultsPage = nullptr;
  TCheckBox *FMSDOSHeader = nullptr, *FPEHeader = nullptr, *FOptionalHeader = nullptr, *FImports = nullptr,
            *FExports = nullptr;
};

// Both panels' controls (a set-up step, after the views' handlers are in).
void LoadSoftwareViewPanels(TViewHost& Host);
