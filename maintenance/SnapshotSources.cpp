#include "maintenance/SnapshotSources.h"

#include <vector>

#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/NtFolders.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/Forms.h"

// ---- Folders ----

bool TWinDirLister::List(const std::string& Folder, std::vector<TDirEntry>& Entries) {
  TOwnedHandle folder(OpenFolder(Folder));
  if (!folder) return false;
  if (!FBuffer) FBuffer.reset(new char[FolderListBufferBytes]);
  TFolderEntries entries(folder.Get(), FBuffer.get());
  const bool ansi = AreFileApisANSI();
  // FileTimeToLocalFileTime adds the bias of the moment it is called to
  // whatever time it is given: asked once a folder, not once an entry
  // (under Wine each call is a trip into the Unix side). A time it would
  // refuse (the high bit set) still goes to it.
  const FILETIME probe{0, 0x01000000};
  FILETIME probeLocal;
  const bool haveBias = FileTimeToLocalFileTime(&probe, &probeLocal);
  const uint64_t bias = (uint64_t(probeLocal.dwHighDateTime) << 32 | probeLocal.dwLowDateTime) -
                        (uint64_t(probe.dwHighDateTime) << 32 | probe.dwLowDateTime);
  while (const FILE_DIRECTORY_INFORMATION* found = entries.Next()) {
    // A volume label (the 9x family lists it in a drive's root).
    if (found->FileAttributes & 0x8) continue;
    const uint64_t written = static_cast<uint64_t>(found->LastWriteTime.QuadPart);
    FILETIME local;
    bool converted = haveBias && found->LastWriteTime.QuadPart >= 0;
    if (converted) {
      const uint64_t shifted = written + bias;
      local = {static_cast<DWORD>(shifted), static_cast<DWORD>(shifted >> 32)};
    } else {
      const FILETIME utc{static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
      converted = FileTimeToLocalFileTime(&utc, &local);
    }
    WORD date = 0, time = 0;
    // A time the DOS format cannot hold (before 1980) gives 0, as it did.
    if (!converted || !FileTimeToDosDateTime(&local, &date, &time)) date = time = 0;
    TDirEntry& e = Entries.emplace_back();
    e.Name = EntryName(*found, ansi);
    e.Stamp = DirStamp((uint32_t(date) << 16) | time, static_cast<uint64_t>(found->EndOfFile.QuadPart));
    e.Directory = (found->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.Descend = e.Directory && !(found->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  }
  return true;
}

// ---- Registry ----

namespace {

struct TWinKey : TRegistrySource::TKey {
  TWinKey(HKEY Key, bool Owned, std::string Path) : Handle(Key), Path(std::move(Path)) {
    if (Owned) Owner.Reset(Key);
  }
  HKEY Handle;
  TOwnedHKEY Owner;
  std::string Path;
  // One RegQueryInfoKey serves both listings: each item is a round trip
  // to the registry (a server request under Wine), so the counts end the
  // listings instead of a last call that finds no more.
  bool Measured = false;
  LONG MeasureError = ERROR_SUCCESS;
  DWORD SubKeyCount = 0, MaxSubKeyName = 0, ValueCount = 0, MaxValueName = 0, MaxData = 0;
};

HKEY HiveRoot(TRegHive Hive) {
  switch (Hive) {
    case TRegHive::ClassesRoot: return HKEY_CLASSES_ROOT;
    case TRegHive::Users: return HKEY_USERS;
    case TRegHive::LocalMachine: return HKEY_LOCAL_MACHINE;
    case TRegHive::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case TRegHive::CurrentUser: return HKEY_CURRENT_USER;
  }
  return nullptr;
}

// A key that opened but cannot be listed counts as one that cannot be
// opened: it is left out (Wine's Perflib\009 opens as a handle of the
// performance data that no listing accepts). So is a key deleted meanwhile.
bool KeyUnreadable(LONG Error) {
  return Error == ERROR_KEY_DELETED || Error == ERROR_INVALID_HANDLE || Error == ERROR_ACCESS_DENIED ||
         Error == ERROR_FILE_NOT_FOUND;
}

[[noreturn]] void ListingFailed(const TWinKey& Key, LONG Error) {
  throw ERegistryException("Cannot read registry key \"" + Key.Path + "\". " + SysErrorMessage(Error));
}

// False when the key is gone or cannot be listed; other failures raise.
bool Measure(TWinKey& Key) {
  if (!Key.Measured) {
    Key.Measured = true;
    Key.MeasureError = RegQueryInfoKeyA(Key.Handle, nullptr, nullptr, nullptr, &Key.SubKeyCount, &Key.MaxSubKeyName,
                                        nullptr, &Key.ValueCount, &Key.MaxValueName, &Key.MaxData, nullptr, nullptr);
  }
  if (KeyUnreadable(Key.MeasureError)) return false;
  if (Key.MeasureError != ERROR_SUCCESS) ListingFailed(Key, Key.MeasureError);
  return true;
}

}  // namespace

std::unique_ptr<TRegistrySource::TKey> TWinRegistrySource::OpenHive(TRegHive Hive) {
  HKEY key = nullptr;
  // A handle of our own: the predefined one may stand for a hive the
  // system does not have (HKEY_CURRENT_CONFIG on some systems).
  if (RegOpenKeyExA(HiveRoot(Hive), nullptr, 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWinKey>(key, true, RegHiveName(Hive));
}

std::unique_ptr<TRegistrySource::TKey> TWinRegistrySource::OpenKey(TKey& Parent, const std::string& Name) {
  auto& parent = static_cast<TWinKey&>(Parent);
  HKEY key = nullptr;
  // Gone, access denied or anything else: the key is left out.
  if (RegOpenKeyExA(parent.Handle, Name.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWinKey>(key, true, parent.Path + "\\" + Name);
}

bool TWinRegistrySource::Values(TKey& Key, const TValueSink& Sink) {
  auto& key = static_cast<TWinKey&>(Key);
  if (!Measure(key)) return false;
  // ANSI names may take more bytes than the characters counted.
  std::vector<char> name(2 * key.MaxValueName + 2);
  std::vector<uint8_t> data(key.MaxData + 1);
  int retries = 0;
  // A value added since the key was measured waits for the next snapshot;
  // one deleted ends the list early.
  for (DWORD i = 0; i < key.ValueCount;) {
    DWORD nameLength = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
    const LONG r = RegEnumValueA(key.Handle, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
    if (r == ERROR_NO_MORE_ITEMS) return true;
    if (KeyUnreadable(r)) return false;
    if (r == ERROR_MORE_DATA && ++retries < 16) {
      // The value grew since the key was measured: again, with room.
      if (name.size() < 65536) name.resize(name.size() * 2);
      data.resize(std::max<size_t>(data.size() * 2, dataSize + 1));
      continue;
    }
    if (r != ERROR_SUCCESS) ListingFailed(key, r);
    Sink(std::string(name.data(), nameLength), type, data.data(), dataSize);
    retries = 0;
    ++i;
  }
  return true;
}

bool TWinRegistrySource::SubKeys(TKey& Key, std::vector<std::string>& Names) {
  auto& key = static_cast<TWinKey&>(Key);
  if (!Measure(key)) return false;
  std::vector<char> name(std::max<size_t>(2 * key.MaxSubKeyName + 2, 256));
  for (DWORD i = 0; i < key.SubKeyCount;) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG r = RegEnumKeyExA(key.Handle, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) return true;
    if (KeyUnreadable(r)) return false;
    if (r == ERROR_MORE_DATA && name.size() < 65536) {
      name.resize(name.size() * 2);
      continue;
    }
    if (r != ERROR_SUCCESS) ListingFailed(key, r);
    Names.emplace_back(name.data(), length);
    ++i;
  }
  return true;
}

TSnapshotSources TWinSnapshotSources::Sources() {
  TSnapshotSources s;
  s.Directories = &Directories;
  s.Registry = &Registry;
  s.OpenIni = [](const std::string& Path) { return std::make_unique<TIniFile>(Path); };
  return s;
}

// ---- Progress ----

void THostProgress::Text(const std::string& Text) {
  FText = Text;
  FTextDue = true;
  Poll();
}

bool THostProgress::Stopped() {
  Poll();
  return FStopped;
}

void THostProgress::RecordingFailed(const std::string& FileName) {
  FHost.ShowMessageText("An error occurred: " + FileName);
}

void THostProgress::Poll() {
  const uint32_t now = GetTickCount();
  if (FPolled && now - FLastPoll < 50) return;
  FPolled = true;
  FLastPoll = now;
  if (FTextDue) {
    FTextDue = false;
    // Processes pending messages too, so Cancel is seen.
    FHost.SetProgressText(FText);
  }
  FStopped = FStopped || (ProgressForm && ProgressForm->Cancelled) || AbortRequested();
}

// ---- Places ----

std::string SnapshotProgramFolder() {
  const std::string folder = ExtractFilePath(Application->ExeName());
  char full[MAX_PATH * 4];
  const DWORD n = GetLongPathNameA(folder.c_str(), full, sizeof full);
  return n > 0 && n < sizeof full ? IncludeTrailingBackslash(std::string(full, n)) : folder;
}

TSnapshotPlace ProgramSnapshotPlace() {
  TSnapshotPlace p;
  p.Folder = SnapshotProgramFolder();
  p.WindowsFolder = GetWindowsFolder();
  return p;
}
