// TNTPerformance: the NT family's performance data as a tree of texts
// (performance objects, their instances, the counters of each with the
// value as display text), read through the registry's performance root.
// Object and counter names come from the English counter-name table under
// the Perflib key.
//
//   TNTPerformance Perf(nullptr);
//   Perf.OnProcessMessages = [] { Application.ProcessMessages(); };
//   Perf.Refresh();                  // or Perf.SearchItems().Add("230")
//   for (int i = 0; i < Perf.Objects.GetCount(); ++i) ... Perf.Objects.GetItem(i)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/Component.h"
#include "rtl/StringList.h"
#include "sysinfo/PerfDataBlock.h"

// The performance data would not fit in MaxDataBytes.
PRBW_EXCEPTION(ENTPerformanceError, Exception);

class TNTPerformance : public TComponent {
 public:
  explicit TNTPerformance(TComponent* AOwner);
  ~TNTPerformance() override;
  PRBW_CLASS(TNTPerformance)

  // The after-loading step of a component made from a description:
  // refreshes. A component made in code refreshes when asked.
  void Loaded();

  // Sets and returns the NT flag (GetVersionExA's platform id).
  bool CheckNT();
  bool IsNT() const { return FNT; }
  // Fills CounterNames with lines index "=" name from the "Counter" value of
  // Perflib\009; empty without the NT flag.
  void LoadCounterNames();
  // Rebuilds Objects: empty without the NT flag or when the query fails.
  // The query is "Global", or the lines of SearchItems joined by single
  // blanks. Raises ENTPerformanceError when the data exceed MaxDataBytes.
  void Refresh();
  // The name of a counter-name index; empty when it has none.
  std::string CounterNameOf(uint32_t Index) const;

  // The items to query; every change refreshes.
  TStrings& SearchItems() { return FSearchItems; }
  // Takes the lines and refreshes once.
  void SetSearchItems(const TStrings& Value);

  TStringList CounterNames;
  TNTPerfObjectList Objects;

  // Called once per search item while the query is put together and once
  // per counter of an instance, so the window stays responsive. Should the
  // component be freed meanwhile, the refresh stops there.
  std::function<void()> OnProcessMessages;

  static constexpr size_t InitialDataBytes = 65536;
  static constexpr size_t MaxDataBytes = 64u << 20;

 protected:
  // One query of the performance root into Size bytes at Buffer; Size
  // becomes the bytes filled. The registry's result code.
  virtual long QueryPerformanceData(const std::string& Query, uint8_t* Buffer, uint32_t& Size);

 private:
  bool Pump(const std::shared_ptr<bool>& Alive);
  bool FNT = false;
  TStringList FSearchItems;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
