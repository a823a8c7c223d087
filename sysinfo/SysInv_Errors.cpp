#include "sysinfo/SysInv_Errors.h"

#include "rtl/win32.h"

namespace {

void DefaultSink(const std::string& Text, const std::string& Caption) {
  MessageBoxA(nullptr, Text.c_str(), Caption.c_str(), MB_OK | MB_ICONERROR);
}

TGetInfoErrorSink& Sink() {
  static TGetInfoErrorSink S = DefaultSink;
  return S;
}

}  // namespace

TGetInfoErrorSink SetGetInfoErrorSink(TGetInfoErrorSink NewSink) {
  TGetInfoErrorSink Old = std::move(Sink());
  Sink() = NewSink ? std::move(NewSink) : TGetInfoErrorSink(DefaultSink);
  return Old;
}

void ShowGetInfoError(const TObject& Sender, const char* Operation, const Exception& E) {
  Sink()(E.Message, std::string(Sender.ClassName()) + "." + Operation);
}
