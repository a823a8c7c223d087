// Common controls: TListView (SysListView32), TTreeView (SysTreeView32),
// TPageControl with TTabSheet and TTabControl (SysTabControl32),
// TStatusBar, TProgressBar and TRichEdit, one header per family.
#pragma once

#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RichEdit.h"
#include "ui/StatusBar.h"
#include "ui/TreeView.h"
