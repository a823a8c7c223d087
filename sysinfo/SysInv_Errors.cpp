#include "sysinfo/SysInv_Errors.h"

namespace {

TGetInfoErrorSink& Sink() {
  static TGetInfoErrorSink S;
  return S;
}

thread_local std::vector<THeldGetInfoError>* HeldHere = nullptr;

}  // namespace

TGetInfoErrorSink SetGetInfoErrorSink(TGetInfoErrorSink NewSink) {
  TGetInfoErrorSink Old = std::move(Sink());
  Sink() = std::move(NewSink);
  return Old;
}

void HoldGetInfoErrors(std::vector<THeldGetInfoError>* Held) { HeldHere = Held; }

void ShowGetInfoError(const std::string& Text, const std::string& Caption) {
  if (HeldHere) {
    HeldHere->push_back({Text, Caption});
    return;
  }
  // A copy: the sink may replace itself while it runs.
  const TGetInfoErrorSink S = Sink();
  if (S) S(Text, Caption);
}

void ShowGetInfoError(const TObject& Sender, const char* Operation, const Exception& E) {
  ShowGetInfoError(E.Message, std::string(Sender.ClassName()) + "." + Operation);
}
