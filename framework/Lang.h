// TLanguage: replaces the program's user-interface texts from a language
// file, an INI file read with the system's private-profile rules (section
// and key names without regard to case, names and values trimmed; ANSI, or
// UTF-8 or UTF-16 after a byte order mark; framework/LangText.h reads it):
//
//   [Translations]  Form.Component.property=new value
//   [Messages]      English message text=translated message
//   [Captions]      English caption=translated caption
//
// Translate sets the published properties named by the keys listed in
// Properties, walking from the application object through owned
// components by name. TranslateMessage and TranslateCaption return the
// file's text, or the text itself when the file has none.
//
// Property kinds: strings take the value as it stands; integers take
// StrToInt of it (a non-number raises EConvertError); string lists split it
// at Separator. Booleans, enumerations, sets and colours take the value
// through the property's own text rules ("True", "taCenter", "clRed"),
// raising EConvertError for a value that is none of them. Object, event
// and component-reference properties are not translated and are skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/StringList.h"

class TLanguageText;

// Fired before each property is set; the handler may change NewValue.
using TLanguageNotifyEvent = std::function<void(TObject* Sender, TComponent* AComponent,
                                                const std::string& PropertyName, const std::string& OldValue,
                                                std::string& NewValue)>;

class TLanguage : public TComponent {
 public:
  explicit TLanguage(TComponent* AOwner);
  ~TLanguage() override;
  PRBW_CLASS(TLanguage)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Why FileName cannot serve as a language file (not found, cannot be
  // read, holds none of the three sections), or "" when it can; "" also
  // for no name at all.
  static std::string FileProblem(const std::string& FileName);
  // Empty: no file; every lookup gives its default.
  const std::string& LanguageFile() const { return FLanguageFile; }
  void SetLanguageFile(const std::string& Value) { FLanguageFile = Value; }
  // The "Translations" keys Translate applies, in order.
  TStringList& Properties() { return FProperties; }
  const TStringList& Properties() const { return FProperties; }
  // Copies Value.
  void SetProperties(const TStrings& Value) { FProperties.Assign(Value); }
  // Separator of list values; a text blank after trimming stores ",".
  const std::string& Separator() const { return FSeparator; }
  void SetSeparator(const std::string& Value);
  // Where key paths start: the application object unless set (tests).
  TComponent* Root() const;
  void SetRoot(TComponent* Value);

  // Applies every entry of Properties that is not blank.
  void Translate();
  // Applies one key: "A.B.prop" finds component A among the root's owned
  // components, B among A's, then sets prop of B. Unknown components and
  // properties are skipped; an empty Value changes nothing.
  void ApplyTranslation(const std::string& Key, const std::string& Value);
  std::string TranslateMessage(const std::string& Text) const;
  std::string TranslateCaption(const std::string& Text) const;
  // Sets PropertyName of Component from text by the kind rules above.
  void SetPropValue(TComponent* Component, const std::string& PropertyName, const std::string& Value) const;
  // The current value of a string property; "" when it is missing or not a string.
  static std::string GetStrPropValue(TComponent* Component, const std::string& PropertyName);
  // Value split at Separator: each piece trimmed is an item; the rest after
  // the last separator only when it is not blank.
  std::vector<std::string> SplitList(const std::string& Value) const;

  TNotifyEvent OnBeforeTranslation;
  TNotifyEvent OnAfterTranslation;
  TLanguageNotifyEvent OnTranslate;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TLanguageText> OpenFile() const;
  std::string Lookup(const char* Section, const std::string& Text) const;

  std::string FLanguageFile;
  TStringList FProperties;
  std::string FSeparator = ",";
  TComponent* FRoot = nullptr;
};
