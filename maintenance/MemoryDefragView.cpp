#include "maintenance/MemoryDefragView.h"

#include "maintenance/MemDefragger.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "framework/Helpers.h"
#include "framework/ViewControls.h"
#include "ui/RichEdit.h"

void TMemoryDefragView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("DefragMemory", this, &TMemoryDefragView::DefragMemory);
}

void TMemoryDefragView::Build(TViewHost& Host) {
  NewRichEdit(Host, "GeneralPanel");
  Host.ShowGeneralButton(Host.ActionButton(), "&Start Defrag", "DefragMemory");
  auto* defragger = FDefragger.Make(Host);
  defragger->OnProgress = [&Host](TObject*, int Percent) {
    Application->ProcessMessages();
    Host.SetStatusText(3, "Defrag Progress: " + IntToStr(Percent) + "%");
  };
  defragger->OnStatus = [this](TObject*, const std::string& Text) {
    Application->ProcessMessages();
    AddLine(DateTimeText() + " " + Text);
  };
}

void TMemoryDefragView::AddLine(const std::string& Text) {
  if (auto* edit = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit)) edit->Lines().Add(Text);
}

void TMemoryDefragView::DefragMemory(TObject*) {
  TViewHost& h = *FHost;
  TMemDefragger* defragger = FDefragger.get();
  if (!defragger || h.IsBusy()) return;
  AddLine(DateTimeText() + " Starting Free Memory: " + IntToStr(defragger->FreeMemory() / 1024) + " KB");
  {
    TBusyFrame busy(h, "Memory Defragmentation - Do not use your system!");
    Application->ProcessMessages();
    defragger->DefragAll();
  }
  AddLine(DateTimeText() + " Ending Free Memory: " + IntToStr(defragger->FreeMemory() / 1024) + " KB");
}
