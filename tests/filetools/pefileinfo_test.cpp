// The PE reader on images made in memory: PE32 and PE32+ headers, imports
// merged per module, exports bounded by the function count, MS-DOS-only
// files, and malformed images that must read nothing past the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PEImageBuilder.h"
#include "services/PEFileInfo.h"
#include "rtl/Streams.h"

namespace {

std::unique_ptr<TPEFileInfo> Read(const std::vector<uint8_t>& Bytes, uint8_t Format = 0) {
  TMemoryStream S;
  if (!Bytes.empty()) S.Write(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  return std::make_unique<TPEFileInfo>(S, Format);
}

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> V;
  for (int i = 0; i < L.Count(); ++i) V.push_back(L[i]);
  return V;
}

std::string Value(const TStrings& L, const std::string& Label) {
  for (int i = 0; i < L.Count(); ++i)
    if (L[i].rfind(Label + "\t", 0) == 0) return L[i].substr(Label.size() + 1);
  return "<none>";
}

std::vector<std::string> Functions(const TPEFileInfo& P, const std::string& Module) {
  const int i = P.ImportList().IndexOf(Module);
  if (i < 0) return {"<missing>"};
  std::vector<std::string> V;
  for (const auto& E : static_cast<TPeImport*>(P.ImportList().Objects(i))->Items)
    V.push_back(E.Name.empty() ? "#" + std::to_string(E.Number) : E.Name + "/" + std::to_string(E.Number));
  return V;
}

TEST(PEFileInfo, ImportsOfBothFormatsMergeModulesAndReadOrdinals) {
  for (bool Plus : {false, true}) {
    SCOPED_TRACE(Plus ? "PE32+" : "PE32");
    TPEImageBuilder B(Plus);
    B.Imports({{"USER32.dll", {"MessageBoxA"}},
               {"KERNEL32.dll", {"ExitProcess", "#12"}},
               {"kernel32.dll", {"Sleep"}},
               {"ADVAPI32.dll", {}}});
    const auto P = Read(B.Bytes);
    ASSERT_TRUE(P->IsPE());
    EXPECT_EQ(P->IsPE32Plus(), Plus);
    // Sorted without regard to case; the second kernel32 descriptor adds to the first.
    EXPECT_EQ(Lines(P->ImportList()), (std::vector<std::string>{"ADVAPI32.dll", "KERNEL32.dll", "USER32.dll"}));
    EXPECT_EQ(Functions(*P, "kernel32.dll"), (std::vector<std::string>{"ExitProcess/7", "#12", "Sleep/7"}));
    EXPECT_EQ(Functions(*P, "USER32.dll"), (std::vector<std::string>{"MessageBoxA/7"}));
  }
}

TEST(PEFileInfo, HeaderListsOfBothFormats) {
  struct {
    bool Plus;
    const char* Machine;
    const char* ImageBase;
    const char* BaseOfData;
    const char* SizeOfOptional;
  } Cases[] = {{false, "Intel 80386", "268435456", "0", "224"}, {true, "x64", "6442450944", "<none>", "240"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Machine);
    TPEImageBuilder B(C.Plus);
    B.W64(B.OptionalAt() + 72, 0x0000000100000000ULL);  // PE32+ stack reserve over 4 GB; PE32 reserve 0, commit 1
    const auto P = Read(B.Bytes);
    EXPECT_EQ(P->MSDOSHeaderList().Count(), 17);
    EXPECT_EQ(Value(P->MSDOSHeaderList(), "PE header address"), "128");
    EXPECT_EQ(P->PEHeaderList().Count(), 7);
    EXPECT_EQ(Value(P->PEHeaderList(), "Machine"), C.Machine);
    EXPECT_EQ(Value(P->PEHeaderList(), "Size of optional header"), C.SizeOfOptional);
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Image base"), C.ImageBase);
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Base of data"), C.BaseOfData);
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Size of stack reserve"), C.Plus ? "4294967296" : "0");
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Size of stack commit"), C.Plus ? "0" : "1");
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Subsystem"), "Windows console subsystem required");
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Loader Flags"), "No flags set");
    EXPECT_EQ(Value(P->OptionalHeaderList(), "Number of entries in data directory"), "16");
  }
}

TEST(PEFileInfo, DllCharacteristicsAndNumberFormat) {
  struct {
    uint16_t Value;
    int Lines;
  } Cases[] = {{0, 0}, {0x000C, 2}, {0x0140, 0}, {0x000F, 4}};
  for (const auto& C : Cases) {
    TPEImageBuilder B(true);
    B.W16(B.OptionalAt() + 70, C.Value);
    const auto P = Read(B.Bytes);
    int N = 0;
    for (const auto& L : Lines(P->OptionalHeaderList())) N += L.rfind("DLL Characteristics\t", 0) == 0;
    EXPECT_EQ(N, C.Lines) << C.Value;
  }
  TPEImageBuilder B(true);
  const auto Hex = Read(B.Bytes, 1);
  EXPECT_EQ(Value(Hex->OptionalHeaderList(), "Image base"), "$180000000");
  EXPECT_EQ(Value(Hex->MSDOSHeaderList(), "Magic number"), "$5a4d");
}

TEST(PEFileInfo, ExportsListOnlyAsManyAsFunctions) {
  TPEImageBuilder B(true);
  B.Exports(2, {"Zeta", "alpha", "Extra"}, 5);
  const auto P = Read(B.Bytes);
  EXPECT_EQ(Lines(P->ExportList()), (std::vector<std::string>{"alpha\t6\t4353", "Zeta\t5\t4352"}));

  // A set Characteristics field leaves the list empty.
  B.W32(B.Off(B.SectionRva), 1);
  EXPECT_EQ(Read(B.Bytes)->ExportList().Count(), 0);
}

// The reader keeps a few 16 KiB windows of the file: names that straddle
// a window's edge, lie in more windows than it keeps (one read again after
// its window was let go), run past the length limit or to the end of the
// file read as their bytes say.
TEST(PEFileInfo, ExportNamesAcrossWindowsAndAtTheEnd) {
  const uint32_t Window = 0x4000;
  TPEImageBuilder B(true, 12 * Window);
  const std::string Long(300, 'L');
  const struct {
    size_t At;  // file offset of the name
    std::string Text;
  } Names[] = {{Window - 3, "Straddle1"},     {11 * Window - 10, Long},     {2 * Window + 5, "third"},
               {5 * Window - 1, "Straddle2"}, {B.Bytes.size() - 4, "Tail"}, {7 * Window + 9, "seventh"},
               {8 * Window + 9, "eighth"},    {9 * Window + 9, "ninth"},    {10 * Window + 9, "again"}};
  B.Exports(std::size(Names), std::vector<std::string>(std::size(Names), "x"));
  uint32_t Dir, NameTable;
  std::memcpy(&Dir, &B.Bytes[B.OptionalAt() + 112], 4);
  std::memcpy(&NameTable, &B.Bytes[B.Off(Dir) + 32], 4);
  for (size_t i = 0; i < std::size(Names); ++i) {
    const auto& N = Names[i];
    std::memcpy(&B.Bytes[N.At], N.Text.data(), N.Text.size());
    if (N.At + N.Text.size() < B.Bytes.size()) B.Bytes[N.At + N.Text.size()] = 0;  // "Tail" has none
    const size_t Rva = N.At - TPEImageBuilder::SectionRaw + TPEImageBuilder::SectionRva;
    B.W32(B.Off(NameTable) + i * 4, static_cast<uint32_t>(Rva));
  }
  const auto P = Read(B.Bytes);
  EXPECT_EQ(Lines(P->ExportList()),
            (std::vector<std::string>{"again\t9\t4360", "eighth\t7\t4358", std::string(256, 'L') + "\t2\t4353",
                                      "ninth\t8\t4359", "seventh\t6\t4357", "Straddle1\t1\t4352",
                                      "Straddle2\t4\t4355", "Tail\t5\t4356", "third\t3\t4354"}));
}

TEST(PEFileInfo, MSDOSOnlyFileAndTooShortFiles) {
  std::vector<uint8_t> Dos(64, 0);
  Dos[0] = 'M', Dos[1] = 'Z', Dos[2] = 0x90;
  const auto P = Read(Dos);
  EXPECT_TRUE(P->IsMZ());
  EXPECT_FALSE(P->IsPE());
  EXPECT_EQ(P->MSDOSHeaderList().Count(), 17);
  EXPECT_EQ(P->MSDOSHeaderList()[1], "Bytes on last page of file\t144");
  EXPECT_EQ(Lines(P->PEHeaderList()), (std::vector<std::string>{"Not a PE File"}));
  EXPECT_EQ(P->OptionalHeaderList().Count() + P->ImportList().Count() + P->ExportList().Count(), 0);

  for (size_t Size : {0, 1, 10}) {
    const auto Short = Read(std::vector<uint8_t>(Size, 'M'));
    EXPECT_EQ(Short->MSDOSHeaderList().Count(), 17) << Size;
    EXPECT_FALSE(Short->IsPE()) << Size;
  }
}

// Each case breaks one offset or count of an image with imports and
// exports; the reader must keep inside the file (ASan watches) and give
// the lists named.
TEST(PEFileInfo, MalformedImagesReadNothingOutsideTheFile) {
  auto Good = [] {
    TPEImageBuilder B(true);
    B.Imports({{"a.dll", {"f", "#3"}}, {"b.dll", {"g"}}});
    B.Exports(3, {"x", "y", "z"});
    return B;
  };
  struct {
    const char* Name;
    void (*Break)(TPEImageBuilder&);
    int Imports;  // -1: do not check
  } Cases[] = {
      {"import RVA in no section", [](TPEImageBuilder& B) { B.SetDirectory(1, 0x90000, 40); }, 0},
      {"no sections", [](TPEImageBuilder& B) { B.W16(TPEImageBuilder::PEAt + 6, 0); }, 0},
      {"65535 sections", [](TPEImageBuilder& B) { B.W16(TPEImageBuilder::PEAt + 6, 0xFFFF); }, 2},
      {"optional header past the end", [](TPEImageBuilder& B) { B.W16(TPEImageBuilder::PEAt + 20, 0xFFFF); }, 0},
      {"PE address past the end", [](TPEImageBuilder& B) { B.W32(60, 0xFFFFFFF0); }, 0},
      {"section raw data past the end",
       [](TPEImageBuilder& B) { B.W32(B.OptionalAt() + 240 + 20, 0xFFFFFF00); }, 0},
      {"huge section size", [](TPEImageBuilder& B) { B.W32(B.OptionalAt() + 240 + 8, 0xFFFFFFFF); }, 2},
      {"name RVA outside", [](TPEImageBuilder& B) { B.W32(B.Off(0x1000) + 12, 0x7FFFFFF0); }, 1},
      {"thunk RVA outside",
       [](TPEImageBuilder& B) {
         B.W32(B.Off(0x1000), 0x7FFFFFF0);
         B.W32(B.Off(0x1000) + 16, 0x7FFFFFF0);
       },
       2},
      {"data directory count 0", [](TPEImageBuilder& B) { B.W32(B.OptionalAt() + 108, 0); }, 0},
      {"export counts huge",
       [](TPEImageBuilder& B) {
         uint32_t Dir;
         std::memcpy(&Dir, &B.Bytes[B.OptionalAt() + 112], 4);
         B.W32(B.Off(Dir) + 20, 0xFFFFFFFF);
         B.W32(B.Off(Dir) + 24, 0xFFFFFFFF);
       },
       -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPEImageBuilder B = Good();
    C.Break(B);
    const auto P = Read(B.Bytes);
    if (C.Imports >= 0) {
      EXPECT_EQ(P->ImportList().Count(), C.Imports);
    }
    EXPECT_EQ(P->MSDOSHeaderList().Count(), 17);
  }

  // Every truncation of a good image.
  const TPEImageBuilder B = Good();
  for (size_t Size = 0; Size <= B.Bytes.size(); Size += 7) {
    std::vector<uint8_t> Cut(B.Bytes.begin(), B.Bytes.begin() + static_cast<std::ptrdiff_t>(Size));
    Read(Cut);
  }
}

TEST(PEFileInfo, DescriptorsSharingOneEndlessThunkTableStop) {
  // Every descriptor names the same module and the same table of thunks
  // that runs to the end of the file: the work stays bounded by the size.
  TPEImageBuilder B(true, 0x10000);
  const uint32_t Count = 2000;
  const uint32_t Table = B.Alloc((Count + 1) * 20);
  B.SetDirectory(1, Table, (Count + 1) * 20);
  const uint32_t Name = B.PutText("loop.dll");
  const uint32_t Thunks = B.Alloc(8);
  for (size_t At = B.Off(Thunks); At + 8 <= B.Bytes.size(); At += 8) B.W64(At, (1ULL << 63) | 1);
  for (uint32_t i = 0; i < Count; ++i) {
    B.W32(B.Off(Table) + i * 20, Thunks);
    B.W32(B.Off(Table) + i * 20 + 12, Name);
  }
  const auto P = Read(B.Bytes);
  ASSERT_EQ(P->ImportList().Count(), 1);
  EXPECT_LE(static_cast<TPeImport*>(P->ImportList().Objects(0))->Items.size(), B.Bytes.size() / 8 + 1);
}

// The resource directory: every resource with where its data lie, and
// each way a file can be unfit for the loader, said in Damage.
TEST(PEFileInfo, ResourceDirectoryAndDamage) {
  std::vector<size_t> Entries;
  auto Good = [&] {
    TPEImageBuilder B(true);
    B.Resources({{3, "#1", 40}, {3, "#2", 20}, {10, "PACKAGEINFO", 12}, {6, "#2", 8}}, &Entries);
    return B;
  };
  {
    const TPEImageBuilder B = Good();
    const auto P = Read(B.Bytes);
    EXPECT_EQ(P->Damage(), "");
    std::vector<std::string> Rows;
    for (const TPeResource& R : P->Resources()) {
      Rows.push_back(ResTypeName(R.Entry.Type, AsciiText(R.Entry.Type.Name)) + " " +
                     ResNameText(R.Entry.Name, AsciiText(R.Entry.Name.Name)) + " " + std::to_string(R.Entry.Language) +
                     " " + std::to_string(R.Entry.DataSize));
      ASSERT_LE(R.FileOffset + R.Entry.DataSize, B.Bytes.size());
      EXPECT_EQ(B.Bytes[R.FileOffset], 0x5A);
    }
    EXPECT_EQ(Rows, (std::vector<std::string>{"RT_ICON 1 1033 40", "RT_ICON 2 1033 20", "RT_STRING 2 1033 8",
                                              "RT_RCDATA PACKAGEINFO 1033 12"}));
  }
  const size_t Section = TPEImageBuilder::PEAt + 24 + 240;
  const uint32_t Root = TPEImageBuilder::SectionRaw;  // the directory comes first in the section
  struct {
    const char* Name;
    std::function<void(TPEImageBuilder&)> Break;
    const char* Damage;
  } Cases[] = {
      {"no MS-DOS header", [](TPEImageBuilder& B) { B.W16(0, 0); }, "It is not a program file (no MS-DOS header)"},
      {"no PE header", [](TPEImageBuilder& B) { B.Bytes[TPEImageBuilder::PEAt] = 'X'; },
       "It is not a program file (no PE header)"},
      {"section table past the end", [](TPEImageBuilder& B) { B.W16(TPEImageBuilder::PEAt + 6, 0xFFFF); },
       "The file is damaged: its section table runs past the end of the file"},
      {"section data past the end", [&](TPEImageBuilder& B) { B.W32(Section + 20, 0x1000); },
       "The file is damaged: section \".data\" runs past the end of the file (4608 bytes)"},
      {"file cut in its section", [](TPEImageBuilder& B) { B.Bytes.resize(0x300); },
       "The file is damaged: section \".data\" runs past the end of the file (768 bytes)"},
      {"resource claiming 1 GB", [&](TPEImageBuilder& B) { B.W32(Entries[0] + 4, 0x40000000); },
       "The file is damaged: resource RT_ICON 1 claims 1073741824 bytes at RVA "},
      {"resource data in no section", [&](TPEImageBuilder& B) { B.W32(Entries[2], 0x90000); },
       "The file is damaged: resource RT_RCDATA PACKAGEINFO claims 12 bytes at RVA 589824, outside"},
      {"directory in no section", [](TPEImageBuilder& B) { B.SetDirectory(2, 0x90000, 0); },
       "The file is damaged: the resource directory lies outside its sections"},
      {"type without a directory", [&](TPEImageBuilder& B) { B.Bytes[Root + 16 + 7] = 0; },
       "The file is damaged: the resource directory is malformed at offset 16: type entry without a directory"},
      {"more entries than bytes", [&](TPEImageBuilder& B) { B.W16(Root + 14, 0xFFFF); },
       "malformed at offset 0: directory entries past the end of the resource directory"},
      {"name past the end",
       [&](TPEImageBuilder& B) {
         // The PACKAGEINFO name: the only named entry.
         for (size_t At = Root; At + 4 <= B.Bytes.size(); At += 2)
           if (B.Bytes[At] == 11 && B.Bytes[At + 1] == 0 && B.Bytes[At + 2] == 'P') {
             B.W16(At, 0xFFFF);
             return;
           }
       },
       "name past the end of the resource directory"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPEImageBuilder B = Good();
    C.Break(B);
    const auto P = Read(B.Bytes);
    EXPECT_NE(P->Damage().find(C.Damage), std::string::npos) << P->Damage();
    for (const TPeResource& R : P->Resources()) EXPECT_LE(R.FileOffset + R.Entry.DataSize, B.Bytes.size());
  }
}

// Directories shared at every level would multiply into millions of
// entries; the walk stops at what the bytes could hold.
TEST(PEFileInfo, SharedResourceDirectoriesStayBounded) {
  std::vector<uint8_t> Dir(0x2000, 0);
  auto w16 = [&](size_t At, uint16_t V) { std::memcpy(&Dir[At], &V, 2); };
  auto w32 = [&](size_t At, uint32_t V) { std::memcpy(&Dir[At], &V, 4); };
  const uint16_t N = 200;
  // Root at 0 and the shared name and language directories after it.
  const size_t Names = 16 + 8 * N, Languages = Names + 16 + 8 * N, Data = Languages + 16 + 8 * N;
  for (size_t D : {size_t{0}, Names, Languages}) {
    w16(D + 14, N);
    for (uint16_t i = 0; i < N; ++i) {
      w32(D + 16 + 8 * i, i + 1);
      w32(D + 20 + 8 * i, D == 0 ? 0x80000000u | Names : D == Names ? 0x80000000u | Languages : uint32_t(Data));
    }
  }
  const TResDirWalk W = WalkResourceDirectory(Dir.data(), Dir.size());
  EXPECT_EQ(W.Error, "more directory entries than the resource directory can hold");
  EXPECT_LE(W.Entries.size(), Dir.size() / 8 + 1);
  // A loop back to the root ends at the level that wants data.
  w32(20, 0x80000000u);
  EXPECT_EQ(WalkResourceDirectory(Dir.data(), Dir.size()).Error, "language entry with a directory in place of data");
}

TEST(PEFileInfo, MissingFileRaises) {
  EXPECT_ANY_THROW(TPEFileInfo("no such folder/none.dll"));
}

// What may go to the system's image readers: a damaged PE image may not;
// what is no PE image, or cannot be opened, is the system's to refuse.
TEST(PEFileInfo, ProgramFileDamageKeepsOnlyDamagedImagesFromTheSystem) {
  const struct {
    const char* Name;
    std::function<void(TPEImageBuilder&)> Change;
    const char* Damage;
  } Cases[] = {
      {"sound image", [](TPEImageBuilder&) {}, ""},
      {"cut in its section", [](TPEImageBuilder& B) { B.Bytes.resize(0x300); },
       "The file is damaged: section \".data\" runs past the end of the file (768 bytes)"},
      {"no PE header", [](TPEImageBuilder& B) { B.Bytes[TPEImageBuilder::PEAt] = 'X'; }, ""},
      {"no MS-DOS header", [](TPEImageBuilder& B) { B.W16(0, 0); }, "It is not a program file (no MS-DOS header)"},
  };
  const std::string file = "prbw_programfiledamage.tmp";
  for (const auto& C : Cases) {
    TPEImageBuilder B(true);
    C.Change(B);
    {
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(B.Bytes.data()), static_cast<std::streamsize>(B.Bytes.size()));
    }
    EXPECT_EQ(ProgramFileDamage(file), C.Damage) << C.Name;
  }
  std::remove(file.c_str());
  EXPECT_EQ(ProgramFileDamage("no such folder/none.dll"), "");
}

}  // namespace
