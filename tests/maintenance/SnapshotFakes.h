// In-memory stand-ins for the file system and the registry as the
// snapshot recorders read them, and helpers that run a recorder or a merge
// on text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/DirSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "rtl/Errors.h"
#include "rtl/Streams.h"

// Folders by their recorder name ("c:", "c:\dir"), each with its entries.
class TFakeDirs : public TDirLister {
 public:
  std::map<std::string, std::vector<TDirEntry>> Folders;
  // Called with each folder listed.
  std::function<void(const std::string&)> OnList;

  bool List(const std::string& Folder, std::vector<TDirEntry>& Entries) override {
    if (OnList) OnList(Folder);
    auto it = Folders.find(Folder);
    if (it == Folders.end()) return false;
    Entries = it->second;
    return true;
  }
  // A file (Stamp) or a folder (Folder true) at Path ("c:\a\b.txt"),
  // adding the folders on its way.
  void Add(const std::string& Path, uint32_t Stamp = 1, bool Folder = false) {
    const size_t slash = Path.rfind('\\');
    std::string parent = Path.substr(0, slash);
    const std::string name = Path.substr(slash + 1);
    if (parent.find('\\') != std::string::npos && !Folders.count(parent)) Add(parent, 7, true);
    auto& list = Folders[parent];
    list.push_back({name, Stamp, Folder, true});
    if (Folder) Folders[Path];
  }
};

// A registry tree: keys with values (in enumeration order) and subkeys.
class TFakeRegistry : public TRegistrySource {
 public:
  struct TValue {
    std::string Name;
    uint32_t Type;
    std::string Data;
  };
  struct TNode {
    std::vector<TValue> Values;
    std::map<std::string, std::unique_ptr<TNode>> Keys;
    bool Vanished = false;  // its listing finds it deleted
    bool Denied = false;    // cannot be opened
    bool Fails = false;     // its listing raises
  };
  TNode Hives[RegHiveCount];

  // The key at Path ("Software\Tool") below Hive, made on the way.
  TNode& Key(TRegHive Hive, const std::string& Path) {
    TNode* n = &Hives[static_cast<int>(Hive)];
    size_t start = 0;
    while (start < Path.size()) {
      size_t end = Path.find('\\', start);
      if (end == std::string::npos) end = Path.size();
      auto& child = n->Keys[Path.substr(start, end - start)];
      if (!child) child = std::make_unique<TNode>();
      n = child.get();
      start = end + 1;
    }
    return *n;
  }
  void Set(TRegHive Hive, const std::string& Path, const std::string& Name, uint32_t Type, const std::string& Data) {
    auto& values = Key(Hive, Path).Values;
    for (TValue& v : values)
      if (v.Name == Name) {
        v = {Name, Type, Data};
        return;
      }
    values.push_back({Name, Type, Data});
  }
  void SetString(TRegHive Hive, const std::string& Path, const std::string& Name, const std::string& Text) {
    Set(Hive, Path, Name, RegSz, Text + std::string(1, '\0'));
  }

  struct TFakeKey : TKey {
    TNode* Node;
    explicit TFakeKey(TNode* N) : Node(N) {}
  };
  std::unique_ptr<TKey> OpenHive(TRegHive Hive) override {
    return std::make_unique<TFakeKey>(&Hives[static_cast<int>(Hive)]);
  }
  std::unique_ptr<TKey> OpenKey(TKey& Parent, const std::string& Name) override {
    auto& keys = static_cast<TFakeKey&>(Parent).Node->Keys;
    auto it = keys.find(Name);
    if (it == keys.end() || it->second->Denied) return nullptr;
    return std::make_unique<TFakeKey>(it->second.get());
  }
  bool Values(TKey& Key, const TValueSink& Sink) override {
    TNode* n = static_cast<TFakeKey&>(Key).Node;
    if (n->Fails) throw EOSError("Cannot list the values of a key. Access is denied");
    if (n->Vanished) return false;
    for (const TValue& v : n->Values)
      Sink(v.Name, v.Type, reinterpret_cast<const uint8_t*>(v.Data.data()), v.Data.size());
    return true;
  }
  bool SubKeys(TKey& Key, std::vector<std::string>& Names) override {
    TNode* n = static_cast<TFakeKey&>(Key).Node;
    if (n->Vanished) return false;
    // Reverse order: the recorder must sort for itself.
    for (auto it = n->Keys.rbegin(); it != n->Keys.rend(); ++it) Names.push_back(it->first);
    return true;
  }
};

// A progress that counts its tests and says stop from call StopAt on.
class TCountingProgress : public TSnapshotProgress {
 public:
  explicit TCountingProgress(int StopAt = -1) : FStopAt(StopAt) {}
  void Text(const std::string& T) override { Texts.push_back(T); }
  bool Stopped() override {
    ++Calls;
    if (OnStop) OnStop(Calls);
    return FStopAt >= 0 && Calls >= FStopAt;
  }
  std::vector<std::string> Texts;
  int Calls = 0;
  std::function<void(int)> OnStop;

 private:
  int FStopAt;
};

// Lines joined with CR LF, each ended by one.
inline std::string Lines(std::initializer_list<std::string> L) {
  std::string s;
  for (const std::string& l : L) s += l + "\r\n";
  return s;
}

inline std::string RecordDirs(TFakeDirs& Dirs, std::vector<std::string> Roots) {
  TStringStream out;
  TSnapshotProgress p;
  RecordDirectories(out, std::move(Roots), Dirs, p);
  return out.DataString();
}

inline std::string RecordReg(TFakeRegistry& Reg, TRegHiveSet Hives) {
  TStringStream out;
  TSnapshotProgress p;
  RecordRegistry(out, Hives, Reg, p);
  return out.DataString();
}

inline TRegHiveSet OnlyHive(TRegHive H) {
  TRegHiveSet s{};
  s[static_cast<int>(H)] = true;
  return s;
}
