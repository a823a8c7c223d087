#include "sysinfo/Zorvek_Text.h"

#include <cstring>
#include <vector>

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

void WriteList(const TStringList& Items, const std::string& CountKey, const std::string& ItemKey,
               TStringList& Report) {
  Report.Add(Format("%s=%d", CountKey, Items.Count()));
  for (int i = 0; i < Items.Count(); ++i) Report.Add(Format("%s%d=%s", ItemKey, i + 1, Items[i]));
}

std::string BoolToText(bool Value, bool AsWords) {
  if (AsWords) return Value ? "True" : "False";
  return Value ? "1" : "0";
}

std::string MediaTypeToText(TMediaType Value) {
  static const char* const kNames[] = {"Unknown", "Not Exists", "Removable", "Fixed",
                                       "Remote",  "CDROM",      "RAMDisk"};
  const auto i = static_cast<size_t>(Value);
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "Unknown";
}

TMediaType MediaTypeOf(uint32_t DriveType) {
  return DriveType <= 6 ? static_cast<TMediaType>(DriveType) : TMediaType::dtUnknown;
}

TFileFlags FileFlagsFromSystem(uint32_t SystemFlags, uint32_t MaxComponentLength) {
  // The system's FILE_* volume flags.
  struct {
    uint32_t Bit;
    TFileFlag Flag;
  } const kBits[] = {
      {0x00000002, fsCaseIsPreserved},     {0x00000001, fsCaseSensitive},
      {0x00000004, fsUnicodeStoredOnDisk}, {0x00000008, fsPersistentAcls},
      {0x00000010, fsFileCompression},     {0x00008000, fsVolumeIsCompressed},
      {0x00020000, fsEncryptedFileSystemSupport}, {0x00010000, fsObjectIDsSupport},
      {0x00000080, fsReparsePointsSupport},       {0x00000040, fsSparseFilesSupport},
      {0x00000020, fsDiskQuotasSupport},
  };
  TFileFlags Flags;
  for (const auto& B : kBits)
    if (SystemFlags & B.Bit) Flags.Include(B.Flag);
  if (MaxComponentLength == 255) Flags.Include(fsLongFileNames);
  return Flags;
}

std::string VolumeSerialText(uint32_t Serial) {
  const std::string Hex = IntToHex(Serial, 8);
  return Hex.substr(0, 4) + "-" + Hex.substr(4, 4);
}

int64_t ClusterBytes(uint32_t BytesPerSector, uint32_t SectorsPerCluster, uint32_t Clusters) {
  // At most (2^32-1)^3 would not fit even in 64 bits; real geometry does,
  // and an absurd one saturates instead of wrapping.
  const unsigned __int128 Product =
      static_cast<unsigned __int128>(BytesPerSector) * SectorsPerCluster * Clusters;
  return Product > static_cast<unsigned __int128>(INT64_MAX) ? INT64_MAX
                                                             : static_cast<int64_t>(Product);
}

std::string FormatDuration(bool WholeSeconds, bool Full, bool Clock, int64_t Seconds) {
  struct TUnit {
    int64_t Length;
    const char* One;
    const char* Many;
  };
  static const TUnit kUnits[7] = {
      {3157920000LL, " Century, ", " Centuries, "}, {31579200, " Year, ", " Years, "},
      {2678400, " Month, ", " Months, "},          {604800, " Week, ", " Weeks, "},
      {86400, " Day, ", " Days, "},                {3600, " Hour, ", " Hours, "},
      {60, " Minute, ", " Minutes, "},
  };
  int64_t Count[7];
  int64_t Rest = Seconds;
  for (int i = 0; i < 7; ++i) {
    Count[i] = Rest / kUnits[i].Length;
    Rest -= Count[i] * kUnits[i].Length;
  }
  const int64_t Secs = Rest;
  enum { Century, Year, Month, Week, Day, Hour, Minute };

  if (Full && Clock)
    return Format("%2.2d.%2.2d.%2.2d %2.2d:%2.2d:%2.2d", Count[Year], Count[Month],
                  Count[Day] + 7 * Count[Week], Count[Hour], Count[Minute], Secs);
  if (Clock) return Format("%2.2d:%2.2d:%2.2d", Count[Hour], Count[Minute], Secs);

  int First = 0;
  if (!Full) {
    First = 7;
    for (int i = 0; i < 7; ++i)
      if (Count[i] != 0) {
        First = i;
        break;
      }
  }
  std::string Text;
  for (int i = First; i < 7; ++i)
    Text += IntToStr(Count[i]) + (Count[i] == 1 ? kUnits[i].One : kUnits[i].Many);
  Text += Format(WholeSeconds ? "%.0f" : "%.2f", static_cast<double>(Secs));
  Text += Secs == 1 ? " Second." : " Seconds.";
  return Text;
}

uint8_t OSVersionCodeOf(uint32_t PlatformId, uint32_t Major, uint32_t Minor, std::string_view CSD) {
  constexpr uint32_t kPlatformNT = 2;
  if (PlatformId == kPlatformNT) {
    switch (Major) {
      case 3: return 5;
      case 4: return 6;
      case 5: return Minor == 1 ? 9 : 7;
    }
    return 0;
  }
  if (Major == 4 && Minor == 0) return Trim(CSD) == "B" ? 2 : 1;
  if (Major == 4 && Minor == 10) return Trim(CSD) == "A" ? 4 : 3;
  if (Major == 4 && Minor == 90) return 8;
  return 0;
}

TOSVersion OSVersionOfCode(uint8_t Code, bool Win9xPlatform) {
  TOSVersion V;
  V.Code = Code;
  V.IsNT = Code == 5 || Code == 6 || Code == 7 || Code == 9;
  V.Is95 = Code == 1;
  V.Is95OSR2 = Code == 2;
  V.Is98 = Code == 3;
  V.Is98SE = Code == 4;
  V.Is2000 = Code == 7;
  V.IsME = Code == 8;
  V.IsXP = Code == 9;
  V.IsWin9xPlatform = Win9xPlatform;
  V.Name = OSNameOf(Code);
  V.DeviceClassKey = V.IsNT ? "SYSTEM\\CurrentControlSet\\Control\\Class"
                            : "SYSTEM\\CurrentControlSet\\Services\\Class";
  return V;
}

std::string OSNameOf(uint8_t Code) {
  switch (Code) {
    case 1:
    case 2: return "Windows 95";
    case 3:
    case 4: return "Windows 98";
    case 5:
    case 6: return "Windows NT";
    case 7: return "Windows 2000";
    case 8: return "Windows Millenium Edition";
    case 9: return "Windows XP";
  }
  return "";
}

namespace {

// Position of Find in Text at or after From, ignoring ASCII case; npos when none.
size_t FindText(std::string_view Text, std::string_view Find, size_t From) {
  if (Find.empty() || Text.size() < Find.size()) return std::string_view::npos;
  const std::string UText = UpperCase(Text), UFind = UpperCase(Find);
  return UText.find(UFind, From);
}

}  // namespace

std::string SubstituteText(std::string_view Text, std::string_view Find, std::string_view Replace) {
  if (Find.empty()) return std::string(Text);
  const std::string UText = UpperCase(Text), UFind = UpperCase(Find);
  std::string Result;
  size_t From = 0;
  for (;;) {
    const size_t At = UText.find(UFind, From);
    if (At == std::string::npos) break;
    Result.append(Text.substr(From, At - From));
    Result.append(Replace);
    From = At + Find.size();
  }
  Result.append(Text.substr(From));
  return Result;
}

void ReplaceTextAll(std::string& Text, std::string_view Find, std::string_view Replace) {
  if (Find.empty()) return;
  if (FindText(Replace, Find, 0) != std::string_view::npos) {
    Text = SubstituteText(Text, Find, Replace);
    return;
  }
  // Searching again from the start after every replacement finds the first
  // occurrence in the changed text. Occurrences all have Find's length, so
  // the first to start is the first to end: read the text once, left to
  // right, keeping in Out a prefix that holds no occurrence and tracking how
  // much of Find its end matches (Knuth-Morris-Pratt). A match is cut off
  // Out and Replace goes back in front of the unread text, to be read in
  // turn; nothing is searched twice.
  const auto Upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  const std::string F = UpperCase(Find);
  const size_t Length = F.size();
  // Border[k]: the longest proper prefix of F[0, k) that also ends it.
  std::vector<size_t> Border(Length + 1, 0);
  for (size_t k = 1, b = 0; k < Length; ++k) {
    while (b > 0 && F[k] != F[b]) b = Border[b];
    if (F[k] == F[b]) ++b;
    Border[k + 1] = b;
  }
  std::string Unread(Text.rbegin(), Text.rend());  // next character at the back
  std::string Out;
  std::vector<size_t> Matched;  // after each character of Out
  Out.reserve(Text.size());
  Matched.reserve(Text.size());
  while (!Unread.empty()) {
    const char c = Unread.back();
    Unread.pop_back();
    size_t m = Matched.empty() ? 0 : Matched.back();
    while (m > 0 && F[m] != Upper(c)) m = Border[m];
    if (F[m] == Upper(c)) ++m;
    Out.push_back(c);
    Matched.push_back(m);
    if (m == Length) {
      Out.resize(Out.size() - Length);
      Matched.resize(Matched.size() - Length);
      Unread.append(Replace.rbegin(), Replace.rend());
    }
  }
  Text = std::move(Out);
}

std::string ReverseText(std::string_view Text) { return std::string(Text.rbegin(), Text.rend()); }

std::string StripBlanks(std::string_view Text) {
  const std::string T = Trim(Text);
  std::string Result;
  Result.reserve(T.size());
  for (size_t i = 0; i < T.size(); ++i) {
    if (T[i] == ' ') continue;
    if (T[i] == '\r' && i + 1 < T.size() && T[i + 1] == '\n') {
      ++i;
      continue;
    }
    Result += T[i];
  }
  return Result;
}

std::string MultiSzToText(const void* Data, size_t Size) {
  std::string Result;
  if (!Data) return Result;
  const auto* P = static_cast<const unsigned char*>(Data);
  for (size_t i = 0; i < Size; ++i) {
    if (P[i] == 0) {
      if (i + 1 < Size && P[i + 1] == 0) break;
      continue;
    }
    Result += static_cast<char>(P[i]);
  }
  return Result;
}

std::string TextToFirstNul(const void* Data, size_t Size) {
  if (!Data) return {};
  const auto* P = static_cast<const char*>(Data);
  const void* Nul = std::memchr(P, 0, Size);
  return std::string(P, Nul ? static_cast<const char*>(Nul) - P : Size);
}

int DaysInMonth(int Year, int Month) {
  if (Month < 1 || Month > 12) return 0;
  return MonthDays(Year, Month);
}

int DaysInMonth(TDateTime Date) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  return DaysInMonth(Y, M);
}

TDateTime NthWeekdayOfMonth(int Year, int Month, int Week, int DayOfWeekWanted) {
  TDateTime First;
  if (Week < 1 || Week > 5 || DayOfWeekWanted < 1 || DayOfWeekWanted > 7) return 0;
  if (!TryEncodeDate(Year, Month, 1, First)) return 0;
  const int Shift = (DayOfWeekWanted - DayOfWeek(First) + 7) % 7;
  if (Week <= 4) return First + Shift + 7 * (Week - 1);
  // The last one: the fifth when it still falls in the month, else the fourth.
  int Day = 1 + Shift + 28;
  if (Day > DaysInMonth(Year, Month)) Day -= 7;
  return First + (Day - 1);
}

TDateTime TransitionDate(const TSysTime& Rule, int Year) {
  if (Rule.wMonth == 0) return 0;
  TDateTime Time;
  if (!TryEncodeTime(Rule.wHour, Rule.wMinute, Rule.wSecond, Rule.wMilliseconds, Time)) Time = 0;
  if (Rule.wYear != 0) {
    TDateTime D;
    if (!TryEncodeDate(Rule.wYear, Rule.wMonth, Rule.wDay, D)) return 0;
    return D + Time;
  }
  const TDateTime D = NthWeekdayOfMonth(Year, Rule.wMonth, Rule.wDay, Rule.wDayOfWeek + 1);
  if (D == 0) return 0;
  return D + Time;
}
