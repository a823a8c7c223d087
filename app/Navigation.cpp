// Navigation: every shortcut-bar button and View menu topic item opens its
// view through the view builder, with the busy and NT guards.
#include "app/Main.h"
#include "shell/FthSBar.h"
#include "shell/Progress.h"
#include "shell/TopicViews.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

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
  if (Group == NTOnlyGroup && !IsNT) {
    ShowMessageText("This option only available on NT/2000/XP");
    return;
  }
  const TNavButton* entry = NavButton(Group, Button);
  if (!entry) return;
  if (entry->Step == TNavStep::NetworkTrace && !NetMonitorAvailable) return;

  if (entry->ViewId != NoView) BuildView(entry->ViewId);
  const bool ready = entry->Step == TNavStep::None || StepReady(entry->Step);
  auto step = [&] {
    if (entry->Step == TNavStep::None || !ready) return;
    if (entry->BusyCaption[0]) {
      TBusyFrame frame(*this, entry->BusyCaption);
      Application->ProcessMessages();
      RunStep(entry->Step);
    } else {
      RunStep(entry->Step);
    }
  };
  if (!entry->StepAfterPanel) step();
  if (entry->Panel[0]) BringPanelToFront(entry->Panel);
  if (entry->StepAfterPanel) step();
  // Say so rather than show an empty view as if it were the data.
  if (!ready || !ViewReady(entry->ViewId)) SetStatusText(3, "Not available in this version");
}

void TPRBWForm::DoMenuButtonClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  const TNavMenuItem* m = NavMenuItem(static_cast<int>(item->Tag()));
  if (!m) return;
  if (m->Group < 0) {
    // The main monitor and the machine go straight to the builder, but a
    // running job keeps the view it writes into.
    if (Busy) {
      ShowBusyMessage();
      return;
    }
    BuildView(m->Tag == 0 ? 58 : 0);
    if (m->Tag == 1 && !ViewReady(0)) SetStatusText(3, "Not available in this version");
    return;
  }
  Navigate(m->Group, m->Button);
}

namespace {

// The topic view a fill step fills; -1 for the steps of the tools.
int TopicViewOf(TNavStep Step) {
  switch (Step) {
    case TNavStep::Machine: return 0;
    case TNavStep::OperatingSystem: return 1;
    case TNavStep::CPU: return 2;
    case TNavStep::Memory: return 3;
    case TNavStep::Display: return 4;
    case TNavStep::Power: return 5;
    case TNavStep::Media: return 6;
    case TNavStep::NetworkInfo: return 7;
    case TNavStep::Devices: return 8;
    case TNavStep::Printers: return 9;
    case TNavStep::Database: return 10;
    case TNavStep::DriveData: return 11;
    case TNavStep::DateTime: return 12;
    case TNavStep::Processes: return 13;
    case TNavStep::Startup: return 14;
    case TNavStep::DirectX: return 29;
    default: return -1;
  }
}

}  // namespace

// The fills and tools of the views come with the Parts that specify them;
// a step is ready once its Part is in the program.
bool TPRBWForm::StepReady(TNavStep Step) const {
  const int view = TopicViewOf(Step);
  return view >= 0 && FTopics && TTopicViews::HasFill(view);
}

void TPRBWForm::RunStep(TNavStep Step) {
  const int view = TopicViewOf(Step);
  if (view < 0 || !FTopics) return;
  // The display view is filled once a run.
  if (Step == TNavStep::Display && FTopics->Filled(view)) return;
  FTopics->Fill(view);
}
