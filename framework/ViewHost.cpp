#include "framework/ViewHost.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "rtl/Scope.h"
#include "rtl/win32.h"
#include "framework/GraphicPanel.h"
#include "framework/Helpers.h"
#include "framework/Progress.h"
#include "framework/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

#include <shellapi.h>

TViewHost::TViewHost() = default;

// What a view still holds stays with its owner, the application object.
TViewHost::~TViewHost() {
  for (TViewPartBase* part : FParts) part->Detach();
}

int TViewHost::ShowModalDialog(TForm& Dialog) { return Dialog.ShowModal(); }

void TViewHost::RunFill(const std::function<void()>& Fill) {
  std::exception_ptr error;
  ++FFillDepth;
  try {
    Fill();
  } catch (...) {
    error = std::current_exception();
  }
  --FFillDepth;
  // Each step may fill a view of its own; what that one defers runs at
  // its end.
  while (FFillDepth == 0 && !FDeferred.empty()) {
    std::vector<std::function<void()>> steps;
    steps.swap(FDeferred);
    for (const auto& step : steps) step();
  }
  if (error) std::rethrow_exception(error);
}

bool TViewHost::DeferWhileFilling(std::function<void()> Step) {
  if (FFillDepth == 0) return false;
  FDeferred.push_back(std::move(Step));
  return true;
}

void TViewHost::InstallViews(TViewRegistry& Views) {
  THandlerTable& handlers = HostForm().Handlers();
  TScopeGuard restore([&handlers, before = handlers.SetOwner("")] { handlers.SetOwner(before); });
  Views.Install(*this, [&handlers](const std::string& Owner) { handlers.SetOwner(Owner); });
}

bool TViewHost::BrowserShowsPages() {
  if (!HandlerNamed<std::function<void(const std::string&)>>("NavigateBrowser")) return false;
  auto shows = HandlerNamed<std::function<bool()>>("BrowserShowsPages");
  return !shows || shows();
}

bool TViewHost::Browse(const std::string& URL) {
  // A browser that shows every page blank would hide the page: the
  // system's browser opens it instead.
  if (BrowserShowsPages()) {
    HandlerNamed<std::function<void(const std::string&)>>("NavigateBrowser")(URL);
    return true;
  }
  const auto rc = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", URL.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return rc > 32;
}

void TViewHost::BringPanelToFront(const std::string& Name) {
  if (TWinControl* p = FindPanel(Name)) SetControlsZOrder({p}, true);
}

TSortListView* TViewHost::NewList(TViewSlot Which, const std::string& ParentName,
                                  std::initializer_list<TListColumnSpec> Columns, int Align) {
  TWinControl* parent = FindPanel(ParentName);
  if (!parent) throw EComponentError("The main form has no control " + ParentName);
  return SetUpList(NewSlot<TSortListView>(Which, parent), Columns, Align);
}

TSortListView* TViewHost::NewList(TViewPart<TSortListView>& Part, const std::string& ParentName,
                                  std::initializer_list<TListColumnSpec> Columns, int Align) {
  TWinControl* parent = FindPanel(ParentName);
  if (!parent) throw EComponentError("The main form has no control " + ParentName);
  return SetUpList(Part.Make(*this, parent), Columns, Align);
}

TSortListView* TViewHost::NewList(TViewSlot Which, TWinControl* Parent,
                                  std::initializer_list<TListColumnSpec> Columns, int Align) {
  if (!Parent) throw EComponentError("A list needs a panel to sit in");
  return SetUpList(NewSlot<TSortListView>(Which, Parent), Columns, Align);
}

TGraphicPanel& TViewHost::GraphicPanel() {
  if (!FGraphicPanel) FGraphicPanel = std::make_unique<TGraphicPanel>(*this);
  return *FGraphicPanel;
}

TSortListView* TViewHost::SetUpList(TSortListView* list, std::initializer_list<TListColumnSpec> Columns, int Align) {
  std::string captions[5];
  int32_t widths[5] = {};
  std::vector<TListColumnSpec> more;
  int i = 0;
  for (const TListColumnSpec& c : Columns) {
    if (i < 5) {
      captions[i] = c.Caption;
      widths[i] = c.Width;
    } else {
      more.push_back(c);
    }
    ++i;
  }
  SetupListColumns(list, Align, captions[0], captions[1], captions[2], captions[3], captions[4], widths[0], widths[1],
                   widths[2], widths[3], widths[4], false);
  for (const TListColumnSpec& c : more) {
    auto* column = static_cast<TListColumn*>(list->Columns().Add());
    column->SetCaption(c.Caption);
    column->SetWidth(c.Width);
  }
  return list;
}

TViewBinder::TViewBinder(TViewHost& Host, TViewId View) : FHost(Host), FOwner(ViewOwnerName(ViewNumber(View))) {}

void TViewBinder::Missing(const std::string& Name, const TComponent* Found) const {
  throw EComponentError(FOwner + " needs the main form's " + Name +
                        (Found ? std::string(", which is a ") + Found->ClassName() : std::string(", which is missing")));
}

void TViewPartBase::Adopt(TViewHost& Host, TObject* Object) {
  FHost = &Host;
  FObject = Object;
  Host.FParts.push_back(this);
}

void TViewPartBase::Drop() {
  TObject* object = FObject;
  FObject = nullptr;
  FHost = nullptr;
  Forget();
  if (auto* component = dynamic_cast<TComponent*>(object)) component->Free();
  else delete object;
}

void TViewPartBase::Detach() {
  FObject = nullptr;
  FHost = nullptr;
  Forget();
}

void TViewPartBase::Reset() {
  if (!FObject) return;
  auto& parts = FHost->FParts;
  parts.erase(std::remove(parts.begin(), parts.end(), this), parts.end());
  Drop();
}

void TViewHost::TearDownSlots() {
  while (!FParts.empty()) {
    TViewPartBase* part = FParts.back();
    FParts.pop_back();
    part->Drop();
  }
}

TButton* TViewHost::ActionButton() {
  TButton* button = nullptr;
  TViewBinder(*this, "the general buttons")(button, "GeneralActionBtn");
  return button;
}

TButton* TViewHost::SecondButton() {
  TButton* button = nullptr;
  TViewBinder(*this, "the general buttons")(button, "GeneralBtn2");
  return button;
}

void TViewHost::ShowGeneralButton(TButton* Button, const std::string& Caption, const std::string& Handler) {
  const TNotifyEvent handler = HandlerNamed<TNotifyEvent>(Handler);
  if (!handler) return;
  if (!Caption.empty()) Button->SetCaption(Caption);
  Button->OnClick = handler;
  Button->Show();
  if (Button == FindNamed<TButton>("GeneralActionBtn") || Button == FindNamed<TButton>("GeneralBtn2"))
    if (TWinControl* lower = FindPanel("GeneralLowerPanel")) lower->Show();
}

void TViewHost::SetupListColumns(TSortListView* List, int Align, const std::string& Caption1,
                                 const std::string& Caption2, const std::string& Caption3,
                                 const std::string& Caption4, const std::string& Caption5, int32_t Width1,
                                 int32_t Width2, int32_t Width3, int32_t Width4, int32_t Width5, bool NoReportStyle) {
  List->SetAutoSort(true);
  switch (Align) {
    case 0: List->SetAlign(TAlign::alClient); break;
    case 1: List->SetAlign(TAlign::alLeft); break;
    case 2: List->SetAlign(TAlign::alBottom); break;
    default: break;
  }
  if (!NoReportStyle) List->SetViewStyle(TViewStyle::vsReport);
  // Lists show data: whole rows selected, captions not editable in place.
  List->SetReadOnly(true);
  List->SetRowSelect(true);
  const std::string* captions[] = {&Caption1, &Caption2, &Caption3, &Caption4, &Caption5};
  const int32_t widths[] = {Width1, Width2, Width3, Width4, Width5};
  for (int i = 0; i < 5; ++i) {
    if (widths[i] == 0) continue;
    auto* column = static_cast<TListColumn*>(List->Columns().Add());
    column->SetCaption(*captions[i]);
    column->SetWidth(widths[i]);
  }
}

void TViewHost::SetupRichEdit() {
  auto* edit = SlotAs<TRichEdit>(TViewSlot::RichEdit);
  if (!edit) return;
  edit->SetAlign(TAlign::alClient);
  edit->SetPlainText(true);
  edit->SetWordWrap(false);
  edit->SetScrollBars(TScrollStyle::ssBoth);
  edit->SetHideScrollBars(false);
}

// ---- TFillPump ----

bool TFillPump::Next() {
  if (FStop) return false;
  const uint32_t now = GetTickCount();
  if (!FPumped || now - FLast >= PumpIntervalMs) {
    FPumped = true;
    FLast = now;
    if (AbortRequested()) FStop = true;
  }
  if (FFillsView && FHost.LeavingView()) FStop = true;
  return !FStop;
}

// ---- TBusyFrame ----

TBusyFrame::TBusyFrame(TViewHost& Host, const std::string& Title) : FHost(Host) {
  FHost.SetBusy(true);
  TFailGuard undo([this] { FHost.SetBusy(false); });
  ProgressForm->Cancelled = false;
  FHost.SetProgressTitle(Title);
  if (!ProgressForm->Visible()) ProgressForm->Show();
}

TBusyFrame::~TBusyFrame() {
  FHost.SetBusy(false);
  try {
    if (ProgressForm) ProgressForm->Hide();
  } catch (...) {
    // A window that cannot be hidden must not hide the job's own error.
  }
}
