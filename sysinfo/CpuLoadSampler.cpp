#include "sysinfo/CpuLoadSampler.h"

#include <cstring>

#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

using TZwQuerySystemInformation = LONG(WINAPI*)(ULONG InformationClass, PVOID Buffer, ULONG Length,
                                                PULONG ReturnLength);

constexpr ULONG kSystemProcessorPerformanceInformation = 8;
constexpr LONG kStatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);
// Far more processors than any system of this kind has; the size query
// stops there instead of growing the buffer for ever.
constexpr size_t kMaxProcessorRecords = 1024;

// One record per processor as the kernel lays it out.
struct TProcessorPerformance {
  LARGE_INTEGER IdleTime;
  LARGE_INTEGER KernelTime;
  LARGE_INTEGER UserTime;
  LARGE_INTEGER DpcTime;
  LARGE_INTEGER InterruptTime;
  ULONG InterruptCount;
};

// Looked up once per program.
TZwQuerySystemInformation ZwQuerySystemInformation() {
  static TZwQuerySystemInformation fn = [] {
    HMODULE ntdll = GetModuleHandleA("NTDLL.DLL");
    return ntdll ? reinterpret_cast<TZwQuerySystemInformation>(
                       reinterpret_cast<void*>(GetProcAddress(ntdll, "ZwQuerySystemInformation")))
                 : nullptr;
  }();
  return fn;
}

constexpr const char* kStartStat = "PerfStats\\StartStat";
constexpr const char* kStatData = "PerfStats\\StatData";
constexpr const char* kStopStat = "PerfStats\\StopStat";
constexpr const char* kCpuUsage = "KERNEL\\CPUUsage";

// Reading the value in full is what starts or stops the statistic.
void ReadWholeValue(HKEY Key) {
  DWORD size = 0;
  if (RegQueryValueExA(Key, kCpuUsage, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return;
  std::vector<BYTE> data(size ? size : 1);
  RegQueryValueExA(Key, kCpuUsage, nullptr, nullptr, data.data(), &size);
}

}  // namespace

const TPropertyTable& TCpuLoadSampler::ClassProperties() {
  static const TPropertyTableOf<TCpuLoadSampler> t("TCpuLoadSampler", &TComponent::ClassProperties(), [](auto& p) {
    p.Boolean("Active", [](TCpuLoadSampler& s) { return s.Active(); },
              [](TCpuLoadSampler& s, bool v) { s.SetActive(v); });
    p.Integer("Interval", [](TCpuLoadSampler& s) { return s.Interval(); },
              [](TCpuLoadSampler& s, uint32_t v) { s.SetInterval(v); });
    p.Event("OnInterval", &TCpuLoadSampler::OnInterval);
  });
  return t;
}

TCpuLoadSampler::TCpuLoadSampler(TComponent* AOwner, TCpuLoadPath Path) : TComponent(AOwner) {
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(1000);
  // The platform id, not the version table: an NT version the table does
  // not know is still NT, and HKEY_DYN_DATA exists only on Windows 9x.
  if (Path == TCpuLoadPath::Auto) Path = IsWin9xPlatform() ? TCpuLoadPath::Win9x : TCpuLoadPath::NT;
  FPath = Path;
  FStarted = FPath == TCpuLoadPath::Win9x ? Start9x() : StartNT();
  if (FStarted) FTimer->SetOnTimer([this](TObject*) { TimerTick(); });
}

TCpuLoadSampler::~TCpuLoadSampler() {
  // The timer is owned and freed with the other components; stop it first
  // so no tick reaches a half-destroyed sampler.
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(nullptr);
  if (FStarted && FPath == TCpuLoadPath::Win9x) Stop9x();
}

bool TCpuLoadSampler::Active() const { return FTimer->Enabled(); }

void TCpuLoadSampler::SetActive(bool Value) {
  const bool on = Value && FStarted;
  if (on && !FTimer->Enabled() && FPath == TCpuLoadPath::NT) {
    TCpuTimes now;
    if (ReadTimesNT(now)) FPrevious = FLatest = now;
  }
  FTimer->SetEnabled(on);
}

uint32_t TCpuLoadSampler::Interval() const { return FTimer->Interval(); }

void TCpuLoadSampler::SetInterval(uint32_t Value) { FTimer->SetInterval(Value); }

bool TCpuLoadSampler::TimerTick() {
  if (!FStarted) return false;
  uint32_t value;
  if (FPath == TCpuLoadPath::Win9x) {
    if (!Read9x(value)) return false;
    if (value > 100) value = 100;
  } else {
    TCpuTimes now;
    if (!ReadTimesNT(now)) return false;
    FPrevious = FLatest;
    FLatest = now;
    value = CpuLoadPercent(FPrevious, FLatest, Interval());
  }
  FireEvent(OnInterval, this, value);
  return true;
}

// ---- NT family ---------------------------------------------------------------

bool TCpuLoadSampler::StartNT() {
  TZwQuerySystemInformation query = ZwQuerySystemInformation();
  if (!query) return false;
  LONG status = kStatusInfoLengthMismatch;
  for (size_t n = 1; n <= kMaxProcessorRecords && status == kStatusInfoLengthMismatch; ++n) {
    FBuffer.assign(n * sizeof(TProcessorPerformance), 0);
    status = query(kSystemProcessorPerformanceInformation, FBuffer.data(), static_cast<ULONG>(FBuffer.size()),
                   nullptr);
  }
  if (status != 0) {
    FBuffer.clear();
    return false;
  }
  // The seed: the first sample measures from here, not from system start.
  TCpuTimes now;
  if (!ReadTimesNT(now)) return false;
  FPrevious = FLatest = now;
  return true;
}

bool TCpuLoadSampler::ReadTimesNT(TCpuTimes& Times) {
  TZwQuerySystemInformation query = ZwQuerySystemInformation();
  if (!query || FBuffer.size() < sizeof(TProcessorPerformance)) return false;
  if (query(kSystemProcessorPerformanceInformation, FBuffer.data(), static_cast<ULONG>(FBuffer.size()), nullptr) != 0)
    return false;
  TProcessorPerformance first;
  std::memcpy(&first, FBuffer.data(), sizeof first);
  Times.Idle = first.IdleTime.QuadPart;
  Times.Total = first.KernelTime.QuadPart + first.UserTime.QuadPart;
  return true;
}

// ---- Windows 9x --------------------------------------------------------------

bool TCpuLoadSampler::Start9x() {
  auto reg = std::make_unique<TRegistry>(KEY_READ);
  reg->SetRootKey(HKEY_DYN_DATA);
  // A statistics root that does not open leaves the sampler off; it must
  // not keep the program from starting.
  if (!reg->OpenKey(kStartStat, false)) return false;
  ReadWholeValue(reg->CurrentKey());
  reg->CloseKey();
  if (!reg->OpenKey(kStatData, false)) return false;
  if (!SameText(reg->CurrentPath(), kStatData)) return false;
  FStats = std::move(reg);
  return true;
}

bool TCpuLoadSampler::Read9x(uint32_t& Value) {
  if (!FStats || !FStats->CurrentKey()) return false;
  BYTE data[4] = {};
  DWORD size = sizeof data;
  if (RegQueryValueExA(FStats->CurrentKey(), kCpuUsage, nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
      size < sizeof data)
    return false;
  std::memcpy(&Value, data, sizeof Value);
  return true;
}

void TCpuLoadSampler::Stop9x() {
  if (!FStats) return;
  FStats->CloseKey();
  if (FStats->OpenKey(kStopStat, false)) {
    ReadWholeValue(FStats->CurrentKey());
    FStats->CloseKey();
  }
  FStats.reset();
}
