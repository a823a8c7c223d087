#include "framework/Lang.h"

#include <algorithm>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "framework/LangText.h"
#include "rtl/win32.h"
#include "ui/Forms.h"

namespace {

constexpr const char* kTranslations = "Translations";
constexpr const char* kMessages = "Messages";
constexpr const char* kCaptions = "Captions";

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

namespace {

// The private-profile functions' conversion: the system's ANSI code page.
std::string AnsiText(std::u16string_view Text) {
  if (Text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(Text.data());
  const int length = static_cast<int>(Text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), bytes, nullptr, nullptr);
  return out;
}

// The file's bytes; 0, or the system's error code when it cannot be
// opened (a missing file gives ERROR_FILE_NOT_FOUND).
int ReadLanguageFile(const std::string& FileName, std::string& Bytes) {
  // The user chose the file relative to the current folder.
  const std::string name = ExpandFileName(FileName);
  if (!FileExists(name)) return ERROR_FILE_NOT_FOUND;
  int error = 0;
  std::unique_ptr<TFileStream> file = TFileStream::Open(name, fmOpenRead | fmShareDenyNone, error);
  if (!file) return error ? error : ERROR_ACCESS_DENIED;
  std::string text(static_cast<size_t>(std::max<int64_t>(file->Size(), 0)), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const int64_t n = file->Read(text.data() + got, static_cast<int64_t>(text.size() - got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  Bytes = std::move(text);
  return 0;
}

}  // namespace

std::unique_ptr<TLanguageText> TLanguage::OpenFile() const {
  if (Trim(FLanguageFile).empty()) return nullptr;
  // A file that cannot be read gives every lookup its default, as a
  // missing one does.
  std::string bytes;
  if (ReadLanguageFile(FLanguageFile, bytes) != 0) return nullptr;
  return std::make_unique<TLanguageText>(bytes, AnsiText);
}

std::string TLanguage::FileProblem(const std::string& FileName) {
  if (Trim(FileName).empty()) return {};
  std::string bytes;
  const int error = ReadLanguageFile(FileName, bytes);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    return "Language file \"" + FileName + "\" not found";
  if (error) return "Language file \"" + FileName + "\" cannot be read: " + SysErrorMessage(error);
  if (!TLanguageText(bytes, AnsiText).HasLanguageSection())
    return "\"" + FileName + "\" is not a language file: it has no [Translations], [Messages] or [Captions] section";
  return {};
}

void TLanguage::Translate() {
  FireEvent(OnBeforeTranslation, this);
  std::unique_ptr<TLanguageText> file = OpenFile();
  // A handler may touch Properties; walk a copy.
  TStringList keys;
  keys.Assign(FProperties);
  for (int i = 0; i < keys.Count(); ++i) {
    std::string key = Trim(keys[i]);
    if (key.empty()) continue;
    std::string value = file ? file->Read(kTranslations, key, "") : std::string();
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
  return SplitLanguageList(Value, FSeparator);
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
  std::unique_ptr<TLanguageText> file = OpenFile();
  if (!file) return Text;
  std::string s = file->Read(Section, Text, "");
  // An entry left empty by the translator would blank the message box.
  return s.empty() ? Text : s;
}

std::string TLanguage::TranslateMessage(const std::string& Text) const { return Lookup(kMessages, Text); }

std::string TLanguage::TranslateCaption(const std::string& Text) const { return Lookup(kCaptions, Text); }
