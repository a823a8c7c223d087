#include "maintenance/RegFileIO.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "maintenance/RegFile.h"
#include "rtl/AtomicFile.h"
#include "rtl/Scope.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "framework/Helpers.h"

namespace {

const HKEY kRootKeys[RegRootCount] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                                      HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

// The data buffer starts at 64 KB and grows in whole 64 KB steps.
constexpr size_t kDataStep = 65536;
// Value names reach 16383 characters, two bytes each in a DBCS code page.
constexpr size_t kValueNameBytes = 32768;
constexpr size_t kKeyNameBytes = 512;

size_t DataBufferFor(size_t Size) { return Size / kDataStep * kDataStep + kDataStep; }

// The walk of an export: every key's header and values into Out, in the
// order the registry enumerates them.
class TExportWalk {
 public:
  explicit TExportWalk(std::string BaseName) : FBaseName(std::move(BaseName)) {}
  std::string Out = "REGEDIT4\r\n";

  // Below the exported key, a key the walk may not open or read is left
  // out; the exported key itself must open, or the file would be empty
  // without a word.
  void Walk(HKEY Parent, const std::string& SubKey, const std::string& RelPath) {
    const bool start = RelPath.empty();
    HKEY opened;
    LONG rc = RegOpenKeyExA(Parent, SubKey.c_str(), 0, KEY_READ, &opened);
    if (rc != ERROR_SUCCESS) {
      if (start) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to open key " + RegMessageQuote(FBaseName));
      return;
    }
    TOwnedHKEY key(opened);
    if (start && !RegNameFitsLine(FBaseName)) {
      Unwritable("key " + RegMessageQuote(FBaseName));
      return;
    }
    DWORD subKeys = 0, values = 0, maxName = 0, maxData = 0;
    rc = RegQueryInfoKeyA(opened, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &maxName, &maxData,
                          nullptr, nullptr);
    // Below the exported key, a key the walk may not read is left out, and
    // so is a key that opens as a stand-in handle answering no queries
    // (Perflib\009 opens as the performance-text pseudo-key).
    if ((rc == ERROR_ACCESS_DENIED || rc == ERROR_INVALID_HANDLE) && !start) return;
    if (rc != ERROR_SUCCESS) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to query key info");
    Out += "\r\n[";
    Out += RegJoinPath({FBaseName, RelPath});
    Out += "]\r\n";
    if (maxData > FData.size()) FData.resize(DataBufferFor(maxData));
    // Each read offers the key's longest name and data, not the whole
    // buffers: the system's cost of a read grows with the room offered
    // (ten times slower with 32 KB and 64 KB on every value).
    const DWORD nameRoom = std::min<DWORD>((maxName + 1) * 2, static_cast<DWORD>(FName.size()));
    for (DWORD i = 0; i < values; ++i) {
      DWORD nameLength, type, size;
      DWORD offerName = nameRoom, offerData = maxData;
      for (;;) {
        nameLength = offerName;
        size = offerData;
        rc = RegEnumValueA(opened, i, FName.data(), &nameLength, nullptr, &type, FData.data(), &size);
        if (rc != ERROR_MORE_DATA) break;
        // Grown since the count was taken: read it again with more room.
        if (size > offerData) {
          if (size > FData.size()) FData.resize(DataBufferFor(size));
          offerData = size;
        } else if (offerName < FName.size()) {
          offerName = static_cast<DWORD>(FName.size());
        } else {
          break;
        }
      }
      if (rc == ERROR_NO_MORE_ITEMS) break;  // values deleted meanwhile
      if (rc != ERROR_SUCCESS) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to get value info");
      const std::string_view name(FName.data(), nameLength);
      if (!RegNameFitsLine(name)) {
        Unwritable("value " + RegMessageQuote(name) + " of key " + RegMessageQuote(RegJoinPath({FBaseName, RelPath})));
        continue;
      }
      AppendRegValue(Out, name, type, FData.data(), size);
    }
    // As many as the count said: asking once more only to hear "no more"
    // would cost a call to the registry per key.
    for (DWORD i = 0; i < subKeys; ++i) {
      DWORD length = static_cast<DWORD>(FKeyName.size());
      if (RegEnumKeyExA(opened, i, FKeyName.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      std::string name(FKeyName.data(), length);
      std::string path = RelPath.empty() ? name : RelPath + "\\" + name;
      // Its header could not carry the name, nor the headers below it.
      if (!RegNameFitsLine(name)) {
        Unwritable("key " + RegMessageQuote(RegJoinPath({FBaseName, path})));
        continue;
      }
      Walk(opened, name, path);
    }
  }

  // The first key or value left out because a line cannot carry its name.
  const std::string& Unwritten() const { return FUnwritten; }

 private:
  void Unwritable(const std::string& What) {
    if (FUnwritten.empty()) FUnwritten = "Unable to export " + What + ": its name holds a line break";
  }

  std::string FBaseName;
  std::string FUnwritten;
  std::vector<uint8_t> FData = std::vector<uint8_t>(kDataStep);
  std::vector<char> FName = std::vector<char>(kValueNameBytes);
  std::vector<char> FKeyName = std::vector<char>(kKeyNameBytes);
};

// UTF-8 text in the system's ANSI code page.
std::string Utf8ToAnsi(const std::string& Text) {
  if (Text.empty()) return Text;
  const int chars = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  if (chars <= 0) return Text;
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), wide.data(), chars);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, out.data(), bytes, nullptr, nullptr);
  return out;
}

void ConvertFromUtf8(TRegFileKey& Key) {
  Key.Path = Utf8ToAnsi(Key.Path);
  for (TRegFileValue& value : Key.Values) {
    value.Name = Utf8ToAnsi(value.Name);
    if (!value.Quoted) continue;
    std::string text(value.Data.begin(), value.Data.end() - 1);
    text = Utf8ToAnsi(text);
    value.Data.assign(text.begin(), text.end());
    value.Data.push_back(0);
  }
}

}  // namespace

ERegFileIOError::ERegFileIOError(uint32_t Code, const std::string& Msg)
    : ERegistryException(Msg + ":" + TrimRight(NTErrorMessage(Code))), ErrorCode(Code) {}

std::string RegRootName(HKEY Root) {
  for (int i = 0; i < RegRootCount; ++i)
    if (kRootKeys[i] == Root) return RegRootNames[i];
  return {};
}

HKEY RegRootKey(const std::string& Name) {
  const int i = RegRootIndex(Name);
  return i < 0 ? nullptr : kRootKeys[i];
}

void TRegFileIO::Connect(HKEY Root) {
  SetRootKey(Root);
  FConnectedRoot = Root;
}

void TRegFileIO::ExportKey(const std::string& FileName, const std::string& Prefix) {
  const HKEY root = FConnectedRoot ? FConnectedRoot : RootKey();
  TExportWalk walk(Prefix.empty() ? RegJoinPath({RegRootName(root), CurrentPath()}) : Prefix);
  // What was read is saved also when the walk fails part way.
  TScopeGuard save([&] {
    walk.Out += "\r\n";
    WriteFileAtomic(FileName, [&](TStream& Stream) {
      Stream.WriteBuffer(walk.Out.data(), static_cast<int64_t>(walk.Out.size()));
    });
  });
  walk.Walk(RootKey(), CurrentPath(), "");
  // The rest of the file is written and reads back whole.
  if (!walk.Unwritten().empty()) throw ERegistryException(walk.Unwritten());
}

namespace {

bool SetRawValue(HKEY Key, const std::string& Name, uint32_t Type, uint32_t Size, const void* Data) {
  return RegSetValueExA(Key, Name.c_str(), 0, Type, static_cast<const BYTE*>(Data), Size) == ERROR_SUCCESS;
}

// A value the file gives, unless its name was refused.
bool WriteFileValue(HKEY Key, const TRegFileValue& Value) {
  return Value.Refusal == TRegRefusal::None &&
         SetRawValue(Key, Value.Name, Value.Type, static_cast<uint32_t>(Value.Data.size()), Value.Data.data());
}

// Slim locks and condition variables wait inside the process. An event
// would be a round trip to Wine's server, as dear as the registry call it
// is there to overlap. Late bound: before Vista there are none, and the
// import writes on one thread.
class TSlimWait {
 public:
  // Null also on a single processor, where a second thread only waits.
  static const TSlimWait* Get() {
    static const TSlimWait wait;
    return wait.FSleep ? &wait : nullptr;
  }
  // A lock or condition variable is one pointer, null at the start.
  void Lock(void** Lock) const { FAcquire(Lock); }
  void Unlock(void** Lock) const { FRelease(Lock); }
  void Wait(void** Condition, void** Lock) const { FSleep(Condition, Lock, INFINITE, 0); }
  void WakeAll(void** Condition) const { FWakeAll(Condition); }

 private:
  using TLockCall = void(WINAPI*)(void**);
  using TSleepCall = BOOL(WINAPI*)(void**, void**, DWORD, ULONG);
  template <class F>
  static F Find(HMODULE Kernel, const char* Name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Kernel, Name)));
  }
  TSlimWait() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel || system.dwNumberOfProcessors < 2) return;
    FAcquire = Find<TLockCall>(kernel, "AcquireSRWLockExclusive");
    FRelease = Find<TLockCall>(kernel, "ReleaseSRWLockExclusive");
    FWakeAll = Find<TLockCall>(kernel, "WakeAllConditionVariable");
    if (FAcquire && FRelease && FWakeAll) FSleep = Find<TSleepCall>(kernel, "SleepConditionVariableSRW");
  }
  TLockCall FAcquire = nullptr, FRelease = nullptr, FWakeAll = nullptr;
  TSleepCall FSleep = nullptr;
};

// A thread beside the import's that closes the keys written and writes
// the later values of a key while the import writes the earlier ones:
// each registry call waits on the registry's server, and two in flight
// keep it busy. What it has not begun when the import needs it done, the
// import does itself: on a busy machine a thread that waits to be
// scheduled would make the import slower, not faster.
class TSecondWriter {
 public:
  explicit TSecondWriter(const TSlimWait& Wait) : FWait(Wait), FThread([this] { Run(); }) {}
  // Everything given is done first: no key stays open.
  ~TSecondWriter() {
    FWait.Lock(&FLock);
    FQuit = true;
    FWait.Unlock(&FLock);
    FWait.WakeAll(&FChanged);
    FThread.join();
  }
  TSecondWriter(const TSecondWriter&) = delete;
  TSecondWriter& operator=(const TSecondWriter&) = delete;

  // Writes [First, Last) to Key, which stays open until Finish.
  void Start(HKEY Key, const TRegFileValue* First, const TRegFileValue* Last) {
    {
      FWait.Lock(&FLock);
      TScopeGuard unlock([&] { FWait.Unlock(&FLock); });
      FWork.push_back(TWork{Key, First, Last, {}});
      FValuesGiven = true;
    }
    FWait.WakeAll(&FChanged);
  }
  // The values given are written (here, when the thread has not begun
  // them): the first that failed, or null.
  const TRegFileValue* Finish() {
    FWait.Lock(&FLock);
    const auto waiting = std::find_if(FWork.begin(), FWork.end(), [](const TWork& Work) { return Work.Key; });
    if (waiting != FWork.end()) {
      const TWork work = {waiting->Key, waiting->First, waiting->Last, {}};
      FWork.erase(waiting);
      FValuesGiven = false;
      FWait.Unlock(&FLock);
      return Write(work);
    }
    while (FValuesGiven) FWait.Wait(&FChanged, &FLock);
    const TRegFileValue* failed = FFailed;
    FFailed = nullptr;
    FWait.Unlock(&FLock);
    return failed;
  }
  // Closes Key after what was given before it; here when the thread is
  // behind.
  void Close(TOwnedHKEY& Key) {
    bool given = false, wake = false;
    {
      FWait.Lock(&FLock);
      TScopeGuard unlock([&] { FWait.Unlock(&FLock); });
      if (FWork.size() < kMaxWaiting) {
        FWork.push_back(TWork{nullptr, nullptr, nullptr, std::move(Key)});
        given = true;
        wake = FWork.size() >= kCloseBatch;
      }
    }
    if (wake) FWait.WakeAll(&FChanged);
    if (!given) Key.Reset();
  }

 private:
  // A share of values to write, or a key to close.
  struct TWork {
    HKEY Key;
    const TRegFileValue* First;
    const TRegFileValue* Last;
    TOwnedHKEY Closed;
  };
  // Keys waiting to be closed at most: more are closed by the import.
  static constexpr size_t kMaxWaiting = 64;
  // Closes wake the thread in batches: a wake a key costs more than it
  // gains on a busy machine.
  static constexpr size_t kCloseBatch = 16;

  // The first value of the share that failed, or null.
  static const TRegFileValue* Write(const TWork& Work) {
    const TRegFileValue* failed = nullptr;
    for (const TRegFileValue* value = Work.First; value != Work.Last; ++value)
      if (!WriteFileValue(Work.Key, *value) && !failed) failed = value;
    return failed;
  }

  void Run() {
    FWait.Lock(&FLock);
    for (;;) {
      while (FWork.empty() && !FQuit) FWait.Wait(&FChanged, &FLock);
      if (FWork.empty()) break;
      TWork work = std::move(FWork.front());
      FWork.pop_front();
      FWait.Unlock(&FLock);
      const TRegFileValue* failed = Write(work);
      work.Closed.Reset();
      FWait.Lock(&FLock);
      if (work.Key) {
        FFailed = failed;
        FValuesGiven = false;
        FWait.WakeAll(&FChanged);
      }
    }
    FWait.Unlock(&FLock);
  }

  const TSlimWait& FWait;
  void* FLock = nullptr;
  void* FChanged = nullptr;
  std::deque<TWork> FWork;
  bool FValuesGiven = false;  // a share of values not yet written
  const TRegFileValue* FFailed = nullptr;
  bool FQuit = false;
  std::thread FThread;  // last: it starts once the rest is set
};

// Characters of ANSI text in the system's code page.
size_t AnsiCharCount(std::string_view Text) {
  if (Text.size() > static_cast<size_t>(INT32_MAX)) return Text.size();
  const int chars = MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  return chars > 0 ? static_cast<size_t>(chars) : Text.size();
}

}  // namespace

void TRegFileIO::ImportFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  TRegImportProgress progress;
  progress.FileSize = file.Size();
  // A failed read must not pass for the end of the file: the import would
  // stop there and report success.
  TRegFileReader reader(
      [&](char* Buffer, size_t Size) {
        const int64_t got = file.Read(Buffer, static_cast<int64_t>(Size));
        progress.BytesRead += got;
        if (got < static_cast<int64_t>(Size) && progress.BytesRead < progress.FileSize)
          throw EReadError("Stream read error");
        return static_cast<size_t>(got);
      },
      FileName, AnsiCharCount);
  std::exception_ptr firstFailure;
  // Only the first failure is kept: later ones build no message.
  auto fail = [&](auto MakeError) {
    if (!firstFailure) firstFailure = std::make_exception_ptr(MakeError());
  };
  // Keys are created on this thread, in file order; the second writer
  // closes them and writes the later half of a key's values beside it.
  // Its waits are slim ones: a thread that closed the keys waking through
  // the C runtime's condition variables (each wait a round trip to the
  // server) made the import two to four times slower, not faster. It
  // starts before anything is written: one that cannot start fails the
  // import with nothing done.
  const TSlimWait* const slimWait = TSlimWait::Get();
  const std::unique_ptr<TSecondWriter> second = slimWait ? std::make_unique<TSecondWriter>(*slimWait) : nullptr;
  auto write = [&](TRegFileKey& Key) {
    // A root alone heads a whole hive's export and holds no values.
    if (Key.Path.empty()) return;
    if (reader.Utf8()) ConvertFromUtf8(Key);
    // A path the registry cannot hold is not handed to it: the ANSI call
    // would write a shorter one.
    if (Key.Refusal != TRegRefusal::None) {
      fail([&] { return ERegistryException(RegImportKeyMessage(Key)); });
      return;
    }
    HKEY opened;
    const LONG rc = RegCreateKeyExA(RegRootKey(RegRootNames[Key.Root]), Key.Path.c_str(), 0, nullptr,
                                    REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (rc != ERROR_SUCCESS) {
      fail([&] { return ERegFileIOError(static_cast<uint32_t>(rc), RegImportKeyMessage(Key)); });
      return;
    }
    TOwnedHKEY key(opened);
    const std::vector<TRegFileValue>& values = Key.Values;
    const size_t split = second ? RegValueSplit(values) : values.size();
    bool shared = split < values.size();
    if (shared) second->Start(opened, values.data() + split, values.data() + values.size());
    // However this ends, the second writer is done with the key before it closes.
    TScopeGuard finish([&] {
      if (shared) second->Finish();
    });
    for (size_t i = 0; i < split; ++i)
      if (!WriteFileValue(opened, values[i]))
        fail([&] { return ERegistryException(RegImportValueMessage(values[i])); });
    if (shared) {
      shared = false;
      // Its values come after this thread's in the file, and so do its failures.
      if (const TRegFileValue* failed = second->Finish())
        fail([&] { return ERegistryException(RegImportValueMessage(*failed)); });
    }
    if (second) second->Close(key);
  };
  // Each key is written before the next is read.
  TRegFileKey key;
  while (reader.NextKey(key)) {
    write(key);
    ++progress.KeysDone;
    if (OnImportProgress) OnImportProgress(progress);
  }
  // A failure of a line before the one that stopped the reading comes first.
  if (firstFailure) std::rethrow_exception(firstFailure);
  if (reader.Error()) std::rethrow_exception(reader.Error());
}

void TRegFileIO::WriteRawValue(const std::string& Name, uint32_t Type, uint32_t Size, const void* Data) {
  if (!SetRawValue(CurrentKey() ? CurrentKey() : RootKey(), Name, Type, Size, Data))
    throw ERegistryException("Unable to set registry data for " + RegMessageQuote(Name));
}
