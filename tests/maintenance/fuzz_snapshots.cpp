// libFuzzer target: the readers and merges of the three snapshot formats
// and of descriptors take any bytes. The input is split in two files at
// its first NUL (or in the middle); each merge must end, report every
// entry of a file merged with nothing, and find no change between a file
// and itself. A file put into our order keeps every entry, reads back in
// order, stays as it is when sorted again, and merges with the file it
// came from without a change.
#include <cstddef>
#include <cstdint>
#include <string>

#include "maintenance/DirSnapshot.h"
#include "maintenance/IniSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "maintenance/SystemSnapshot.h"
#include "rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

template <class Reader>
size_t Entries(const std::string& Text, bool* OutOfOrder = nullptr) {
  TStringStream s(Text);
  Reader r(s);
  size_t n = 0;
  while (r.Next()) ++n;
  if (OutOfOrder) *OutOfOrder = r.OutOfOrder();
  return n;
}

template <class Reader>
std::string Sorted(const std::string& Text, bool (*Sort)(TStream&, TStream&, TSnapshotProgress&)) {
  TStringStream in(Text), out;
  TSnapshotProgress p;
  FUZZ_CHECK(Sort(in, out, p));
  bool outOfOrder = true;
  FUZZ_CHECK(Entries<Reader>(out.DataString(), &outOfOrder) == Entries<Reader>(Text));
  FUZZ_CHECK(!outOfOrder);
  TStringStream again(out.DataString()), twice;
  Sort(again, twice, p);
  FUZZ_CHECK(twice.DataString() == out.DataString());
  return out.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  size_t cut = input.find('\0');
  if (cut == std::string::npos) cut = Size / 2;
  const std::string a = input.substr(0, cut), b = input.substr(cut < Size ? cut + 1 : cut);
  TSnapshotProgress p;
  {
    TStringStream o(a), n(b);
    TDirChanges c;
    CompareDirSnapshots(o, n, c, p);
    TStringStream self1(a), self2(a), none("");
    CompareDirSnapshots(self1, self2, c, p);
    FUZZ_CHECK(c.Added.empty() && c.Deleted.empty() && c.Modified.empty());
    TStringStream whole(a);
    CompareDirSnapshots(whole, none, c, p);
    FUZZ_CHECK(c.Deleted.size() == Entries<TDirSnapshotReader>(a));
    TStringStream original(a), sorted(Sorted<TDirSnapshotReader>(a, SortDirSnapshot));
    CompareDirSnapshots(original, sorted, c, p);
    FUZZ_CHECK(c.Added.empty() && c.Deleted.empty() && c.Modified.empty());
    ShortenPath(a);
  }
  {
    TStringStream o(a), n(b);
    TRegChanges c;
    CompareRegistrySnapshots(o, n, c, p);
    TStringStream self1(a), self2(a);
    CompareRegistrySnapshots(self1, self2, c, p);
    FUZZ_CHECK(c.KeysAdded.empty() && c.KeysDeleted.empty() && c.Changes.empty() && c.ValuesAdded.empty() &&
          c.ValuesDeleted.empty());
    TStringStream original(a), sorted(Sorted<TRegSnapshotReader>(a, SortRegSnapshot));
    CompareRegistrySnapshots(original, sorted, c, p);
    FUZZ_CHECK(c.KeysAdded.empty() && c.KeysDeleted.empty() && c.Changes.empty() && c.ValuesAdded.empty() &&
          c.ValuesDeleted.empty());
    bool folded;
    DigestText(Data, Size, folded);
    ValueDataText(Size ? Data[0] : 0, Data, Size);
  }
  {
    TStringStream o(a), n(b);
    TIniChanges c;
    CompareIniSnapshots(o, n, c, p);
    TStringStream od(a), nd(b);
    CompareIniDevices(od, nd, c, p);
    TStringStream self1(a), self2(a);
    CompareIniSnapshots(self1, self2, c, p);
    FUZZ_CHECK(c.KeysAdded.empty() && c.KeysDeleted.empty() && c.KeysChanged.empty() && c.SectionsAdded.empty() &&
          c.SectionsDeleted.empty());
  }
  {
    TStringStream s(a);
    const std::vector<std::string> lines = ReadLines(s);
    SnapshotItemPath(SnapshotItemText(lines, b));
    IniDeviceLines(lines);
    // A file list read back is the one written.
    std::vector<TSetFile> files;
    try {
      if (SnapshotSetFiles(lines, files)) {
        std::vector<TSetFile> again;
        FUZZ_CHECK(SnapshotSetFiles(SnapshotDescriptorLines({}, "d", "t", files), again) || files.empty());
        FUZZ_CHECK(again.size() == files.size());
        for (size_t i = 0; i < files.size(); ++i)
          FUZZ_CHECK(again[i].Name == files[i].Name && again[i].Lines == files[i].Lines);
      }
    } catch (const ESnapshotError&) {
    }
  }
  return 0;
}
