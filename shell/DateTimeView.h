// The date and time view: the time zone with its standard and daylight
// parts, the current UTC time, and a time server's clock compared with
// the PC's (and the PC's set to it) in the memo.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TObject;
class TSntpClient;

class TDateTimeView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  // "Get Atomic Time" and "Set System to Atomic": one exchange with the
  // server named in the combo box, its line added to the memo.
  void BitBtn13Click(TObject* Sender);
  void BitBtn14Click(TObject* Sender);
  // While the view is built.
  TSntpClient* Sntp() const { return FSntp.get(); }

 private:
  TEdit *FZone = nullptr, *FStandardStart = nullptr, *FDaylightStart = nullptr, *FStandardBias = nullptr,
        *FDaylightBias = nullptr;
  TGroupBox *FStandard = nullptr, *FDaylight = nullptr;
  TLabel* FUTCTime = nullptr;
  TComboBox* FServer = nullptr;
  TMemo* FMemo = nullptr;
  TViewPart<TSntpClient> FSntp;
};
