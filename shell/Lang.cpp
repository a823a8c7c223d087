#include "shell/Lang.h"

#include <algorithm>
#include <vector>

#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/Strings.h"
#include "ui/Forms.h"

namespace {

constexpr const char* kTranslations = "Translations";
constexpr const char* kMessages = "Messages";
constexpr const char* kCaptions = "Captions";

// The private-profile call cuts a value at the end of its buffer, and a
// translated text may be longer than any fixed one. A cut value is read
// again with room for the whole file, which no value can exceed; the
// usual short value still takes one call.
class TLanguageIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const override {
    constexpr size_t kFirstBytes = 2048;
    std::string value = Read(Section, Ident, Default, kFirstBytes);
    if (value.size() + 1 < kFirstBytes) return value;
    const int64_t fileBytes = FileSize(FileName());
    const uint64_t room = std::max<uint64_t>(fileBytes > 0 ? uint64_t(fileBytes) : 0, Default.size()) + 2;
    if (room <= kFirstBytes || room > 0x7FFFFFFF) return value;
    return Read(Section, Ident, Default, static_cast<size_t>(room));
  }

 private:
  // Up to Bytes - 1 bytes of the value; the call returns that many when it cut.
  std::string Read(const std::string& Section, const std::string& Ident, const std::string& Default,
                   size_t Bytes) const {
    std::vector<char> buf(Bytes);
    const DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buf.data(),
                                             static_cast<DWORD>(buf.size()), FileName().c_str());
    return std::string(buf.data(), n);
  }
};

}  // namespace

const TPropertyTable& TLanguage::ClassProperties() {
  static const TPropertyTableOf<TLanguage> t("TLanguage", &TComponent::ClassProperties(), [](auto& p) {
    p.String("LanguageFile", [](TLanguage& l) { return l.LanguageFile(); },
             [](TLanguage& l, const std::string& v) { l.SetLanguageFile(v); });
    p.String("Separator", [](TLanguage& l) { return l.Separator(); },
             [](TLanguage& l, const std::string& v) { l.SetSeparator(v); });
    p.Strings(
        "Properties",
        [](TLanguage& l) {
          std::vector<std::string> lines;
          for (int i = 0; i < l.Properties().Count(); ++i) lines.push_back(l.Properties()[i]);
          return lines;
        },
        [](TLanguage& l, const std::vector<std::string>& v) {
          TStringList list;
          for (const std::string& s : v) list.Add(s);
          l.SetProperties(list);
        });
    p.Event("OnBeforeTranslation", &TLanguage::OnBeforeTranslation);
    p.Event("OnAfterTranslation", &TLanguage::OnAfterTranslation);
    p.Event("OnTranslate", &TLanguage::OnTranslate);
  });
  return t;
}

TLanguage::TLanguage(TComponent* AOwner) : TComponent(AOwner) {}

TLanguage::~TLanguage() { SetRoot(nullptr); }

void TLanguage::SetSeparator(const std::string& Value) { FSeparator = Trim(Value).empty() ? "," : Value; }

TComponent* TLanguage::Root() const { return FRoot ? FRoot : Application; }

void TLanguage::SetRoot(TComponent* Value) {
  if (Value == FRoot) return;
  if (FRoot) FRoot->RemoveFreeNotification(this);
  FRoot = Value;
  if (FRoot) FRoot->FreeNotification(this);
}

void TLanguage::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FRoot) FRoot = nullptr;
}

std::unique_ptr<TCustomIniFile> TLanguage::OpenFile() const {
  if (Trim(FLanguageFile).empty()) return nullptr;
  // The private-profile calls look for a name without a folder in the
  // Windows folder; the user chose the file relative to the current one.
  std::string name = ExpandFileName(FLanguageFile);
  if (!FileExists(name)) return nullptr;
  return std::make_unique<TLanguageIniFile>(name);
}

void TLanguage::Translate() {
  FireEvent(OnBeforeTranslation, this);
  std::unique_ptr<TCustomIniFile> file = OpenFile();
  // A handler may touch Properties; walk a copy.
  TStringList keys;
  keys.Assign(FProperties);
  for (int i = 0; i < keys.Count(); ++i) {
    std::string key = Trim(keys[i]);
    if (key.empty()) continue;
    std::string value = file ? file->ReadString(kTranslations, key, "") : std::string();
    ApplyTranslation(key, value);
  }
  file.reset();
  FireEvent(OnAfterTranslation, this);
}

void TLanguage::ApplyTranslation(const std::string& Key, const std::string& Value) {
  std::string key = Trim(Key);
  if (key.empty()) return;
  TComponent* component = Root();
  for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.')) {
    std::string name = Trim(key.substr(0, dot));
    key = Trim(key.substr(dot + 1));
    component = component ? component->FindComponent(name) : nullptr;
  }
  if (!component || Value.empty()) return;
  std::string newValue = Value;
  if (OnTranslate) OnTranslate(this, component, key, GetStrPropValue(component, key), newValue);
  SetPropValue(component, key, newValue);
}

std::vector<std::string> TLanguage::SplitList(const std::string& Value) const {
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t at = Value.find(FSeparator); at != std::string::npos; at = Value.find(FSeparator, start)) {
    items.push_back(Trim(Value.substr(start, at - start)));
    start = at + FSeparator.size();
  }
  std::string rest = Trim(Value.substr(start));
  if (!rest.empty()) items.push_back(rest);
  return items;
}

void TLanguage::SetPropValue(TComponent* Component, const std::string& PropertyName, const std::string& Value) const {
  if (!Component) return;
  const TPropertyTable* table = Component->PropertyTable();
  const TPropInfo* info = table ? table->Find(PropertyName) : nullptr;
  if (!info) return;
  switch (info->Kind) {
    case TPropKind::pkString:
      info->Set(*Component, TPropValue::String(Value));
      break;
    case TPropKind::pkInteger:
      info->Set(*Component, TPropValue::Integer(StrToInt(Value)));
      break;
    case TPropKind::pkStrings: {
      std::vector<TPropValue> items;
      for (std::string& s : SplitList(Value)) items.push_back(TPropValue::String(std::move(s)));
      info->Set(*Component, TPropValue::List(std::move(items)));
      break;
    }
    case TPropKind::pkBoolean:
    case TPropKind::pkEnum:
    case TPropKind::pkSet:
    case TPropKind::pkIdentInt:
      info->Set(*Component, TPropValue::String(Trim(Value)));
      break;
    case TPropKind::pkObject:
    case TPropKind::pkComponent:
    case TPropKind::pkEvent:
      break;
  }
}

std::string TLanguage::GetStrPropValue(TComponent* Component, const std::string& PropertyName) {
  if (!Component) return {};
  const TPropertyTable* table = Component->PropertyTable();
  const TPropInfo* info = table ? table->Find(PropertyName) : nullptr;
  if (!info || info->Kind != TPropKind::pkString) return {};
  return info->GetText(*Component);
}

std::string TLanguage::Lookup(const char* Section, const std::string& Text) const {
  if (Text.empty()) return Text;
  std::unique_ptr<TCustomIniFile> file = OpenFile();
  if (!file) return Text;
  std::string s = file->ReadString(Section, Text, "");
  // An entry left empty by the translator would blank the message box.
  return s.empty() ? Text : s;
}

std::string TLanguage::TranslateMessage(const std::string& Text) const { return Lookup(kMessages, Text); }

std::string TLanguage::TranslateCaption(const std::string& Text) const { return Lookup(kCaptions, Text); }
