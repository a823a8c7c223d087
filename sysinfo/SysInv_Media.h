// TMedia: the devices of the MEDIA class (which is the sound card, which the
// game port) and the wave, MIDI, auxiliary and mixer devices of winmm.
#pragma once

#include <cstdint>

#include "rtl/Object.h"
#include "rtl/StringList.h"

class TMedia : public TPersistent {
 public:
  PRBW_CLASS(TMedia)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  TStringList Devices;
  int32_t SoundCardIndex = -1;
  int32_t GamePortIndex = -1;
  TStringList WAVEOut;
  TStringList WAVEIn;
  TStringList MIDIOut;
  TStringList MIDIIn;
  TStringList AUX;
  TStringList Mixer;
};
