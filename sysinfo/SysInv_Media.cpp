#include "sysinfo/SysInv_Media.h"

#include "rtl/win32.h"

#include <mmsystem.h>

#include "rtl/Strings.h"
#include "sysinfo/SysInv_Devices.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

// One line per device of a kind whose capabilities call succeeds, each
// distinct text once.
template <class TCaps, class TGetCaps>
void ListDevices(UINT Count, TGetCaps GetCaps, TStringList& List) {
  List.Clear();
  for (UINT i = 0; i < Count; ++i) {
    TCaps Caps{};
    if (GetCaps(i, &Caps, sizeof Caps) != MMSYSERR_NOERROR) continue;
    const std::string Text =
        MediaDeviceText(TextToFirstNul(Caps.szPname, sizeof Caps.szPname), Caps.vDriverVersion);
    if (List.IndexOf(Text) < 0) List.Add(Text);
  }
}

}  // namespace

void TMedia::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    std::string ClassKey;
    ReadClassValues(DeviceClassKey(), "MEDIA", "DriverDesc", ClassKey, Devices);

    SoundCardIndex = -1;
    GamePortIndex = -1;
    {
      TDevices DeviceTree;
      DeviceTree.GetInfo();
      for (int i = 0; i < DeviceTree.DeviceCount; ++i) {
        TDevice D;
        DeviceTree.GetDevice(i, D);
        if (D.DeviceKind != DeviceKindMedia) continue;
        const std::string Name = D.FriendlyName.empty() ? D.Description : D.FriendlyName;
        const int Index = Devices.IndexOf(Name);
        if (Index < 0) continue;
        if (Pos("GAME", UpperCase(Name)) > 0)
          GamePortIndex = Index;
        else if (!D.Location.empty() && SoundCardIndex == -1)
          SoundCardIndex = Index;
      }
    }

    ListDevices<WAVEOUTCAPSA>(waveOutGetNumDevs(),
                              [](UINT i, WAVEOUTCAPSA* C, UINT n) { return waveOutGetDevCapsA(i, C, n); },
                              WAVEOut);
    ListDevices<WAVEINCAPSA>(waveInGetNumDevs(),
                             [](UINT i, WAVEINCAPSA* C, UINT n) { return waveInGetDevCapsA(i, C, n); },
                             WAVEIn);
    ListDevices<MIDIOUTCAPSA>(midiOutGetNumDevs(),
                              [](UINT i, MIDIOUTCAPSA* C, UINT n) { return midiOutGetDevCapsA(i, C, n); },
                              MIDIOut);
    ListDevices<MIDIINCAPSA>(midiInGetNumDevs(),
                             [](UINT i, MIDIINCAPSA* C, UINT n) { return midiInGetDevCapsA(i, C, n); },
                             MIDIIn);
    ListDevices<AUXCAPSA>(auxGetNumDevs(),
                          [](UINT i, AUXCAPSA* C, UINT n) { return auxGetDevCapsA(i, C, n); }, AUX);
    ListDevices<MIXERCAPSA>(mixerGetNumDevs(),
                            [](UINT i, MIXERCAPSA* C, UINT n) { return mixerGetDevCapsA(i, C, n); },
                            Mixer);
  });
}

void TMedia::WriteReport(TStringList& Report) const {
  Report.Add("[Media]");
  WriteList(Devices, "Count", "Device", Report);
  Report.Add("[Sound]");
  WriteList(WAVEIn, "WaveInCount", "WaveIn", Report);
  WriteList(WAVEOut, "WaveOutCount", "WaveOut", Report);
  WriteList(MIDIIn, "MIDIInCount", "MIDIIn", Report);
  WriteList(MIDIOut, "MIDIOutCount", "MIDIOut", Report);
  WriteList(AUX, "AUXCount", "AUX", Report);
  WriteList(Mixer, "MixerCount", "Mixer", Report);
}
