// Published properties by name: every kind set and read back, the class
// chain, nested objects, component paths as the language files use them,
// and handlers bound by name.
#include <gtest/gtest.h>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/Properties.h"
#include "ui/UITypes.h"

namespace {

enum class TShape { stCircle, stSquare, stTriangle };
const TIdentMap ShapeIdents = {"TShape", {{"stCircle", 0}, {"stSquare", 1}, {"stTriangle", 2}}};
const TIdentMap BorderIdents = {"TBorderIcons", {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}}};

class TSampleFont : public TPublishedPersistent {
 public:
  PRBW_CLASS(TSampleFont)
  int32_t Size = 8;
  std::string Name = "Tahoma";
  const TPropertyTable* PropertyTable() const override {
    static const TPropertyTableOf<TSampleFont> t("TSampleFont", nullptr, [](auto& p) {
      p.Integer("Size", [](TSampleFont& f) { return f.Size; }, [](TSampleFont& f, int32_t v) { f.Size = v; });
      p.String("Name", [](TSampleFont& f) { return f.Name; }, [](TSampleFont& f, const std::string& v) { f.Name = v; });
    });
    return &t;
  }
};

class TSample : public TComponent {
 public:
  using TComponent::TComponent;
  PRBW_CLASS(TSample)
  std::string Caption;
  int32_t Width = 0;
  int16_t Small = 0;
  bool Checked = false;
  TShape Shape = TShape::stCircle;
  uint64_t Icons = 0;
  TColor Color = clBtnFace;
  std::vector<std::string> Lines;
  TSampleFont Font;
  TSample* Buddy = nullptr;
  TNotifyEvent OnClick;
  TCloseEvent OnClose;

  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties() {
    static const TPropertyTableOf<TSample> t("TSample", &TComponent::ClassProperties(), [](auto& p) {
      p.String("Caption", [](TSample& c) { return c.Caption; }, [](TSample& c, const std::string& v) { c.Caption = v; });
      p.Integer("Width", [](TSample& c) { return c.Width; }, [](TSample& c, int32_t v) { c.Width = v; });
      p.Integer("Small", [](TSample& c) { return c.Small; }, [](TSample& c, int16_t v) { c.Small = v; });
      p.Boolean("Checked", [](TSample& c) { return c.Checked; }, [](TSample& c, bool v) { c.Checked = v; });
      p.Enum("Shape", ShapeIdents, [](TSample& c) { return c.Shape; }, [](TSample& c, TShape v) { c.Shape = v; });
      p.Set("BorderIcons", BorderIdents, [](TSample& c) { return c.Icons; }, [](TSample& c, uint64_t v) { c.Icons = v; });
      p.Ident("Color", ColorIdents, [](TSample& c) { return c.Color; }, [](TSample& c, TColor v) { c.Color = v; });
      p.Strings("Lines", [](TSample& c) { return c.Lines; }, [](TSample& c, const std::vector<std::string>& v) { c.Lines = v; });
      p.Object("Font", [](TSample& c) { return &c.Font; });
      p.template Component<TSample>("Buddy", [](TSample& c, TSample* v) { c.Buddy = v; });
      p.Event("OnClick", &TSample::OnClick);
      p.Event("OnClose", &TSample::OnClose);
    });
    return t;
  }
};

struct TCase {
  const char* Path;
  TPropValue Value;
  const char* ReadBack;
};

TEST(Properties, EveryKindSetAndReadBack) {
  const TCase cases[] = {
      {"Caption", TPropValue::String("Hello"), "Hello"},
      {"caption", TPropValue::String("any case"), "any case"},
      {"Width", TPropValue::Integer(-12), "-12"},
      {"Width", TPropValue::String(" $1F"), "31"},
      {"Width", TPropValue::String("0x10"), "16"},
      {"Small", TPropValue::Integer(32767), "32767"},
      {"Checked", TPropValue::Ident("True"), "True"},
      {"Checked", TPropValue::String("false"), "False"},
      {"Shape", TPropValue::Ident("stSquare"), "stSquare"},
      {"Shape", TPropValue::String("sttriangle"), "stTriangle"},
      {"BorderIcons", TPropValue::List({TPropValue::Ident("biSystemMenu"), TPropValue::Ident("biMaximize")}),
       "[biSystemMenu,biMaximize]"},
      {"BorderIcons", TPropValue::String("[biMinimize]"), "[biMinimize]"},
      {"BorderIcons", TPropValue::List({}), "[]"},
      {"Color", TPropValue::Ident("clBtnFace"), "clBtnFace"},
      {"Color", TPropValue::Integer(0x123456), "1193046"},
      {"Color", TPropValue::String("$0000FF"), "clRed"},
      {"Lines", TPropValue::List({TPropValue::String("a"), TPropValue::String("b")}), "a\r\nb\r\n"},
      {"Lines", TPropValue::String("x\r\ny\nz"), "x\r\ny\r\nz\r\n"},
      {"Font.Size", TPropValue::Integer(12), "12"},
      {"FONT.name", TPropValue::String("Courier New"), "Courier New"},
      {"Tag", TPropValue::Integer(-1), "-1"},
  };
  for (const TCase& c : cases) {
    TSample s(nullptr);
    SetPropertyValue(s, c.Path, c.Value);
    TObject* holder;
    const TPropInfo* info;
    ASSERT_TRUE(ResolvePropertyPath(s, c.Path, holder, info)) << c.Path;
    EXPECT_EQ(info->GetText(*holder), c.ReadBack) << c.Path << " = " << c.Value.Describe();
  }
}

TEST(Properties, BadValuesRaiseNamingTheProperty) {
  const TCase cases[] = {
      {"Width", TPropValue::String("12a"), nullptr},
      {"Width", TPropValue::Integer(int64_t{1} << 40), nullptr},
      {"Small", TPropValue::Integer(40000), nullptr},
      {"Caption", TPropValue::Integer(3), nullptr},
      {"Checked", TPropValue::Ident("Maybe"), nullptr},
      {"Shape", TPropValue::Ident("stHexagon"), nullptr},
      {"Shape", TPropValue::Integer(1), nullptr},
      {"BorderIcons", TPropValue::List({TPropValue::Ident("biHelp")}), nullptr},
      {"Color", TPropValue::Ident("clPlaid"), nullptr},
      {"Lines", TPropValue::List({TPropValue::Integer(1)}), nullptr},
  };
  for (const TCase& c : cases) {
    TSample s(nullptr);
    EXPECT_THROW(SetPropertyValue(s, c.Path, c.Value), EConvertError) << c.Path << " = " << c.Value.Describe();
  }
  TSample s(nullptr);
  try {
    SetPropertyValue(s, "Height", TPropValue::Integer(1));
    FAIL() << "unknown property accepted";
  } catch (const EPropertyError& e) {
    EXPECT_NE(std::string(e.Message).find("Height"), std::string::npos) << e.Message;
  }
  EXPECT_THROW(SetPropertyValue(s, "Font", TPropValue::Integer(1)), EPropertyError);
  EXPECT_THROW(SetPropertyValue(s, "Font.Colour", TPropValue::Integer(1)), EPropertyError);
  EXPECT_THROW(SetPropertyValue(s, "Caption.Length", TPropValue::Integer(1)), EPropertyError);
}

TEST(Properties, InheritedAlongTheClassChain) {
  TSample s(nullptr);
  const TPropertyTable* t = PropertyTableOf(&s);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->Find("Name"), nullptr);  // from TComponent
  EXPECT_NE(t->Find("caption"), nullptr);
  EXPECT_EQ(t->Find("Nothing"), nullptr);
  SetPropertyValue(s, "Name", TPropValue::String("Sample1"));
  EXPECT_EQ(s.Name(), "Sample1");
  EXPECT_EQ(PropertyTableOf(&s.Font)->Find("Size")->Name, "Size");
}

TEST(Properties, PathsThroughComponentsAsLanguageFilesUseThem) {
  TComponent app(nullptr);
  auto* form = new TSample(&app);
  form->SetName("PRBWForm");
  auto* item = new TSample(form);
  item->SetName("File1");
  auto* other = new TSample(form);
  other->SetName("Other");

  EXPECT_TRUE(SetPropertyByPath(&app, "PRBWForm.File1.caption", "&Datei"));
  EXPECT_EQ(item->Caption, "&Datei");
  EXPECT_TRUE(SetPropertyByPath(&app, " prbwform . FILE1 . Caption ", "again"));
  EXPECT_EQ(item->Caption, "again");
  EXPECT_TRUE(SetPropertyByPath(&app, "PRBWForm.File1.Font.Size", "14"));
  EXPECT_EQ(item->Font.Size, 14);
  EXPECT_TRUE(SetPropertyByPath(&app, "PRBWForm.Caption", "Main"));
  EXPECT_EQ(form->Caption, "Main");
  EXPECT_TRUE(SetPropertyByPath(&app, "PRBWForm.File1.Lines", "one\r\ntwo"));
  EXPECT_EQ(item->Lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(SetPropertyByPath(&app, "PRBWForm.File1.Buddy", "Other"));
  EXPECT_EQ(item->Buddy, other);
  // A key without a dot names a property of the root itself.
  EXPECT_TRUE(SetPropertyByPath(&app, "Tag", "-1"));
  EXPECT_EQ(app.Tag(), -1);

  // Unknown names are skipped without raising.
  EXPECT_FALSE(SetPropertyByPath(&app, "PRBWForm.File2.caption", "x"));
  EXPECT_FALSE(SetPropertyByPath(&app, "PRBWForm.File1.Colour", "x"));
  EXPECT_FALSE(SetPropertyByPath(&app, "PRBWForm.File1.OnClick", "x"));
  EXPECT_FALSE(SetPropertyByPath(&app, "PRBWForm.File1.Buddy", "Nobody"));
  EXPECT_FALSE(SetPropertyByPath(&app, "", "x"));
  EXPECT_FALSE(SetPropertyByPath(nullptr, "A.b", "x"));
  // A value that is not a number still raises the conversion error.
  EXPECT_THROW(SetPropertyByPath(&app, "PRBWForm.File1.Width", "wide"), EConvertError);

  std::string text;
  EXPECT_TRUE(GetPropertyByPath(&app, "PRBWForm.File1.Caption", text));
  EXPECT_EQ(text, "again");
  EXPECT_FALSE(GetPropertyByPath(&app, "PRBWForm.Nope.Caption", text));
}

class THandlerOwner {
 public:
  int Clicks = 0;
  TObject* LastSender = nullptr;
  void ButtonClick(TObject* Sender) {
    ++Clicks;
    LastSender = Sender;
  }
  void FormClose(TObject*, TCloseAction& Action) { Action = TCloseAction::caFree; }
};

TEST(Properties, EventsBoundByHandlerName) {
  THandlerOwner owner;
  THandlerTable handlers;
  handlers.Add("ButtonClick", &owner, &THandlerOwner::ButtonClick);
  handlers.Add("FormClose", &owner, &THandlerOwner::FormClose);
  TSample s(nullptr);
  const TPropInfo* click = s.PropertyTable()->Find("OnClick");
  const TPropInfo* close = s.PropertyTable()->Find("OnClose");
  ASSERT_NE(handlers.Find("buttonclick"), nullptr);
  click->SetEvent(s, *handlers.Find("ButtonClick"));
  close->SetEvent(s, *handlers.Find("FormClose"));
  s.OnClick(&s);
  EXPECT_EQ(owner.Clicks, 1);
  EXPECT_EQ(owner.LastSender, &s);
  TCloseAction action = TCloseAction::caHide;
  s.OnClose(&s, action);
  EXPECT_EQ(action, TCloseAction::caFree);
  // Detachable at run time.
  s.OnClick = nullptr;
  FireEvent(s.OnClick, &s);
  EXPECT_EQ(owner.Clicks, 1);
  // A handler of the wrong kind is refused.
  EXPECT_THROW(click->SetEvent(s, *handlers.Find("FormClose")), EPropertyError);
  EXPECT_EQ(handlers.Find("Missing"), nullptr);
}

TEST(Properties, TextToIntRules) {
  struct {
    const char* Text;
    bool Ok;
    int64_t Value;
  } cases[] = {{"0", true, 0},     {" 42", true, 42},  {"-7", true, -7},  {"+7", true, 7},   {"$ff", true, 255},
               {"0XFF", true, 255}, {"", false, 0},     {"-", false, 0},   {"$", false, 0},   {"1 2", false, 0},
               {"12x", false, 0},   {"9223372036854775808", false, 0},     {"-9223372036854775808", true, INT64_MIN},
               {"$1FFFFFFFFFFFFFFFF", false, 0}};
  for (const auto& c : cases) {
    int64_t v = 0;
    EXPECT_EQ(TryTextToInt(c.Text, v), c.Ok) << "'" << c.Text << "'";
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << "'" << c.Text << "'";
    }
  }
}

TEST(Properties, ShortCutsAndColours) {
  struct {
    const char* Text;
    TShortCut Key;
  } cases[] = {{"F1", 0x70}, {"Ctrl+S", scCtrl | 'S'}, {"Shift+Del", scShift | 0x2E}, {"Ctrl+Alt+F12", scCtrl | scAlt | 0x7B}, {"", 0}};
  for (const auto& c : cases) {
    TShortCut k = 0xFFFF;
    ASSERT_TRUE(TextToShortCut(c.Text, k)) << c.Text;
    EXPECT_EQ(k, c.Key) << c.Text;
    EXPECT_EQ(ShortCutToText(k), c.Text);
  }
  TShortCut k;
  EXPECT_FALSE(TextToShortCut("Hyper+Q", k));
  EXPECT_FALSE(TextToShortCut("Ctrl+", k));
  EXPECT_FALSE(TextToShortCut("F13", k));
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  TColor c;
  EXPECT_TRUE(IdentToColor("CLLIME", c));
  EXPECT_EQ(c, clLime);
}

}  // namespace
