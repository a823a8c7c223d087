// The views of the graphics tools: icon extractor, graphics viewer and
// screen capture. Their tools come later; until then each view has its
// controls and navigation says it is not available.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TImageList;
class TListView;
class TWinControl;

// The icons of a file (view 44), large, in the main list on Panel29.
class TIconExtractorView : public TView {
 public:
  void Build(TViewHost& Host) override;
  // The icons' pictures while the view is built.
  TImageList* Images() const { return FImages.get(); }

 private:
  TViewPart<TImageList> FImages;
};

// The graphics viewer's and the screen capture's thumbnails: an owner-data
// icon list on Parent, with the pictures of Images when there are any.
TListView* NewThumbnailList(TViewHost& Host, TViewPart<TListView>& Part, TWinControl* Parent, TImageList* Images);

void RegisterGraphicsViews(TViewRegistry& Registry);

#include "graphics/GraphicsViewerView.h"
