#include "nettools/BrowserRules.h"

#include "rtl/StringList.h"

namespace {

constexpr uint32_t kFlags[DlControlOptionCount] = {
    0x10,      0x20,      0x40,       0x80,       0x100,      0x200,      0x400,
    0x800,     0x1000,    0x2000,     0x4000,     0x8000,     0x10000,    0x20000,
    0x40000,   0x10000000, 0x20000000, 0x40000000, 0x80000000};

}  // namespace

uint32_t DlControlFlag(TDlControlOption Option) { return kFlags[static_cast<size_t>(Option)]; }

uint32_t DownloadControlFlags(const TDlOptions& Options) {
  uint32_t sum = 0;
  for (int i = 0; i < DlControlOptionCount; ++i)
    if (Options.Contains(static_cast<TDlControlOption>(i))) sum += kFlags[i];
  return sum;
}

std::string ProgressPercentText(int32_t Progress, int32_t ProgressMax) {
  if (ProgressMax < 1) return "0%";
  return std::to_string(static_cast<int64_t>(Progress) * 100 / ProgressMax) + "%";
}

void PutAddressOnTop(TStrings& History, const std::string& URL) {
  if (URL.empty()) return;
  const int at = History.IndexOf(URL);
  if (at == 0) {
    History.Put(0, URL);
    return;
  }
  if (at > 0) History.Delete(at);
  History.Insert(0, URL);
}

int HistoryBackIndex(const TStrings& History, const std::string& Text) {
  if (History.Count() == 0) return -1;
  const int at = History.IndexOf(Text);
  return at > 0 ? at - 1 : 0;
}

int HistoryForwardIndex(const TStrings& History, const std::string& Text) {
  const int at = History.IndexOf(Text);
  const int next = at > 0 ? at + 1 : 1;
  return next < History.Count() ? next : -1;
}
