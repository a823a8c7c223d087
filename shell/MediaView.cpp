#include "shell/MediaView.h"

#include "framework/PanelLoader.h"
#include "rtl/Scope.h"
#include "shell/MediaView_frm.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"
#include "widgets/sortlist/SortListView.h"

void TMediaView::Install(TViewHost& Host) { LoadViewPanel(Host, MediaViewFrm, "MediaView.frm"); }

void TMediaView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "Panel5", {{"Media Devices", 400}});
  Host.NewList(FDrivers, "Panel18", {{"Driver", 200}, {"Device", 200}});
}

void TMediaView::Fill(TViewHost& Host) {
  const TMedia& media = Host.Engine().Media;
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TFitColumnsScope fit(list);
    TUpdateScope update(*list);
    list->Clear();
    for (int i = 0; i < media.Devices.Count(); ++i) {
      int image = i == media.GamePortIndex ? imgGamePort : i == media.SoundCardIndex ? imgCard : imgMedia;
      AddItem(list, media.Devices[i], image);
    }
  }
  if (TListView* list = FDrivers.get()) {
    TFitColumnsScope fit(list);
    TUpdateScope update(*list);
    list->Clear();
    const struct {
      const TStringList& Lines;
      const char* Kind;
      int Image;
    } kinds[] = {{media.WAVEIn, "Wave In", imgWave},   {media.WAVEOut, "Wave Out", imgWave},
                 {media.MIDIIn, "MIDI In", imgMIDI},   {media.MIDIOut, "MIDI Out", imgMIDI},
                 {media.AUX, "AUX", imgAux},           {media.Mixer, "Mixer", imgMixer}};
    for (const auto& k : kinds)
      for (int i = 0; i < k.Lines.Count(); ++i) AddItem(list, k.Lines[i], k.Image)->SubItems().Add(k.Kind);
  }
}
