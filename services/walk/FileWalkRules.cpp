#include "services/walk/FileWalkRules.h"

namespace {

bool TakesFileAsPattern(TWalkMode Mode) {
  return Mode == TWalkMode::ExportScan || Mode == TWalkMode::Cleanup || Mode == TWalkMode::FileDetail;
}

bool EndsInBackslash(std::string_view S) { return !S.empty() && S.back() == '\\'; }

}  // namespace

std::string WalkPattern(std::string_view Folder, TWalkMode Mode) {
  if (EndsInBackslash(Folder)) return std::string(Folder) + "*.*";
  if (TakesFileAsPattern(Mode)) return std::string(Folder);
  return std::string(Folder) + "\\*.*";
}

uint32_t WalkAttributes(TWalkMode Mode) {
  return static_cast<uint16_t>(Mode) <= 2 || Mode == TWalkMode::FileDetail ? 7u : 63u;
}

bool WalkFindMatches(uint32_t EntryAttributes, uint32_t Set) {
  const uint32_t special = faHidden | faSysFile | faVolumeID | faDirectory;
  return (EntryAttributes & special & ~Set) == 0;
}

std::string WalkSubfolderPath(std::string_view Folder, std::string_view Name) {
  std::string path(Folder);
  if (!EndsInBackslash(path)) path += '\\';
  return path + std::string(Name) + "\\";
}

bool WalkEntersFolder(uint32_t EntryAttributes) {
  return (EntryAttributes & faDirectory) && !(EntryAttributes & faReparsePoint) &&
         WalkFindMatches(EntryAttributes, faDirectory);
}

namespace {

std::string UpperExtension(std::string_view Name) {
  const size_t Dot = Name.find_last_of(".\\");
  if (Dot == std::string_view::npos || Name[Dot] != '.') return {};
  std::string Ext(Name.substr(Dot));
  for (char& C : Ext)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Ext;
}

}  // namespace

bool WalkIsProgramFile(std::string_view ShortName, std::string_view LongName) {
  const std::string Ext = UpperExtension(ShortName.empty() ? LongName : ShortName);
  return Ext == ".EXE" || Ext == ".DLL" || Ext == ".VXD" || Ext == ".DRV";
}

bool WalkIsDllFile(std::string_view ShortName, std::string_view LongName) {
  return UpperExtension(ShortName) == ".DLL" || UpperExtension(LongName) == ".DLL";
}

bool WalkIsIconFile(std::string_view ShortName, std::string_view LongName) {
  for (std::string_view name : {ShortName, LongName}) {
    const std::string ext = UpperExtension(name);
    if (ext == ".EXE" || ext == ".DLL") return true;
  }
  return false;
}
