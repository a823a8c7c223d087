// TUrlCacheWalker: the entries of the WinInet URL cache (cached pages,
// cookies, history) one after another, the current one's fields as
// properties; reads one entry by URL and deletes entries. WinInet is bound
// at run time: without it nothing is found, reading and deleting answer 2
// (ERROR_FILE_NOT_FOUND) and nothing raises.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "rtl/Component.h"
#include "rtl/DateTime.h"

enum class TFilterOption : uint32_t {
  NORMAL_ENTRY = 0x1, STABLE_ENTRY = 0x2, STICKY_ENTRY = 0x4, COOKIE_ENTRY = 0x100000,
  URLHISTORY_ENTRY = 0x200000, TRACK_OFFLINE_ENTRY = 0x10, TRACK_ONLINE_ENTRY = 0x20, SPARSE_ENTRY = 0x10000,
  OCX_ENTRY = 0x20000
};
// A set of TFilterOption: the sum of its flags, which is the filter
// WinInet is given (0 for the empty set).
using TFilterOptions = uint32_t;
inline constexpr TFilterOptions DefaultFilterOptions = 0x300035;
constexpr TFilterOptions FilterOf(std::initializer_list<TFilterOption> Options) {
  TFilterOptions sum = 0;
  for (TFilterOption o : Options) sum |= static_cast<TFilterOptions>(o);
  return sum;
}

enum class TSearchPattern { spAll, spCookies, spHistory, spUrl };

class TUrlCacheWalker : public TComponent {
 public:
  using TOnEntryEvent = std::function<void(TObject* Sender, bool& Cancel)>;
  using TOnGroupEvent = std::function<void(TObject* Sender, int64_t GroupID, bool& Cancel)>;

  explicit TUrlCacheWalker(TComponent* AOwner);
  PRBW_CLASS(TUrlCacheWalker)

  TFilterOptions FilterOptions = DefaultFilterOptions;
  TSearchPattern SearchPattern = TSearchPattern::spAll;
  TOnEntryEvent OnEntry;
  // Kept for the groups' enumeration, which nothing runs.
  TOnGroupEvent OnGroup;

  // WinInet is present with the cache functions.
  static bool LibraryFound();

  // OnEntry for each entry of the filter and the search pattern until the
  // end, the first failing call or until the handler sets Cancel. Where the
  // extended search is missing (ERROR_FILE_NOT_FOUND, or
  // ERROR_CALL_NOT_IMPLEMENTED, as under Wine) the plain one runs with the
  // same pattern, keeping to the filter's entry types itself.
  void EnumerateEntries();
  // 0 on success (the current entry holds it), 2 without WinInet, else the
  // system's error code; the current entry is empty after a failure.
  uint32_t GetEntry(const std::string& URL);
  // 0 on success (the current entry is cleared), 2 without WinInet, else
  // the system's error code (ERROR_FILE_NOT_FOUND for an entry not there);
  // a failure leaves the current entry as it was.
  uint32_t DeleteEntry(const std::string& URL);
  void ClearEntry();

  // The current entry.
  std::string SourceUrlName;
  std::string LocalFileName;
  uint32_t CacheEntryType = 0;
  uint32_t UseCount = 0;
  uint32_t HitRate = 0;
  uint64_t Size = 0;
  TDateTime LastModifiedTime = 0;
  TDateTime ExpireTime = 0;
  TDateTime LastAccessTime = 0;
  TDateTime LastSyncTime = 0;
  std::string HeaderInfo;
  std::string FileExtension;
  uint32_t ExemptDelta = 0;

 private:
  void ReadEntry(const void* Info);
};

// The text WinInet is given for a search pattern; nullptr for all entries.
const char* UrlCachePatternText(TSearchPattern Pattern);

// While one lives, the walkers find no WinInet (tests of that case).
class TUrlCacheLibraryAbsence {
 public:
  TUrlCacheLibraryAbsence();
  ~TUrlCacheLibraryAbsence();
  TUrlCacheLibraryAbsence(const TUrlCacheLibraryAbsence&) = delete;
  TUrlCacheLibraryAbsence& operator=(const TUrlCacheLibraryAbsence&) = delete;
};
