// Small PE images made in memory for the reader's tests and fuzz seeds:
// headers, one section at RVA 0x1000 (file offset 0x200), and helpers to
// place import and export tables in it.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TPEImageBuilder {
  static constexpr uint32_t PEAt = 0x80, SectionRva = 0x1000, SectionRaw = 0x200;
  bool Plus;
  std::vector<uint8_t> Bytes;
  uint32_t SectionUsed = 0;

  explicit TPEImageBuilder(bool PE32Plus, uint32_t SectionSize = 0x1000) : Plus(PE32Plus) {
    Bytes.assign(SectionRaw + SectionSize, 0);
    W16(0, 0x5A4D);
    W32(60, PEAt);
    std::memcpy(&Bytes[PEAt], "PE\0\0", 4);
    const uint32_t F = PEAt + 4;
    W16(F, Plus ? 0x8664 : 0x14c);
    W16(F + 2, 1);
    W16(F + 16, OptionalSize());
    W16(F + 18, 0x2022);
    const uint32_t O = OptionalAt();
    W16(O, Plus ? 0x20B : 0x10B);
    if (Plus) W64(O + 24, 0x180000000ULL);
    else W32(O + 28, 0x10000000);
    W32(O + 60, SectionRaw);
    W16(O + 68, 3);
    W32(O + (Plus ? 108 : 92), 16);
    const uint32_t S = O + OptionalSize();
    std::memcpy(&Bytes[S], ".data\0\0\0", 8);
    W32(S + 8, SectionSize);
    W32(S + 12, SectionRva);
    W32(S + 16, SectionSize);
    W32(S + 20, SectionRaw);
  }
  uint16_t OptionalSize() const { return Plus ? 240 : 224; }
  uint32_t OptionalAt() const { return PEAt + 24; }
  void SetDirectory(int Index, uint32_t Rva, uint32_t Size) {
    const uint32_t D = OptionalAt() + (Plus ? 112 : 96) + Index * 8;
    W32(D, Rva);
    W32(D + 4, Size);
  }

  void W16(size_t At, uint16_t V) { std::memcpy(&Bytes[At], &V, 2); }
  void W32(size_t At, uint32_t V) { std::memcpy(&Bytes[At], &V, 4); }
  void W64(size_t At, uint64_t V) { std::memcpy(&Bytes[At], &V, 8); }

  // Room in the section; returns its RVA.
  uint32_t Alloc(uint32_t Size) {
    const uint32_t Rva = SectionRva + SectionUsed;
    SectionUsed += (Size + 7) & ~7u;
    return Rva;
  }
  size_t Off(uint32_t Rva) const { return Rva - SectionRva + SectionRaw; }
  uint32_t PutText(const std::string& S) {
    const uint32_t Rva = Alloc(static_cast<uint32_t>(S.size() + 1));
    std::memcpy(&Bytes[Off(Rva)], S.c_str(), S.size() + 1);
    return Rva;
  }

  // One import descriptor per entry; a function is a name (hint 7) or,
  // written "#n", an ordinal. The descriptor table goes first in the
  // section so its RVA is the directory's.
  struct TModule {
    std::string Name;
    std::vector<std::string> Functions;
  };
  void Imports(const std::vector<TModule>& Modules) {
    const uint32_t Table = Alloc(static_cast<uint32_t>((Modules.size() + 1) * 20));
    SetDirectory(1, Table, static_cast<uint32_t>((Modules.size() + 1) * 20));
    const uint32_t Thunk = Plus ? 8 : 4;
    for (size_t m = 0; m < Modules.size(); ++m) {
      const auto& M = Modules[m];
      const uint32_t Lookup = Alloc(static_cast<uint32_t>((M.Functions.size() + 1) * Thunk));
      for (size_t f = 0; f < M.Functions.size(); ++f) {
        uint64_t V;
        if (M.Functions[f][0] == '#') {
          V = std::stoul(M.Functions[f].substr(1)) | (Plus ? 1ULL << 63 : 1ULL << 31);
        } else {
          const uint32_t H = Alloc(static_cast<uint32_t>(M.Functions[f].size() + 3));
          W16(Off(H), 7);
          std::memcpy(&Bytes[Off(H) + 2], M.Functions[f].c_str(), M.Functions[f].size() + 1);
          V = H;
        }
        if (Plus) W64(Off(Lookup) + f * 8, V);
        else W32(Off(Lookup) + f * 4, static_cast<uint32_t>(V));
      }
      const size_t D = Off(Table) + m * 20;
      W32(D, Lookup);
      W32(D + 12, PutText(M.Name));
      W32(D + 16, Lookup);
    }
  }

  // Export directory with Functions addresses (RVA 0x1100 + i) and the
  // given names, name i naming function i.
  void Exports(uint32_t Functions, const std::vector<std::string>& Names, uint32_t Base = 1) {
    const uint32_t Dir = Alloc(40);
    SetDirectory(0, Dir, 40);
    const uint32_t Funcs = Alloc(Functions * 4), NameTable = Alloc(static_cast<uint32_t>(Names.size() * 4)),
                   Ords = Alloc(static_cast<uint32_t>(Names.size() * 2));
    for (uint32_t i = 0; i < Functions; ++i) W32(Off(Funcs) + i * 4, 0x1100 + i);
    for (size_t i = 0; i < Names.size(); ++i) {
      W32(Off(NameTable) + i * 4, PutText(Names[i]));
      W16(Off(Ords) + i * 2, static_cast<uint16_t>(i));
    }
    const size_t D = Off(Dir);
    W32(D + 16, Base);
    W32(D + 20, Functions);
    W32(D + 24, static_cast<uint32_t>(Names.size()));
    W32(D + 28, Funcs);
    W32(D + 32, NameTable);
    W32(D + 36, Ords);
  }

  // A resource directory as linkers lay it out: types, their names, one
  // language (1033) each, then the data entries and the data (Size bytes
  // of 0x5A each). A name starting with "#" is an ordinal. Returns the
  // directory's RVA; DataEntries gets each data entry's file offset in the
  // order given.
  struct TRes {
    uint16_t Type;
    std::string Name;
    uint32_t Size;
  };
  uint32_t Resources(const std::vector<TRes>& List, std::vector<size_t>* DataEntries = nullptr) {
    std::map<uint16_t, std::vector<size_t>> types;
    for (size_t i = 0; i < List.size(); ++i) types[List[i].Type].push_back(i);
    const uint32_t Root = Alloc(static_cast<uint32_t>(16 + 8 * types.size()));
    SetDirectory(2, Root, 0);
    auto dir = [&](uint32_t At, uint16_t Named, uint16_t Ids) {
      W16(Off(At) + 12, Named);
      W16(Off(At) + 14, Ids);
    };
    dir(Root, 0, static_cast<uint16_t>(types.size()));
    std::vector<size_t> entries(List.size());
    size_t t = 0;
    for (const auto& [type, items] : types) {
      const uint32_t TypeDir = Alloc(static_cast<uint32_t>(16 + 8 * items.size()));
      W32(Off(Root) + 16 + t * 8, type);
      W32(Off(Root) + 16 + t * 8 + 4, 0x80000000u | (TypeDir - Root));
      ++t;
      uint16_t named = 0;
      for (size_t i : items) named += List[i].Name[0] != '#';
      dir(TypeDir, named, static_cast<uint16_t>(items.size() - named));
      for (size_t k = 0; k < items.size(); ++k) {
        const TRes& r = List[items[k]];
        const size_t e = Off(TypeDir) + 16 + k * 8;
        if (r.Name[0] == '#') {
          W32(e, static_cast<uint32_t>(std::stoul(r.Name.substr(1))));
        } else {
          const uint32_t N = Alloc(static_cast<uint32_t>(2 + 2 * r.Name.size()));
          W16(Off(N), static_cast<uint16_t>(r.Name.size()));
          for (size_t c = 0; c < r.Name.size(); ++c) W16(Off(N) + 2 + 2 * c, static_cast<uint8_t>(r.Name[c]));
          W32(e, 0x80000000u | (N - Root));
        }
        const uint32_t LangDir = Alloc(24);
        W32(e + 4, 0x80000000u | (LangDir - Root));
        dir(LangDir, 0, 1);
        const uint32_t Entry = Alloc(16);
        W32(Off(LangDir) + 16, 1033);
        W32(Off(LangDir) + 20, Entry - Root);
        const uint32_t Data = Alloc(r.Size);
        std::memset(&Bytes[Off(Data)], 0x5A, r.Size);
        W32(Off(Entry), Data);
        W32(Off(Entry) + 4, r.Size);
        entries[items[k]] = Off(Entry);
      }
    }
    if (DataEntries) *DataEntries = entries;
    return Root;
  }
};
