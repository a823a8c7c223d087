// View 41, ping and trace: a host by name or address, pinged with the
// settings' echo values or traced hop by hop, every result a line of the
// output box (shared with the port scanner on NetToolPanel). Each hop with
// a host is followed by its place when the settings name a location
// service ("Config" sLocationURL; empty: no look-up).
//
// Both buttons pump messages while they wait: a click on another view or
// the program closing stops the echoes after the current one, and the
// view is torn down only when the handler returns (TViewHost::RunFill).
#pragma once

#include <memory>
#include <string>

#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "rtl/StringList.h"

class TBrelPing;
class TControl;
class TEdit;
class THostLookup;
class TICMP;
class TIPv4Edit;
class TRichEdit;
class TSpinEdit;
class TTrace;

class TPingTraceView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // A running ping or trace stops after its current echo.
  bool CanLeave(TViewHost& Host) override;

  void PingBtnClick(TObject* Sender);
  void TraceBtnClick(TObject* Sender);
  void BrelPing1EchoReply(TObject* Sender, TICMP* Icmp, int32_t Error);
  void Trace1RecvData(TObject* Sender);
  void Trace1ResolveData(TObject* Sender) { Trace1RecvData(Sender); }

  // URLDownloadToFileA of URL into FileName; false on any failure.
  static bool DownloadURLToFile(const std::string& URL, const std::string& FileName);
  // The place in a location reply file; empty when the file is missing or
  // holds none.
  std::string ReadLocationReply(const std::string& FileName);
  // The place of Host from the location service; empty without a
  // service or when it knows none.
  std::string HostPlace(const std::string& Host);

  // Test access: the output box and the tool objects while the view is built.
  TRichEdit* Output() const;
  TTrace* Trace1() const { return FTrace.get(); }
  TBrelPing* BrelPing1() const { return FPing.get(); }
  bool Running() const { return FRunning; }

 private:
  // The host both buttons use: the IP field, else the name field's
  // address (or the name itself when it cannot be resolved); false, with
  // Missing shown, when both are empty. The IP field always holds an
  // address: its 0.0.0.0, which names no host, counts as empty.
  bool ChooseHost(const std::string& Missing, std::string& HostText);
  void Append(const std::string& Line);
  // Runs a button's job as a fill: teardown waits until it returns.
  void RunJob(const std::function<void()>& Job);

  TViewHost* FHost = nullptr;
  // PingPanel, shown while the view is built.
  TControl* FPingPanel = nullptr;
  TViewPart<TShownWhileBuilt> FShown;
  TEdit* FNameED = nullptr;
  TIPv4Edit* FIpED = nullptr;
  TSpinEdit* FTimeout = nullptr;
  TViewPart<TTrace> FTrace;
  TViewPart<THostLookup> FLookup;
  TViewPart<TBrelPing> FPing;
  // The location reply's lines, kept between look-ups.
  TStringList FLocationLines;
  std::string FLocationURL;
  bool FRunning = false;
};
