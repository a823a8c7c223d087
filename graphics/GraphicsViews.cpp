#include "graphics/GraphicsViews.h"

#include "graphics/GraphicsViewerView.h"
#include "graphics/ScreenCaptureView.h"

#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

void TIconExtractorView::Build(TViewHost& Host) {
  TButton* fileButton = nullptr;
  TControl *folderButton = nullptr, *buttons = nullptr;
  TWinControl* listSide = nullptr;
  TViewBinder(Host, TViewId::IconExtractor)(fileButton, "IconsInFileBtn")(folderButton, "IconsInFolderBtn")(
      buttons, "GraphicLowerBtnPanel")(listSide, "Panel29");
  GraphicsSetUp(Host, {});
  fileButton->SetCaption("Show Icons in File");
  auto* images = FImages.Make(Host);
  images->SetWidth(32);
  images->SetHeight(32);
  auto* icons = Host.NewSlot<TSortListView>(TViewSlot::MainList, listSide);
  icons->SetAlign(TAlign::alClient);
  icons->SetViewStyle(TViewStyle::vsIcon);
  icons->SetLargeImages(images);
  icons->OnClick = Host.HandlerNamed<TNotifyEvent>("IconListClick");
  folderButton->Show();
  buttons->Show();
}

TListView* NewThumbnailList(TViewHost& Host, TViewPart<TListView>& Part, TWinControl* Parent, TImageList* Images) {
  auto* thumbs = Part.Make(Host);
  thumbs->SetAlign(TAlign::alClient);
  thumbs->SetOwnerData(true);
  thumbs->SetMultiSelect(true);
  thumbs->SetHideSelection(false);
  thumbs->SetViewStyle(TViewStyle::vsIcon);
  if (Images) thumbs->SetLargeImages(Images);
  thumbs->OnChange = Host.HandlerNamed<TLVChangeEvent>("lvThumbnailsChange");
  thumbs->OnData = Host.HandlerNamed<TLVOwnerDataEvent>("lvThumbnailsData");
  thumbs->SetParent(Parent);
  return thumbs;
}

void RegisterGraphicsViews(TViewRegistry& R) {
  R.Add(TViewId::IconExtractor, std::make_unique<TIconExtractorView>());
  R.Add(TViewId::GraphicsViewer, std::make_unique<TGraphicsViewerView>());
  R.Add(TViewId::ScreenCapture, std::make_unique<TScreenCaptureView>());
}
