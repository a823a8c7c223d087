// Four small views: the drive map (30), the installed fonts in their own
// faces (38), the formats on the clipboard (39) and the NT performance
// data as a tree (46).
#pragma once

#include <functional>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TFillPump;
class TFontListBox;
class TImageList;
class TNTPerfObjectList;
class TNTPerformance;
class TObject;
class TSpinEdit;
class TTreeNode;
class TTreeView;
class TWinControl;

class TDriveMapView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};

class TFontsView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // TTOnlyCBClick.
  void Fill(TViewHost& Host) override;
  // The check box: only TrueType faces or all.
  void TTOnlyCBClick(TObject* Sender);
  // The spin edit: the font size of the list.
  void SpinEdit1Change(TObject* Sender);
  // The font list while the view is built.
  TFontListBox* Fonts() const { return FFonts.get(); }

 private:
  TViewHost* FHost = nullptr;
  TViewPart<TFontListBox> FFonts;
  TWinControl *FOptions = nullptr, *FListSide = nullptr;
  TCheckBox* FTrueTypeOnly = nullptr;
  TSpinEdit* FSize = nullptr;
};

class TClipboardView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // ClipViewer1ClipboardChanged.
  void Fill(TViewHost& Host) override;
  // The list of the formats on the clipboard now (when the list exists).
  void ClipViewer1ClipboardChanged(TObject* Sender);
  // "&Refresh".
  void ClipUpdateBtnClick(TObject* Sender);
  // "&Clear Clipboard": empties the clipboard; the list stays as it was.
  void GeneralBtn2Click(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
};

class TPerformanceDataView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // GetPerfData.
  void Fill(TViewHost& Host) override;
  // Refreshes the view's performance data and shows it as a tree.
  void GetPerfData(TObject* Sender);
  // The performance data while the view is built.
  TNTPerformance* Performance() const { return FPerformance.get(); }
  // Makes the view's performance data in Part when it is built; tests put
  // a fixture of theirs there.
  std::function<TNTPerformance*(TViewHost& Host, TViewPart<TNTPerformance>& Part)> MakePerformance;

 private:
  // False when the loop stopped early (the view is being left, the
  // program closing).
  bool BuildPerfTree(TTreeView& Tree, const TNTPerfObjectList& Objects, TTreeNode* Parent, TFillPump& Pump);
  TViewHost* FHost = nullptr;
  TViewPart<TNTPerformance> FPerformance;
  TViewPart<TImageList> FImages;
};
