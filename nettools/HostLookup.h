// THostLookup: a host name turned into a dotted IPv4 address, at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"

// TheResult: whether the name was found; ErrorNumb: ResolveName's result.
using TAfterNetworkOperation = std::function<void(TObject* Sender, bool TheResult, int32_t ErrorNumb)>;

class THostLookup : public TComponent {
 public:
  explicit THostLookup(TComponent* AOwner) : TComponent(AOwner) {}
  PRBW_CLASS(THostLookup)

  // 0 with Address the host's first address ("a.b.c.d"); otherwise the
  // Winsock error less 10000 (host not found 11001 gives 1001) with
  // Address empty. Never raises for a network failure.
  int32_t ResolveName(const std::string& HostName, std::string& Address);

  // Writing one clears the other.
  const std::string& HostIPAddress() const { return FHostIPAddress; }
  void SetHostIPAddress(const std::string& Value) {
    FHostIPAddress = Value;
    FHostName.clear();
  }
  const std::string& HostName() const { return FHostName; }
  void SetHostName(const std::string& Value) {
    FHostName = Value;
    FHostIPAddress.clear();
  }
  std::string Request;

  TNotifyEvent BeforeResolvingName;
  TAfterNetworkOperation AfterResolvingName;
  // Kept for the component's users; no operation here fires them.
  TNotifyEvent BeforeConnect, BeforeSendInformation, BeforeReciveInformation;
  TAfterNetworkOperation AfterConnect, AfterSendInformation, AfterReciveInformation;

 private:
  std::string FHostIPAddress, FHostName;
};
