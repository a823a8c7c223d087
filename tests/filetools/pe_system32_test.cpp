// Our import lists of every PE file that Wine puts in a prefix's system32
// (real PE32+ files) equal what objdump lists for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "services/PEFileInfo.h"
#include "rtl/Strings.h"

namespace {

// The module names objdump finds in the import directory, upper-cased;
// false when objdump does not take the file as PE.
bool ObjdumpImports(const std::string& Path, std::set<std::string>& Modules) {
  const std::string Cmd = "x86_64-w64-mingw32-objdump -p '" + Path + "' 2>/dev/null";
  FILE* P = popen(Cmd.c_str(), "r");
  if (!P) return false;
  char Line[4096];
  bool Any = false;
  while (std::fgets(Line, sizeof Line, P)) {
    const std::string S = Line;
    Any = Any || S.find("file format pei-") != std::string::npos;
    const auto At = S.find("\tDLL Name: ");
    if (At == std::string::npos) continue;
    std::string Name = S.substr(At + 11);
    while (!Name.empty() && (Name.back() == '\n' || Name.back() == '\r')) Name.pop_back();
    Modules.insert(UpperCase(Name));
  }
  pclose(P);
  return Any;
}

TEST(PESystem32, ImportSetsEqualObjdumps) {
  const char* Env = std::getenv("PRBW_PE_DIR");
  const std::filesystem::path Dir = Env && *Env ? Env : PRBW_WINE_PE_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(Dir)) << Dir;
  int Files = 0, Mismatches = 0;
  for (const auto& E : std::filesystem::directory_iterator(Dir)) {
    if (!E.is_regular_file()) continue;
    const std::string Path = E.path().string();
    std::set<std::string> Theirs;
    if (!ObjdumpImports(Path, Theirs)) continue;
    ++Files;
    const TPEFileInfo Info(Path);
    // Every file the system's loader takes must pass the damage check.
    EXPECT_EQ(Info.Damage(), "") << Path;
    std::set<std::string> Ours;
    for (int i = 0; i < Info.ImportList().Count(); ++i) Ours.insert(UpperCase(Info.ImportList()[i]));
    if (Ours != Theirs) {
      ++Mismatches;
      ADD_FAILURE() << Path << ": ours " << Ours.size() << " modules, objdump's " << Theirs.size();
    }
  }
  EXPECT_GT(Files, 100);
  std::printf("%d PE files, %d mismatches\n", Files, Mismatches);
}

}  // namespace
