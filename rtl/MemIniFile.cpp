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

size_t TMemIniFile::TNameHash::operator()(std::string_view Name) const {
  // FNV-1a over the upper-cased bytes.
  uint64_t h = 14695981039346656037ull;
  for (char c : Name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool TMemIniFile::TNameEqual::operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }

TMemIniFile::TEntry* TMemIniFile::TSection::Find(std::string_view Ident) {
  auto it = Index.find(Ident);
  return it == Index.end() ? nullptr : &Entries[it->second];
}

const TMemIniFile::TEntry* TMemIniFile::TSection::Find(std::string_view Ident) const {
  auto it = Index.find(Ident);
  return it == Index.end() ? nullptr : &Entries[it->second];
}

void TMemIniFile::TSection::Add(std::string Ident, std::string Value) {
  Index.emplace(Ident, Entries.size());
  Entries.push_back({std::move(Ident), std::move(Value)});
}

TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view Name) {
  auto it = FIndex.find(Name);
  return it == FIndex.end() ? nullptr : &FSections[it->second];
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view Name) const {
  auto it = FIndex.find(Name);
  return it == FIndex.end() ? nullptr : &FSections[it->second];
}

TMemIniFile::TSection& TMemIniFile::AddSection(std::string Name) {
  FIndex.emplace(Name, FSections.size());
  FSections.push_back({std::move(Name), {}, {}});
  return FSections.back();
}

void TMemIniFile::Clear() {
  FSections.clear();
  FIndex.clear();
}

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
      if (!current) current = &AddSection(name);
      continue;
    }
    if (!current) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = Trim(line.substr(0, eq));
    if (name.empty()) continue;
    if (!current->Find(name)) current->Add(std::move(name), Trim(line.substr(eq + 1)));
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
    if (const TEntry* e = s->Find(Ident)) return e->Value;
  return Default;
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  TSection* s = FindSection(Section);
  if (!s) s = &AddSection(Section);
  if (TEntry* e = s->Find(Ident)) e->Value = Value;
  else s->Add(Ident, Value);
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

namespace {

// Removes the item at Index's position from List and Index, moving the
// positions of the items after it down by one.
template <class TList, class TIndex>
void EraseAt(TList& List, TIndex& Index, typename TIndex::iterator At) {
  const size_t i = At->second;
  Index.erase(At);
  List.erase(List.begin() + static_cast<std::ptrdiff_t>(i));
  for (auto& [name, position] : Index)
    if (position > i) --position;
}

}  // namespace

void TMemIniFile::EraseSection(const std::string& Section) {
  auto it = FIndex.find(Section);
  if (it != FIndex.end()) EraseAt(FSections, FIndex, it);
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (TSection* s = FindSection(Section)) {
    auto it = s->Index.find(Ident);
    if (it != s->Index.end()) EraseAt(s->Entries, s->Index, it);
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
  const TSection* s = FindSection(Section);
  return s && s->Find(Ident);
}
