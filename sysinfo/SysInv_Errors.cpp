#include "sysinfo/SysInv_Errors.h"

namespace {

TGetInfoErrorSink& Sink() {
  static TGetInfoErrorSink S;
  return S;
}

}  // namespace

TGetInfoErrorSink SetGetInfoErrorSink(TGetInfoErrorSink NewSink) {
  TGetInfoErrorSink Old = std::move(Sink());
  Sink() = std::move(NewSink);
  return Old;
}

void ShowGetInfoError(const TObject& Sender, const char* Operation, const Exception& E) {
  // A copy: the sink may replace itself while it runs.
  const TGetInfoErrorSink S = Sink();
  if (S) S(E.Message, std::string(Sender.ClassName()) + "." + Operation);
}
