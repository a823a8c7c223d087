// Navigation: every shortcut-bar button and View menu topic item opens its
// view through the view builder, with the busy and NT guards.
#include "app/Main.h"
#include "widgets/fthsbar/FthSBar.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

namespace {
const char* const NotAvailableText = "Not available in this version";
}

TFourthShortcutBarButton* TPRBWForm::ShortcutButton(int Group, int Button) const {
  if (Group < 0 || Group >= OutlookBar1->Panels().Count()) return nullptr;
  TFourthShortcutBarPanel* panel = OutlookBar1->Panels().Items(Group);
  if (Button < 0 || Button >= panel->Buttons().Count()) return nullptr;
  return panel->Buttons().Items(Button);
}

void TPRBWForm::OutlookButtonClick(TObject* Sender) {
  auto* button = dynamic_cast<TFourthShortcutBarButton*>(Sender);
  if (!button || !button->Panel()) return;
  Navigate(button->Panel()->Index(), button->Index());
}

void TPRBWForm::Navigate(int Group, int Button) {
  if (Busy) {
    ShowBusyMessage();
    return;
  }
  const TNavButton* entry = NavButton(Group, Button);
  if (!entry) return;
  if (entry->View != TViewId::None) {
    OpenView(entry->View);
    return;
  }
  // A button that opens no view of its own runs its subsystem's command,
  // which may build a view over the shown one.
  if (const TViewRegistry::TCommand* command = FViews.Command(entry->Command)) {
    if (CanLeaveShownView()) (*command)(*this);
  } else {
    SetStatusText(3, NotAvailableText);
  }
}

void TPRBWForm::OpenView(TViewId Id) {
  if (Busy) {
    ShowBusyMessage();
    return;
  }
  const TViewRow& row = ViewRow(Id);
  if (row.NTOnly && !IsNT()) {
    ShowMessageText("This option only available on NT/2000/XP");
    return;
  }
  // Clicked while a fill pumps messages: opened once that fill is done.
  if (DeferWhileFilling([this, Id] { OpenView(Id); })) return;
  TView* view = FViews.Find(Id);
  if (view && !view->CanOpen(*this)) return;
  if (!CanLeaveShownView()) return;

  BuildView(ViewNumber(Id));
  const bool ready = view && view->Ready();
  if (!row.BuilderFinishes) RunFill([&] {
      if (ready && !row.FillAfterPanel) FillView(*view, row);
      if (row.Panel[0]) BringPanelToFront(row.Panel);
      if (ready && row.FillAfterPanel) FillView(*view, row);
    });
  // Say so rather than show an empty view as if it were the data.
  if (!ready) SetStatusText(3, NotAvailableText);
}

void TPRBWForm::FillView(TView& View, const TViewRow& Row) {
  if (!Row.BusyCaption[0]) {
    View.Fill(*this);
    return;
  }
  TBusyFrame frame(*this, Row.BusyCaption);
  Application->ProcessMessages();
  View.Fill(*this);
}

void TPRBWForm::DoMenuButtonClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  const TNavMenuItem* m = NavMenuItem(static_cast<int>(item->Tag()));
  if (!m) return;
  if (m->Direct) {
    // The main monitor and the machine go straight to the builder, but a
    // running job keeps the view it writes into.
    if (Busy) {
      ShowBusyMessage();
      return;
    }
    if (!CanLeaveShownView()) return;
    BuildView(ViewNumber(m->View));
    if (!ViewReady(ViewNumber(m->View))) SetStatusText(3, NotAvailableText);
    return;
  }
  int group = 0, button = 0;
  if (FindNavButton(m->View, group, button)) Navigate(group, button);
}
