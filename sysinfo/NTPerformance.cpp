#include "sysinfo/NTPerformance.h"

#include <vector>

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Registry.h"

namespace {

std::string AnsiFromWide(std::u16string_view Text) {
  if (Text.empty()) return "";
  const auto* W = reinterpret_cast<const wchar_t*>(Text.data());
  const int Length = static_cast<int>(Text.size());
  const int Bytes = WideCharToMultiByte(CP_ACP, 0, W, Length, nullptr, 0, nullptr, nullptr);
  if (Bytes <= 0) return Latin1FromWide(Text);
  std::string S(static_cast<size_t>(Bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, W, Length, S.data(), Bytes, nullptr, nullptr);
  return S;
}

}  // namespace

TNTPerformance::TNTPerformance(TComponent* AOwner) : TComponent(AOwner) {
  CheckNT();
  LoadCounterNames();
  FSearchItems.OnChange = [this](TObject*) { Refresh(); };
}

TNTPerformance::~TNTPerformance() {
  *FAlive = false;
  FSearchItems.OnChange = nullptr;
}

void TNTPerformance::Loaded() { Refresh(); }

bool TNTPerformance::CheckNT() {
  OSVERSIONINFOA Info{};
  Info.dwOSVersionInfoSize = sizeof Info;
  FNT = GetVersionExA(&Info) && Info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  return FNT;
}

void TNTPerformance::LoadCounterNames() {
  CounterNames.Clear();
  if (!FNT) return;
  TRegistry Reg(KEY_READ);
  std::string Data;
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\009") ||
      !ReadRawValue(Reg, "Counter", MaxDataBytes, Data))
    return;
  ParseCounterNames(Data.data(), Data.size(), CounterNames);
}

std::string TNTPerformance::CounterNameOf(uint32_t Index) const { return ::CounterNameOf(CounterNames, Index); }

void TNTPerformance::SetSearchItems(const TStrings& Value) {
  {
    const TNotifyEvent Saved = FSearchItems.OnChange;
    FSearchItems.OnChange = nullptr;
    TScopeGuard Restore([&] { FSearchItems.OnChange = Saved; });
    FSearchItems.Assign(Value);
  }
  Refresh();
}

bool TNTPerformance::Pump(const std::shared_ptr<bool>& Alive) {
  // A copy: the handler may free this object, and with it the member.
  const std::function<void()> Handler = OnProcessMessages;
  if (Handler) Handler();
  return *Alive;
}

long TNTPerformance::QueryPerformanceData(const std::string& Query, uint8_t* Buffer, uint32_t& Size) {
  DWORD Type = 0, Bytes = Size;
  const LONG Result = RegQueryValueExA(HKEY_PERFORMANCE_DATA, Query.c_str(), nullptr, &Type, Buffer, &Bytes);
  Size = Bytes;
  return Result;
}

void TNTPerformance::Refresh() {
  Objects.Clear();
  if (!FNT) return;
  const std::shared_ptr<bool> Alive = FAlive;
  // Lines are copied first: a handler run by the pump may change them.
  std::vector<std::string> Items;
  for (int i = 0; i < FSearchItems.Count(); ++i) Items.push_back(FSearchItems[i]);
  std::string Query;
  for (const std::string& Item : Items) {
    if (!Pump(Alive)) return;
    Query += (Query.empty() ? "" : " ") + Item;
  }
  if (Items.empty()) Query = "Global";

  std::vector<uint8_t> Data;
  const long Result = QueryGrowingBuffer(
      [&](uint8_t* Buffer, uint32_t& Size) { return QueryPerformanceData(Query, Buffer, Size); }, Data,
      InitialDataBytes, MaxDataBytes);
  RegCloseKey(HKEY_PERFORMANCE_DATA);
  if (Result == ERROR_MORE_DATA)
    throw ENTPerformanceError(Format("The performance data need more than %d MB", int(MaxDataBytes >> 20)));
  if (Result != ERROR_SUCCESS) return;

  // Built apart and handed over whole: a handler run by the pump may
  // refresh or free this component meanwhile.
  TNTPerfObjectList Tree;
  const TCounterNameTable Names(CounterNames);
  if (!ParsePerfDataBlock(Data.data(), Data.size(), Names, Tree, [&] { return Pump(Alive); }, AnsiFromWide))
    return;
  Objects.Clear();
  Objects.Swap(Tree);
}
