// TPEFileInfo: a program file's MS-DOS header, PE file header, optional
// header, imports, exports and resource directory, read from the file's
// bytes (the file is never loaded as a module). PE32 and PE32+ images are
// read; any offset outside the file reads nothing, so untrusted bytes give
// short or empty lists, never a fault. Damage() says whether the file may
// be handed to the system's loader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/ResourceFormat.h"
#include "rtl/Object.h"
#include "rtl/StringList.h"

class TStream;

// One imported function: Name is empty for an import by ordinal; Number is
// the hint of an import by name or the ordinal of one by ordinal.
struct TPeImportEntry {
  std::string Name;
  uint16_t Number = 0;
};

// The functions imported from one module, hung on its line of the import
// list (all descriptors naming that module add to the same one).
class TPeImport : public TObject {
 public:
  PRBW_CLASS(TPeImport)
  explicit TPeImport(std::string Module) : ModuleName(std::move(Module)) {}
  TPeImportEntry& Add() { return Items.emplace_back(); }
  int Count() const { return static_cast<int>(Items.size()); }

  std::string ModuleName;
  std::vector<TPeImportEntry> Items;
};

// One resource the resource directory lists and where its data lie in
// the file.
struct TPeResource {
  TResDirEntry Entry;
  uint64_t FileOffset = 0;
};

class TPEFileInfo : public TObject {
 public:
  PRBW_CLASS(TPEFileInfo)
  // NumberFormat 0: decimal; 1: hexadecimal "$%x". The file is opened for
  // reading, shared with every other opener, and closed again before the
  // constructor returns; EFOpenError when it cannot be opened.
  TPEFileInfo(const std::string& FileName, uint8_t NumberFormat = 0);
  // The same from a stream the caller owns (read from its start).
  TPEFileInfo(TStream& Stream, uint8_t NumberFormat = 0);
  ~TPEFileInfo() override;

  // Sorted case-insensitively; each line carries its TPeImport.
  const TStringList& ImportList() const { return FImportList; }
  // "name TAB ordinal TAB function RVA", sorted case-insensitively.
  const TStringList& ExportList() const { return FExportList; }
  const TStringList& MSDOSHeaderList() const { return FMSDOSHeaderList; }
  const TStringList& PEHeaderList() const { return FPEHeaderList; }
  const TStringList& OptionalHeaderList() const { return FOptionalHeaderList; }

  bool IsPE() const { return FIsPE; }
  bool IsMZ() const { return FIsMZ; }
  bool IsPE32Plus() const { return FIsPE32Plus; }
  const std::string& FileName() const { return FFileName; }

  // Why the file must not go to the system's loader, as a sentence; empty
  // when it may. "It is not a program file (...)" without the MS-DOS or PE
  // header; "The file is damaged: ..." when the section table or a
  // section's data run past the end of the file, or the resource directory
  // is malformed, lies outside the sections or lists data outside its
  // section's bytes.
  const std::string& Damage() const { return FDamage; }
  // The damage of a PE image alone: empty for a sound image and for a file
  // that is no PE image at all (the system's readers tell those apart
  // themselves).
  std::string ImageDamage() const { return FIsPE ? FDamage : std::string(); }
  // The resources the directory lists, each inside the file; when the
  // directory is damaged, those before the damage.
  const std::vector<TPeResource>& Resources() const { return FResources; }

  // A value in the number format ("$%x" or decimal), all 64 bits of it.
  std::string FormatNumber(uint64_t Value) const;

 private:
  class TReader;
  struct TSection {
    uint32_t VirtualAddress, VirtualSize, RawSize, RawOffset;
    std::string Name;
  };

  void ReadAll(TStream& Stream);
  void ReadSections(TReader& R);
  // The file offset of an RVA: through the section that holds it, or the
  // RVA itself inside the headers; false when no part of the file holds it.
  bool RvaToOffset(uint64_t Rva, uint64_t& Offset) const;
  // The RVA of data-directory entry Index; 0 when the header has none.
  uint32_t DirectoryRva(TReader& R, uint32_t Index) const;
  void FillMSDOSHeaderList(TReader& R);
  void FillPEHeaderList(TReader& R);
  void FillOptionalHeaderList(TReader& R);
  void FillImportList(TReader& R);
  void FillExportList(TReader& R);
  // Damage of the sections and the resource directory; fills Resources.
  void CheckImage(TReader& R, uint16_t SectionCount);
  // The section whose file bytes hold Rva, as the loader maps a data file.
  const TSection* RawSectionOf(uint64_t Rva) const;
  void AddLine(TStringList& List, const char* Label, uint64_t Value);

  std::string FFileName;
  uint8_t FNumberFormat;
  bool FIsPE = false;
  bool FIsMZ = false;
  bool FIsPE32Plus = false;
  uint32_t FPEHeaderAddress = 0;
  uint64_t FOptionalHeaderPos = 0;
  uint64_t FSectionTablePos = 0;
  uint16_t FSizeOfOptionalHeader = 0;
  uint32_t FSizeOfHeaders = 0;
  uint32_t FNumberOfRvaAndSizes = 0;
  std::vector<TSection> FSections;
  std::string FDamage;
  std::vector<TPeResource> FResources;
  TStringList FImportList{true};
  TStringList FExportList;
  TStringList FMSDOSHeaderList;
  TStringList FPEHeaderList;
  TStringList FOptionalHeaderList;
};

// Why File must not go to a system call that parses its image (icons,
// version information): the damage of a PE image, which the system's
// readers do not survive. Empty for a sound image, for a file that is no
// PE image at all (the system tells those apart itself) and for one that
// cannot be opened (the system then fails on it without harm).
std::string ProgramFileDamage(const std::string& FileName);
// Why File holds no program image at all, as Damage says it: "It is not a
// program file (no MS-DOS header)" for an empty file or one of text, "...
// (no PE header)" for an MS-DOS program. Empty for a PE image, damaged or
// not, and for a file that cannot be opened; with MSDOSIsProgram, empty for
// an MS-DOS program too (a tool that lists programs leaves it out quietly).
std::string NotProgramFileReason(const std::string& FileName, bool MSDOSIsProgram = false);

// The files a search of program files skipped as damaged or as no program
// at all, and the status line that names them, one text for every tool.
class TDamagedFiles {
 public:
  void Add(const std::string& FileName, std::string Reason);
  void Clear();
  const std::vector<std::string>& Files() const { return FFiles; }
  // "Skipped C:\a.exe: The file is damaged: ..." for one file, "Skipped 2
  // damaged files: C:\a.exe, C:\b.dll" for more; empty for none.
  std::string Text() const;

 private:
  std::vector<std::string> FFiles;
  std::string FLastReason;
};

// The processor name of a file header's machine value ("Unknown CPU").
std::string PEMachineName(uint16_t Machine);
