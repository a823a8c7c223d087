#include "maintenance/RegFileIO.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "maintenance/RegFile.h"
#include "rtl/AtomicFile.h"
#include "rtl/Scope.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "shell/Helpers.h"

namespace {

const HKEY kRootKeys[RegRootCount] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                                      HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

// The data buffer starts at 64 KB and grows in whole 64 KB steps.
constexpr size_t kDataStep = 65536;
// Value names reach 16383 characters, two bytes each in a DBCS code page.
constexpr size_t kValueNameBytes = 32768;
constexpr size_t kKeyNameBytes = 512;

size_t DataBufferFor(size_t Size) { return Size / kDataStep * kDataStep + kDataStep; }

// Threads of an export. Each call to the registry waits for the system
// (the registry server, under Wine) to answer; a few readers keep it busy
// meanwhile. An import stays on one thread: writers from several threads
// measured slower there.
constexpr size_t kExportThreads = 3;

// One key of an export: its header and values, then its subkeys in the
// order the registry enumerates them. A key read only part way holds the
// failure that stopped it.
struct TExportNode {
  std::string RelPath;
  std::string Text;
  std::exception_ptr Error;
  std::vector<std::unique_ptr<TExportNode>> Children;
};

// The walk of an export: every key below the exported one, read by a few
// threads, each key into its own node; the file is the nodes in tree
// order, so it is the same as one thread's walk would give.
class TExportWalk {
 public:
  TExportWalk(std::string BaseName, HKEY Start) : FBaseName(std::move(BaseName)), FStart(Start) {}

  void Run() {
    FRoot.reset(new TExportNode);
    FQueue.push_back(FRoot.get());
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < kExportThreads; ++t) helpers.emplace_back([this] { Work(); });
    Work();
    for (std::thread& h : helpers) h.join();
  }

  // Appends the keys in order up to the first failure, then raises it.
  void AppendTo(std::string& Out) const {
    std::exception_ptr failure;
    if (FRoot) Append(*FRoot, Out, failure);
    if (failure) std::rethrow_exception(failure);
  }

 private:
  // The room each thread reads into.
  struct TBuffers {
    std::vector<uint8_t> Data = std::vector<uint8_t>(kDataStep);
    std::vector<char> Name = std::vector<char>(kValueNameBytes);
    std::vector<char> KeyName = std::vector<char>(kKeyNameBytes);
  };

  static bool Append(const TExportNode& Node, std::string& Out, std::exception_ptr& Failure) {
    Out += Node.Text;
    if (Node.Error) {
      Failure = Node.Error;
      return false;
    }
    for (const auto& child : Node.Children)
      if (!Append(*child, Out, Failure)) return false;
    return true;
  }

  void Work() {
    TBuffers buffers;
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
      FWake.wait(lock, [this] { return !FQueue.empty() || FBusy == 0; });
      if (FQueue.empty()) return;  // nothing queued and nobody reading: done
      TExportNode* node = FQueue.back();
      FQueue.pop_back();
      ++FBusy;
      lock.unlock();
      try {
        Read(*node, buffers);
      } catch (...) {
        node->Error = std::current_exception();
      }
      lock.lock();
      --FBusy;
      // Last in, first out: a thread goes on down the tree it is in.
      for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
        FQueue.push_back(child->get());
      FWake.notify_all();
    }
  }

  // Below the exported key, a key the walk may not open or read is left
  // out (no text).
  void Read(TExportNode& Node, TBuffers& B) {
    const bool start = Node.RelPath.empty();
    HKEY opened = FStart;
    if (!start && RegOpenKeyExA(FStart, Node.RelPath.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
    TOwnedHKEY owned(start ? nullptr : opened);
    DWORD subKeys = 0, values = 0, maxName = 0, maxData = 0;
    LONG rc = RegQueryInfoKeyA(opened, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &maxName,
                               &maxData, nullptr, nullptr);
    // Below the exported key, a key the walk may not read is left out, and
    // so is a key that opens as a stand-in handle answering no queries
    // (Perflib\009 opens as the performance-text pseudo-key).
    if ((rc == ERROR_ACCESS_DENIED || rc == ERROR_INVALID_HANDLE) && !start) return;
    if (rc != ERROR_SUCCESS) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to query key info");
    std::string& out = Node.Text;
    out += "\r\n[";
    out += RegJoinPath({FBaseName, Node.RelPath});
    out += "]\r\n";
    if (maxData > B.Data.size()) B.Data.resize(DataBufferFor(maxData));
    // Each read offers the key's longest name and data, not the whole
    // buffers: the system's cost of a read grows with the room offered
    // (ten times slower with 32 KB and 64 KB on every value).
    const DWORD nameRoom = std::min<DWORD>((maxName + 1) * 2, static_cast<DWORD>(B.Name.size()));
    for (DWORD i = 0; i < values; ++i) {
      DWORD nameLength, type, size;
      DWORD offerName = nameRoom, offerData = maxData;
      for (;;) {
        nameLength = offerName;
        size = offerData;
        rc = RegEnumValueA(opened, i, B.Name.data(), &nameLength, nullptr, &type, B.Data.data(), &size);
        if (rc != ERROR_MORE_DATA) break;
        // Grown since the count was taken: read it again with more room.
        if (size > offerData) {
          if (size > B.Data.size()) B.Data.resize(DataBufferFor(size));
          offerData = size;
        } else if (offerName < B.Name.size()) {
          offerName = static_cast<DWORD>(B.Name.size());
        } else {
          break;
        }
      }
      if (rc == ERROR_NO_MORE_ITEMS) break;  // values deleted meanwhile
      if (rc != ERROR_SUCCESS) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to get value info");
      AppendRegValue(out, std::string_view(B.Name.data(), nameLength), type, B.Data.data(), size);
    }
    // As many as the count said: asking once more only to hear "no more"
    // would cost a call to the registry per key.
    for (DWORD i = 0; i < subKeys; ++i) {
      DWORD length = static_cast<DWORD>(B.KeyName.size());
      if (RegEnumKeyExA(opened, i, B.KeyName.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      auto child = std::make_unique<TExportNode>();
      child->RelPath = start ? std::string(B.KeyName.data(), length)
                             : Node.RelPath + "\\" + std::string(B.KeyName.data(), length);
      Node.Children.push_back(std::move(child));
    }
  }

  std::string FBaseName;
  HKEY FStart;
  std::unique_ptr<TExportNode> FRoot;
  std::mutex FLock;
  std::condition_variable FWake;
  std::vector<TExportNode*> FQueue;
  size_t FBusy = 0;
};

std::string ReadWholeFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  std::string text(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
  return text;
}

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

void ConvertFromUtf8(TRegFileContent& Content) {
  for (TRegFileKey& key : Content.Keys) {
    key.Path = Utf8ToAnsi(key.Path);
    for (TRegFileValue& value : key.Values) {
      value.Name = Utf8ToAnsi(value.Name);
      if (!value.Quoted) continue;
      std::string text(value.Data.begin(), value.Data.end() - 1);
      text = Utf8ToAnsi(text);
      value.Data.assign(text.begin(), text.end());
      value.Data.push_back(0);
    }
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
  const std::string baseName = Prefix.empty() ? RegJoinPath({RegRootName(root), CurrentPath()}) : Prefix;
  std::string out = "REGEDIT4\r\n";
  // What was read is saved also when the walk fails part way.
  TScopeGuard save([&] {
    out += "\r\n";
    WriteFileAtomic(FileName, [&](TStream& Stream) {
      Stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
    });
  });
  // The exported key itself must open, or the file would be empty without
  // a word.
  HKEY start;
  const LONG rc = RegOpenKeyExA(RootKey(), CurrentPath().c_str(), 0, KEY_READ, &start);
  if (rc != ERROR_SUCCESS) throw ERegFileIOError(static_cast<uint32_t>(rc), "Unable to open key " + baseName);
  TOwnedHKEY owned(start);
  TExportWalk walk(baseName, start);
  walk.Run();
  walk.AppendTo(out);
}

namespace {

void SetRawValue(HKEY Key, const std::string& Name, uint32_t Type, uint32_t Size, const void* Data) {
  LONG rc = RegSetValueExA(Key, Name.c_str(), 0, Type, static_cast<const BYTE*>(Data), Size);
  if (rc != ERROR_SUCCESS) throw ERegistryException("Unable to set registry data for " + Name);
}

// One key of an import and the keys without values above it that wait for
// it: creating a key creates the keys above it, so such a key costs no
// calls of its own unless that creation fails.
struct TImportStep {
  const TRegFileKey* Key;
  std::vector<const TRegFileKey*> Waiting;
};

// The first failure and where it happened (the step, then the item in it:
// the keys waiting for the step, the step's key, its values).
struct TImportFailure {
  size_t Step = 0, Item = 0;
  std::exception_ptr Error;
};

void RunImportSteps(const std::vector<TImportStep>& Steps, TImportFailure& First) {
  auto failed = [&](size_t Step, size_t Item, std::exception_ptr Error) {
    if (!First.Error || Step < First.Step || (Step == First.Step && Item < First.Item)) First = {Step, Item, Error};
  };
  auto createFailure = [](LONG Code, const TRegFileKey& Key) {
    return std::make_exception_ptr(ERegFileIOError(
        static_cast<uint32_t>(Code), "Unable to create key " + RegJoinPath({RegRootNames[Key.Root], Key.Path})));
  };
  for (size_t s = 0; s < Steps.size(); ++s) {
    try {
      const TImportStep& step = Steps[s];
      const HKEY root = RegRootKey(RegRootNames[step.Key->Root]);
      HKEY opened;
      // An empty path opens the root key itself, as a handle of its own.
      LONG rc = RegCreateKeyExA(root, step.Key->Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                nullptr, &opened, nullptr);
      if (rc != ERROR_SUCCESS) {
        for (size_t w = 0; w < step.Waiting.size(); ++w) {
          HKEY made;
          const LONG madeRc = RegCreateKeyExA(root, step.Waiting[w]->Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_SET_VALUE, nullptr, &made, nullptr);
          if (madeRc == ERROR_SUCCESS) RegCloseKey(made);
          else failed(s, w, createFailure(madeRc, *step.Waiting[w]));
        }
        failed(s, step.Waiting.size(), createFailure(rc, *step.Key));
        continue;
      }
      TOwnedHKEY key(opened);
      const std::vector<TRegFileValue>& values = step.Key->Values;
      for (size_t v = 0; v < values.size(); ++v) {
        try {
          SetRawValue(opened, values[v].Name, values[v].Type, static_cast<uint32_t>(values[v].Data.size()),
                      values[v].Data.data());
        } catch (const ERegistryException&) {
          failed(s, step.Waiting.size() + 1 + v, std::current_exception());
        }
      }
    } catch (...) {
      failed(s, SIZE_MAX, std::current_exception());
    }
  }
}


}  // namespace

void TRegFileIO::ImportFile(const std::string& FileName) {
  TRegFileContent content = ParseRegFile(ReadWholeFile(FileName), FileName);
  if (content.Utf8) ConvertFromUtf8(content);
  if (content.Keys.empty()) {
    CloseKey();
    return;
  }

  std::vector<TImportStep> steps;
  std::vector<const TRegFileKey*> waiting;
  auto below = [](const TRegFileKey& Key, const TRegFileKey& Above) {
    return Key.Root == Above.Root && !Above.Path.empty() && Key.Path.size() > Above.Path.size() &&
           Key.Path[Above.Path.size()] == '\\' && Key.Path.compare(0, Above.Path.size(), Above.Path) == 0;
  };
  for (size_t k = 0; k < content.Keys.size(); ++k) {
    const TRegFileKey& key = content.Keys[k];
    if (key.Values.empty() && k + 1 < content.Keys.size() && below(content.Keys[k + 1], key)) {
      waiting.push_back(&key);
      continue;
    }
    steps.push_back({&key, std::move(waiting)});
    waiting.clear();
  }

  TImportFailure failure;
  RunImportSteps(steps, failure);
  // The object ends as the import used to leave it: on the last key's
  // root, no key open.
  Connect(RegRootKey(RegRootNames[content.Keys.back().Root]));
  CloseKey();
  if (failure.Error) std::rethrow_exception(failure.Error);
}

void TRegFileIO::WriteRawValue(const std::string& Name, uint32_t Type, uint32_t Size, const void* Data) {
  SetRawValue(CurrentKey() ? CurrentKey() : RootKey(), Name, Type, Size, Data);
}
