// libFuzzer target: property text as language files and form descriptions
// give it. Lines "Component.property=value" (language files) or a form
// description set the properties of a small component tree of every
// property kind. A value that does not fit raises; a value that was taken
// reads back as text that sets the same value again.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/Properties.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/FormText.h"
#include "ui/UITypes.h"

namespace {

const TIdentMap ShapeIdents = {"TShape", {{"stCircle", 0}, {"stSquare", 1}, {"stTriangle", 2}}};
const TIdentMap BorderIdents = {"TBorderIcons", {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biHelp", 63}}};

class TFuzzFont : public TPublishedPersistent {
 public:
  PRBW_CLASS(TFuzzFont)
  int32_t Size = 8;
  std::string Name = "Tahoma";
  const TPropertyTable* PropertyTable() const override {
    static const TPropertyTableOf<TFuzzFont> t("TFuzzFont", nullptr, [](auto& p) {
      p.Integer("Size", [](TFuzzFont& f) { return f.Size; }, [](TFuzzFont& f, int32_t v) { f.Size = v; });
      p.String("Name", [](TFuzzFont& f) { return f.Name; }, [](TFuzzFont& f, const std::string& v) { f.Name = v; });
    });
    return &t;
  }
};

class TFuzzControl : public TComponent {
 public:
  using TComponent::TComponent;
  PRBW_CLASS(TFuzzControl)
  std::string Caption;
  int32_t Width = 0;
  int8_t Tiny = 0;
  uint16_t Word = 0;
  int64_t Big = 0;
  bool Checked = false;
  int Shape = 0;
  uint64_t Icons = 0;
  TColor Color = clBtnFace;
  TCursor Cursor = crDefault;
  TAlign Align = TAlign::alNone;
  std::vector<std::string> Lines;
  TFuzzFont Font;
  TFuzzControl* Buddy = nullptr;
  TNotifyEvent OnClick;

  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties() {
    static const TPropertyTableOf<TFuzzControl> t("TFuzzControl", &TComponent::ClassProperties(), [](auto& p) {
      using C = TFuzzControl;
      p.String("Caption", [](C& c) { return c.Caption; }, [](C& c, const std::string& v) { c.Caption = v; });
      p.Integer("Width", [](C& c) { return c.Width; }, [](C& c, int32_t v) { c.Width = v; });
      p.Integer("Tiny", [](C& c) { return c.Tiny; }, [](C& c, int8_t v) { c.Tiny = v; });
      p.Integer("Word", [](C& c) { return c.Word; }, [](C& c, uint16_t v) { c.Word = v; });
      p.Integer("Big", [](C& c) { return c.Big; }, [](C& c, int64_t v) { c.Big = v; });
      p.Boolean("Checked", [](C& c) { return c.Checked; }, [](C& c, bool v) { c.Checked = v; });
      p.Enum("Shape", ShapeIdents, [](C& c) { return c.Shape; }, [](C& c, int v) { c.Shape = v; });
      p.Enum("Align", AlignIdents, [](C& c) { return c.Align; }, [](C& c, TAlign v) { c.Align = v; });
      p.Set("BorderIcons", BorderIdents, [](C& c) { return c.Icons; }, [](C& c, uint64_t v) { c.Icons = v; });
      p.Ident("Color", ColorIdents, [](C& c) { return c.Color; }, [](C& c, TColor v) { c.Color = v; });
      p.Ident("Cursor", CursorIdents, [](C& c) { return c.Cursor; }, [](C& c, TCursor v) { c.Cursor = v; });
      p.Strings("Lines", [](C& c) { return c.Lines; }, [](C& c, const std::vector<std::string>& v) { c.Lines = v; });
      p.Object("Font", [](C& c) { return &c.Font; });
      p.template Component<C>("Buddy", [](C& c, C* v) { c.Buddy = v; });
      p.Event("OnClick", &C::OnClick);
    });
    return t;
  }
};

// Sets Path from Value; when taken, its text must set the same value again.
void SetAndReadBack(TComponent* Root, const std::string& Path, const std::string& Value) {
  try {
    if (!SetPropertyByPath(Root, Path, Value)) return;
  } catch (const Exception&) {
    return;
  }
  // A new Name moves the component away from the path that named it.
  const size_t Dot = Path.rfind('.');
  std::string Last = Path.substr(Dot == std::string::npos ? 0 : Dot + 1);
  for (char& c : Last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (Last.find("name") != std::string::npos) return;
  std::string Text, Again;
  FUZZ_CHECK(GetPropertyByPath(Root, Path, Text));
  FUZZ_CHECK(SetPropertyByPath(Root, Path, Text));
  FUZZ_CHECK(GetPropertyByPath(Root, Path, Again));
  FUZZ_CHECK(Again == Text);
}

void ApplyDescription(TComponent& Target, const std::vector<TDescProperty>& Properties) {
  for (const TDescProperty& P : Properties) {
    try {
      SetPropertyValue(Target, P.Path, P.Value);
    } catch (const Exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const bool Description = In.Take<uint8_t>() & 1;
  const std::string Text(In.Rest());

  TFuzzControl Root(nullptr);
  Root.SetName("Form1");
  auto* Child = new TFuzzControl(&Root);
  Child->SetName("Child");
  auto* Other = new TFuzzControl(&Root);
  Other->SetName("Other");

  if (Description) {
    TDescObject Object;
    try {
      Object = ParseFormDescription(Text, "fuzz");
    } catch (const EFormDescriptionError&) {
      return 0;
    }
    ApplyDescription(Root, Object.Properties);
    for (const TDescObject& C : Object.Children) ApplyDescription(*Child, C.Properties);
    return 0;
  }
  // A language file's lines: the path before the first "=", the value after.
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    const std::string Line = Text.substr(Start, End - Start);
    Start = End + 1;
    const size_t Eq = Line.find('=');
    if (Eq != std::string::npos) SetAndReadBack(&Root, Line.substr(0, Eq), Line.substr(Eq + 1));
  }
  return 0;
}
