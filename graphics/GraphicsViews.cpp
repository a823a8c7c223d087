#include "graphics/GraphicsViews.h"

#include "graphics/ScreenCaptureView.h"

#include "shell/ViewControls.h"
#include "shell/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

namespace {

void BuildIconExtractorView(TViewHost& Host) {
  GraphicsSetUp(Host, {});
  Host.Named<TButton>("IconsInFileBtn")->SetCaption("Show Icons in File");
  auto* images = Host.NewSlot<TImageList>(TViewSlot::ImageList);
  images->SetWidth(32);
  images->SetHeight(32);
  auto* icons = Host.NewSlot<TSortListView>(TViewSlot::MainList, Host.Named<TWinControl>("Panel29"));
  icons->SetAlign(TAlign::alClient);
  icons->SetViewStyle(TViewStyle::vsIcon);
  icons->SetLargeImages(images);
  icons->OnClick = Host.HandlerNamed<TNotifyEvent>("IconListClick");
  Host.Named<TControl>("IconsInFolderBtn")->Show();
  Host.Named<TControl>("GraphicLowerBtnPanel")->Show();
}

// The graphics viewer's and the screen capture's thumbnails; the capture's
// have no image list of their own.
void NewThumbnailList(TViewHost& Host, TImageList* Images) {
  auto* thumbs = Host.NewSlot<TListView>(TViewSlot::ThumbnailList);
  thumbs->SetAlign(TAlign::alClient);
  thumbs->SetOwnerData(true);
  thumbs->SetMultiSelect(true);
  thumbs->SetHideSelection(false);
  thumbs->SetViewStyle(TViewStyle::vsIcon);
  if (Images) thumbs->SetLargeImages(Images);
  thumbs->OnChange = Host.HandlerNamed<TLVChangeEvent>("lvThumbnailsChange");
  thumbs->OnData = Host.HandlerNamed<TLVOwnerDataEvent>("lvThumbnailsData");
  thumbs->SetParent(Host.Named<TWinControl>("Panel29"));
}

void BuildGraphicsViewerView(TViewHost& Host) {
  GraphicsSetUp(Host, {});
  Host.Named<TButton>("IconsInFileBtn")->SetCaption("List Graphics");
  auto* images = Host.NewSlot<TImageList>(TViewSlot::ImageList);
  images->SetWidth(64);
  images->SetHeight(64);
  NewThumbnailList(Host, images);
  Host.Named<TControl>("GraphicLowerBtnPanel")->Show();
  Host.Named<TControl>("IconsInFolderBtn")->Hide();
}

// The capture folder on the left, the capture's picture on the right.
void BuildScreenCaptureView(TViewHost& Host) {
  GraphicsSetUp(Host, {.FolderSide = false});
  NewThumbnailList(Host, nullptr);
}

}  // namespace

void RegisterGraphicsViews(TViewRegistry& R) {
  R.Add(TViewId::IconExtractor, std::make_unique<TCallbackView>(BuildIconExtractorView));
  R.Add(TViewId::GraphicsViewer, std::make_unique<TCallbackView>(BuildGraphicsViewerView));
  R.Add(TViewId::ScreenCapture, std::make_unique<TScreenCaptureView>(BuildScreenCaptureView));
}
