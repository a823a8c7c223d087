#include "sysinfo/NTServices.h"

#include <algorithm>


namespace {

class TServiceManager {
 public:
  explicit TServiceManager(SC_HANDLE Handle) : FHandle(Handle) {}
  ~TServiceManager() {
    if (FHandle) CloseServiceHandle(FHandle);
  }
  TServiceManager(const TServiceManager&) = delete;
  TServiceManager& operator=(const TServiceManager&) = delete;
  SC_HANDLE Get() const { return FHandle; }

 private:
  SC_HANDLE FHandle;
};

// Beyond this the manager's answers are not believed.
constexpr size_t kMaxBufferBytes = 64u << 20;

}  // namespace

bool EnumServiceRecords(SC_HANDLE Manager, uint32_t TypeMask, uint32_t StateMask,
                        std::vector<TServiceRecord>& Records, TEnumServicesStatus Enum, size_t FirstBufferBytes) {
  Records.clear();
  size_t Bytes = std::max(FirstBufferBytes, sizeof(ENUM_SERVICE_STATUSA));
  while (Bytes <= kMaxBufferBytes) {
    std::vector<ENUM_SERVICE_STATUSA> Buffer((Bytes + sizeof(ENUM_SERVICE_STATUSA) - 1) / sizeof(ENUM_SERVICE_STATUSA));
    const DWORD BufferBytes = static_cast<DWORD>(Buffer.size() * sizeof(ENUM_SERVICE_STATUSA));
    DWORD Resume = 0, Needed = 0;
    for (;;) {
      DWORD Returned = 0;
      Needed = 0;
      const BOOL Ok = Enum(Manager, TypeMask, StateMask, Buffer.data(), BufferBytes, &Needed, &Returned, &Resume);
      const DWORD Error = Ok ? ERROR_SUCCESS : GetLastError();
      if (!Ok && Error != ERROR_MORE_DATA) {
        Records.clear();
        return false;
      }
      // Records that came with ERROR_MORE_DATA count only when there is a
      // resume point to go on from; some managers fill none then.
      const bool Paged = !Ok && Resume != 0 && Returned > 0;
      if (Ok || Paged) {
        Returned = std::min<DWORD>(Returned, static_cast<DWORD>(Buffer.size()));
        for (DWORD i = 0; i < Returned; ++i) {
          const ENUM_SERVICE_STATUSA& S = Buffer[i];
          Records.push_back({S.lpServiceName ? S.lpServiceName : "", S.lpDisplayName ? S.lpDisplayName : "",
                             S.ServiceStatus.dwServiceType, S.ServiceStatus.dwCurrentState});
        }
      }
      if (Ok) return true;
      if (!Paged) break;
    }
    // No way to page: start over with room for everything.
    Records.clear();
    Bytes = std::max<size_t>(Bytes * 2, Bytes + Needed);
  }
  return false;
}

bool ListServices(const std::string& Machine, uint32_t TypeMask, uint32_t StateMask,
                  std::vector<TServiceRecord>& Records) {
  // Listing needs only these rights, so a user without administrator
  // rights sees the services too.
  const TServiceManager Manager(OpenSCManagerA(Machine.empty() ? nullptr : Machine.c_str(), nullptr,
                                               SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE));
  if (!Manager.Get()) return false;
  std::vector<TServiceRecord> Found;
  EnumServiceRecords(Manager.Get(), TypeMask, StateMask, Found);
  Records = std::move(Found);
  return true;
}
