#include "rtl/MemIniFile.h"

#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

// ---- TCustomIniFile ----------------------------------------------------------

int32_t TCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const {
  std::string s = ReadString(Section, Ident, "");
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
  return StrToIntDef(s, Default);
}

void TCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

bool TCustomIniFile::SectionExists(const std::string& Section) const {
  TStringList names;
  ReadSection(Section, names);
  return names.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  TStringList names;
  ReadSection(Section, names);
  return names.IndexOf(Ident) >= 0;
}

// ---- TMemIniFile -------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string FileName) : TCustomIniFile(std::move(FileName)) {
  if (!this->FileName().empty() && FileExists(this->FileName())) {
    TStringList lines;
    lines.LoadFromFile(this->FileName());
    SetStrings(lines);
  }
}

TMemIniFile::~TMemIniFile() = default;

TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view Name) {
  for (TSection& s : FSections)
    if (SameText(s.Name, Name)) return &s;
  return nullptr;
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view Name) const {
  for (const TSection& s : FSections)
    if (SameText(s.Name, Name)) return &s;
  return nullptr;
}

void TMemIniFile::Clear() { FSections.clear(); }

void TMemIniFile::SetText(std::string_view Text) {
  TStringList lines;
  lines.SetText(Text);
  SetStrings(lines);
}

void TMemIniFile::SetStrings(const TStrings& List) {
  Clear();
  TSection* current = nullptr;
  for (int i = 0; i < List.Count(); ++i) {
    std::string line = Trim(List.Get(i));
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      current = FindSection(name);
      if (!current) {
        FSections.push_back({name, {}});
        current = &FSections.back();
      }
      continue;
    }
    if (!current) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = Trim(line.substr(0, eq));
    if (name.empty()) continue;
    bool present = false;
    for (const TEntry& e : current->Entries)
      if (SameText(e.Name, name)) present = true;
    if (!present) current->Entries.push_back({name, Trim(line.substr(eq + 1))});
  }
}

void TMemIniFile::GetStrings(TStrings& List) const {
  TUpdateScope update(List);
  List.Clear();
  for (const TSection& s : FSections) {
    List.Add("[" + s.Name + "]");
    for (const TEntry& e : s.Entries) List.Add(e.Name + "=" + e.Value);
    List.Add("");
  }
}

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
  if (const TSection* s = FindSection(Section))
    for (const TEntry& e : s->Entries)
      if (SameText(e.Name, Ident)) return e.Value;
  return Default;
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  TSection* s = FindSection(Section);
  if (!s) {
    FSections.push_back({Section, {}});
    s = &FSections.back();
  }
  for (TEntry& e : s->Entries)
    if (SameText(e.Name, Ident)) {
      e.Value = Value;
      return;
    }
  s->Entries.push_back({Ident, Value});
}

void TMemIniFile::ReadSection(const std::string& Section, TStrings& Strings) const {
  TUpdateScope update(Strings);
  Strings.Clear();
  if (const TSection* s = FindSection(Section))
    for (const TEntry& e : s->Entries) Strings.Add(e.Name);
}

void TMemIniFile::ReadSections(TStrings& Strings) const {
  TUpdateScope update(Strings);
  Strings.Clear();
  for (const TSection& s : FSections) Strings.Add(s.Name);
}

void TMemIniFile::ReadSectionValues(const std::string& Section, TStrings& Strings) const {
  TUpdateScope update(Strings);
  Strings.Clear();
  if (const TSection* s = FindSection(Section))
    for (const TEntry& e : s->Entries) Strings.Add(e.Name + "=" + e.Value);
}

void TMemIniFile::EraseSection(const std::string& Section) {
  for (size_t i = 0; i < FSections.size(); ++i)
    if (SameText(FSections[i].Name, Section)) {
      FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (TSection* s = FindSection(Section))
    for (size_t i = 0; i < s->Entries.size(); ++i)
      if (SameText(s->Entries[i].Name, Ident)) {
        s->Entries.erase(s->Entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
}

void TMemIniFile::UpdateFile() {
  if (FileName().empty()) return;
  TStringList lines;
  GetStrings(lines);
  lines.SaveToFile(FileName());
}

bool TMemIniFile::SectionExists(const std::string& Section) const { return FindSection(Section) != nullptr; }

bool TMemIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  if (const TSection* s = FindSection(Section))
    for (const TEntry& e : s->Entries)
      if (SameText(e.Name, Ident)) return true;
  return false;
}
