// The graphics viewer (view 45): a folder's pictures as thumbnails made by
// the thumbnail thread, the chosen one shown on the picture side, and the
// tool buttons that turn, flip, invert, reduce, copy, print and save it.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "graphics/BrowserThread.h"
#include "graphics/PictureViewer.h"

class TDriveComboBox;
class TGraphic;
class TIconExtractorView;
class TImage;
class TListItem;
class TListView;
class TShellTreeView;
class TSpeedButton;
enum class TItemChange;

class TGraphicsViewerView : public TView {
 public:
  TGraphicsViewerView();
  ~TGraphicsViewerView() override;
  // Starts the thumbnail thread (it lives as long as the view registry)
  // and adds the handlers.
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // While the view is built.
  TListView* Thumbnails() const { return FThumbnails.get(); }
  TImageList* Images() const { return FThumbnails ? FThread->GetImageList() : nullptr; }
  TShellTreeView* Tree() const { return FTree.get(); }
  TSpeedButton* Button(int Number) const { return FButtons[static_cast<size_t>(Number - 1)].get(); }
  // While a thumbnail list is shown (this view's or another's).
  TPictureViewer* Viewer() const { return ShownList() ? FViewer.get() : nullptr; }
  // The main form's one thumbnail thread, shared by the graphics panel.
  TBrowserThread& Thread() const { return *FThread; }

  // Another view of the graphics panel shows the thread's thumbnails in
  // its own list (the one List gives while that view is built): selecting
  // one loads it onto the picture side, as here.
  void ShareThumbnails(std::function<TListView*()> List);
  // That view was built: the picture side is its own now.
  void AttachPictureSide();
  // The icon extractor, whose icon on show the copy and save buttons take
  // while it is shown.
  void ShareIconExtractor(const TIconExtractorView& Extractor) { FExtractor = &Extractor; }

  // Handlers, bound by name.
  void lvThumbnailsData(TObject* Sender, TListItem* Item);
  void lvThumbnailsChange(TObject* Sender, TListItem* Item, TItemChange Change);
  void ThumbnailListChanged(TObject* Sender);
  void OpenIconFileClick(TObject* Sender);
  void DriveComboBox4Change(TObject* Sender);
  void actImageRotateClockwise90Execute(TObject* Sender);
  void actImageRotateAntiClockwiseExecute(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton10Click(TObject* Sender);
  void SpeedButton11Click(TObject* Sender);
  // Loads File as if its thumbnail had been chosen (the selection's path):
  // the status line names it, with the codec's warnings when it gave any.
  void LoadPictureFile(const std::string& File);
  void SaveImageAs(const std::string& File);
  void ClearThumbnailSelection();

 private:
  TImage* Image() const;
  // View 44 shares the copy and save buttons: its icon on show, if any.
  bool ExtractorShown() const;
  TGraphic* ExtractorPicture() const;
  // Writes the extractor's icon on show as File's extension says: an icon
  // or cursor with its mask, another picture format, else the bitmap shown.
  void SaveExtractorIcon(TGraphic& Shown, const std::string& File);
  TListView* ShownList() const;
  // A picture is shown; else the user is told "No image selected..".
  bool PictureShownOrSay();
  void ShowPicture();
  void Reduce(int Code);
  TViewHost* FHost = nullptr;
  std::function<TListView*()> FOtherList;
  const TIconExtractorView* FExtractor = nullptr;
  std::unique_ptr<TBrowserThread> FThread;
  std::unique_ptr<TPictureViewer> FViewer;
  TViewPart<TListView> FThumbnails;
  TViewPart<TShellTreeView> FTree;
  TViewPart<TDriveComboBox> FDrives;
  std::array<TViewPart<TSpeedButton>, 11> FButtons;
};
