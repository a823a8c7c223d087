#include "sysinfo/BrelSystemInfo.h"

#include <iterator>
#include <system_error>

#include "rtl/Trace.h"

TBrelSystemInfo::TBrelSystemInfo(TComponent* AOwner)
    : TComponent(AOwner), FAbout("TBrelSystemInfo - system information engine 5.6") {}

TBrelSystemInfo::~TBrelSystemInfo() {
  *FAlive = false;
  // The areas it writes go with this object: it stops after its step.
  FEarlyStop = true;
  WaitForStartedRefresh();
}

bool TBrelSystemInfo::Pump(const std::shared_ptr<bool>& Alive) {
  // A copy: the handler may free this object, and with it the member.
  const std::function<void()> Handler = OnProcessMessages;
  if (Handler) Handler();
  return *Alive;
}

namespace {

// The steps of a gather, in order. Each name marks the step's end in a
// start-up trace. A gather ahead runs them on two threads (Lane), each
// lane in this order: the areas are apart, but the system disk is known
// only after the OS step.
struct TGatherStep {
  const char* Name;
  void (*Run)(TBrelSystemInfo&);
  int Lane;
};

const TGatherStep kGatherSteps[] = {
    {"gather: devices", [](TBrelSystemInfo& I) { I.Devices.GetInfo(); }, 0},
    {"gather: CPU", [](TBrelSystemInfo& I) { I.CPU.GetInfo(); }, 0},
    {"gather: memory", [](TBrelSystemInfo& I) { I.Memory.GetInfo(); }, 0},
    {"gather: OS", [](TBrelSystemInfo& I) { I.OS.GetInfo(); }, 0},
    {"gather: disk", [](TBrelSystemInfo& I) { I.Disk.GetInfo(); }, 0},
    // The Windows folder's drive ("C:").
    {"gather: system disk", [](TBrelSystemInfo& I) { I.Disk.SetDisk(I.OS.Folders.Values("Windows").substr(0, 2)); }, 0},
    {"gather: machine", [](TBrelSystemInfo& I) { I.Machine.GetInfo(); }, 0},
    {"gather: network", [](TBrelSystemInfo& I) { I.Network.GetInfo(); }, 1},
    {"gather: display", [](TBrelSystemInfo& I) { I.Display.GetInfo(); }, 1},
    {"gather: media", [](TBrelSystemInfo& I) { I.Media.GetInfo(); }, 1},
    {"gather: engines", [](TBrelSystemInfo& I) { I.Engines.GetInfo(); }, 1},
    {"gather: APM", [](TBrelSystemInfo& I) { I.APM.GetInfo(); }, 1},
    {"gather: DirectX", [](TBrelSystemInfo& I) { I.DirectX.GetInfo(); }, 1},
    {"gather: processes", [](TBrelSystemInfo& I) { I.Processes.GetInfo(); }, 1},
    {"gather: printers", [](TBrelSystemInfo& I) { I.Printers.GetInfo(); }, 1},
    {"gather: startup", [](TBrelSystemInfo& I) { I.Startup.GetInfo(); }, 1},
};
constexpr size_t kGatherStepCount = std::size(kGatherSteps);

}  // namespace

void TBrelSystemInfo::Refresh() {
  const std::shared_ptr<bool> Alive = FAlive;
  if (FEarlyPending) {
    if (!FinishEarlyGather(Alive)) return;
    // A box pumps, and a nested Refresh may come meanwhile: taken once.
    if (!std::exchange(FEarlyPending, false)) return;
    // Failures are shown as a gather in place shows them: in step order,
    // and none after a step that stopped the gather.
    const std::vector<TEarlyStep> Steps = std::exchange(FEarlySteps, {});
    for (const TEarlyStep& Step : Steps) {
      for (const auto& E : Step.Held) ShowGetInfoError(E.Text, E.Caption);
      if (Step.Failure) std::rethrow_exception(Step.Failure);
    }
    return;
  }
  for (const TGatherStep& Step : kGatherSteps) {
    if (!Pump(Alive)) return;
    Step.Run(*this);
    TracePoint(Step.Name);
  }
}

void TBrelSystemInfo::StartRefresh() {
  if (FEarlyPending) return;
  FEarlyDone.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!FEarlyDone) return;
  FEarlyPending = true;
  FEarlySteps.assign(kGatherStepCount, {});
  FEarlyLanesLeft = 2;
  auto Start = [this](int Lane) {
    return std::thread([this, Lane] {
      for (size_t i = 0; i < kGatherStepCount && !FEarlyStop; ++i) {
        if (kGatherSteps[i].Lane != Lane) continue;
        HoldGetInfoErrors(&FEarlySteps[i].Held);
        try {
          kGatherSteps[i].Run(*this);
        } catch (...) {
          FEarlySteps[i].Failure = std::current_exception();
          break;
        }
        TracePoint(kGatherSteps[i].Name);
      }
      HoldGetInfoErrors(nullptr);
      if (--FEarlyLanesLeft == 0) SetEvent(FEarlyDone.Get());
    });
  };
  try {
    FEarly[0] = Start(0);
    FEarly[1] = Start(1);
  } catch (const std::system_error&) {
    // No thread to be had: Refresh gathers in place.
    FEarlyStop = true;
    WaitForStartedRefresh();
    FEarlyStop = false;
    FEarlyPending = false;
  }
}

void TBrelSystemInfo::WaitForStartedRefresh() {
  for (std::thread& T : FEarly)
    if (T.joinable()) T.join();
}

bool TBrelSystemInfo::FinishEarlyGather(const std::shared_ptr<bool>& Alive) {
  const HANDLE Done = FEarlyDone.Get();
  // Pumps at least once, as a gather in place does before its first step.
  for (;;) {
    if (!Pump(Alive)) return false;
    if (!OnProcessMessages || WaitForSingleObject(Done, 0) != WAIT_TIMEOUT) break;
    // Until the gather ends or a message comes.
    MsgWaitForMultipleObjects(1, &Done, FALSE, INFINITE, QS_ALLINPUT);
  }
  WaitForStartedRefresh();
  return true;
}

void TBrelSystemInfo::RefreshVolatile() {
  Machine.GetUpTime();
  Memory.GetInfo();
  Processes.GetInfo();
}

void TBrelSystemInfo::WriteReport(TStringList& Report) {
  const std::shared_ptr<bool> Alive = FAlive;
  const std::function<void()> Steps[] = {
      [&] { Machine.WriteReport(Report); },
      [&] { OS.WriteReport(Report); },
      [&] { CPU.WriteReport(Report); },
      [&] { Memory.WriteReport(Report); },
      [&] { Display.WriteReport(Report); },
      [&] { APM.WriteReport(Report); },
      [&] { Media.WriteReport(Report); },
      [&] { Network.WriteReport(Report); },
      [&] { Devices.WriteReport(Report); },
      [&] { Engines.WriteReport(Report); },
      [&] { DirectX.WriteReport(Report); },
      [&] { Disk.WriteReport(Report); },
      [&] { Processes.WriteReport(Report); },
      [&] { Printers.WriteReport(Report); },
      [&] { Startup.WriteReport(Report); },
  };
  for (const auto& Step : Steps) {
    if (!Pump(Alive)) return;
    Step();
  }
  Pump(Alive);
}
