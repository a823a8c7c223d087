#include "graphics/GraphicsViews.h"

#include "graphics/IconExtractorView.h"
#include "graphics/GraphicsViewerView.h"
#include "graphics/ScreenCaptureView.h"

#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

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
  auto extractor = std::make_unique<TIconExtractorView>();
  auto viewer = std::make_unique<TGraphicsViewerView>();
  viewer->ShareIconExtractor(*extractor);
  R.Add(TViewId::IconExtractor, std::move(extractor));
  auto capture = std::make_unique<TScreenCaptureView>(*viewer);
  R.Add(TViewId::GraphicsViewer, std::move(viewer));
  R.Add(TViewId::ScreenCapture, std::move(capture));
}
