// The views of the graphics tools: icon extractor, graphics viewer and
// screen capture.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TImageList;
class TListView;
class TWinControl;

// The graphics viewer's and the screen capture's thumbnails: an owner-data
// icon list on Parent, with the pictures of Images when there are any.
TListView* NewThumbnailList(TViewHost& Host, TViewPart<TListView>& Part, TWinControl* Parent, TImageList* Images);

void RegisterGraphicsViews(TViewRegistry& Registry);
