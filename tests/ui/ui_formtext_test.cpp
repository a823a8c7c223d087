// The description parser: a well-formed file gives the expected tree, and
// every kind of malformed input raises with the source and line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ui/FormText.h"

namespace {

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(PRBW_TEST_DATA) + "/ui/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FormText, ParsesEveryConstruct) {
  std::string text = ReadFixture("sample.frm");
  ASSERT_FALSE(text.empty());
  TDescObject root = ParseFormDescription(text, "sample.frm");
  EXPECT_EQ(root.Name, "SampleForm");
  EXPECT_EQ(root.ClassName, "TSampleForm");
  EXPECT_EQ(root.Line, 2);
  ASSERT_EQ(root.Properties.size(), 7u);
  EXPECT_EQ(root.Properties[0].Path, "Caption");
  EXPECT_EQ(root.Properties[0].Value.Text, "Sample \"quoted\"A");
  EXPECT_EQ(root.Properties[1].Value.Int, 400);
  EXPECT_EQ(root.Properties[2].Value.Int, 0xFF00);
  EXPECT_EQ(root.Properties[3].Path, "Font.Height");
  EXPECT_EQ(root.Properties[3].Value.Int, -11);
  EXPECT_EQ(root.Properties[3].Line, 6);
  EXPECT_EQ(root.Properties[4].Value.Kind, TPropValue::TKind::List);
  EXPECT_EQ(root.Properties[4].Value.Items.size(), 2u);
  EXPECT_EQ(root.Properties[4].Value.Items[1].Text, "biMinimize");
  EXPECT_EQ(root.Properties[5].Value.Items[0].Kind, TPropValue::TKind::String);
  EXPECT_EQ(root.Properties[6].Value.Kind, TPropValue::TKind::Ident);
  ASSERT_EQ(root.Children.size(), 3u);
  EXPECT_EQ(root.Children[0].Name, "Top");
  ASSERT_EQ(root.Children[0].Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Children[0].Properties[0].Value.Text, "&&Go");
  ASSERT_EQ(root.Children[1].Collections.size(), 1u);
  EXPECT_EQ(root.Children[1].Collections[0].Name, "Columns");
  ASSERT_EQ(root.Children[1].Collections[0].Items.size(), 2u);
  EXPECT_EQ(root.Children[1].Collections[0].Items[1].Properties[1].Value.Int, -1);
  const TDescItem& group = root.Children[2].Collections[0].Items[0];
  ASSERT_EQ(group.Collections.size(), 1u);
  EXPECT_EQ(group.Collections[0].Items[0].Properties[0].Value.Text, "B1");
}

TEST(FormText, MalformedInputRaisesWithLine) {
  struct {
    const char* Name;
    std::string Text;
    int Line;
    const char* Cause;
  } cases[] = {
      {"empty", "", 1, "empty"},
      {"only comment", "// nothing\n", 2, "empty"},
      {"no class", "F {\n}", 1, "':'"},
      {"not closed", "F: TForm {\n  Caption = \"x\"\n", 1, "not closed"},
      {"unterminated string", "F: TForm {\n  Caption = \"abc\n}", 2, "unterminated"},
      {"string at end", "F: TForm { Caption = \"abc", 1, "unterminated"},
      {"bad escape", "F: TForm { Caption = \"\\q\" }", 1, "escape"},
      {"short hex escape", "F: TForm { Caption = \"\\x4\" }", 1, "two hexadecimal"},
      {"missing value", "F: TForm {\n A =\n}", 3, "expected a value"},
      {"missing equals", "F: TForm { A 1 }", 1, "'='"},
      {"number overflow", "F: TForm { A = 99999999999999999999 }", 1, "out of range"},
      {"hex overflow", "F: TForm { A = $1FFFFFFFFFFFFFFFF }", 1, "out of range"},
      {"bare minus", "F: TForm { A = - }", 1, "digits"},
      {"number then letters", "F: TForm { A = 12px }", 1, "malformed number"},
      {"list not closed", "F: TForm { A = [1, 2 }", 1, "','"},
      {"nested list", "F: TForm { A = [[1]] }", 1, "lists"},
      {"list trailing comma", "F: TForm { A = [1,] }", 1, "expected a value"},
      {"text after end", "F: TForm { }\nG: TForm { }", 2, "after the end"},
      {"stray brace", "}", 1, "object name"},
      {"item outside", "F: TForm { Cols { A = 1 } }", 1, "'item'"},
      {"item not closed", "F: TForm { Cols { item { A = 1 ", 1, "not closed"},
      {"dot without name", "F: TForm { Font. = 1 }", 1, "after '.'"},
      {"control character", std::string("F: TForm { A = \x01 }"), 1, "character code 1"},
      {"nul byte", std::string("F: TForm {\n A = 1 \0 }", 20), 2, "character code 0"},
      {"high byte", "F: TForm { A = \xC3 }", 1, "character code 195"},
  };
  for (const auto& c : cases) {
    try {
      ParseFormDescription(c.Text, "TEST.FRM");
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const EFormDescriptionError& e) {
      std::string want = "TEST.FRM line " + std::to_string(c.Line) + ":";
      EXPECT_EQ(e.Message.rfind(want, 0), 0u) << c.Name << ": " << e.Message;
      EXPECT_NE(e.Message.find(c.Cause), std::string::npos) << c.Name << ": " << e.Message;
    }
  }
}

TEST(FormText, DeepNestingIsRefusedNotOverflowed) {
  std::string deep = "F: TForm {";
  for (int i = 0; i < 10000; ++i) deep += " C" + std::to_string(i) + ": TPanel {";
  EXPECT_THROW(ParseFormDescription(deep, "deep"), EFormDescriptionError);
  std::string coll = "F: TForm {";
  for (int i = 0; i < 10000; ++i) coll += " Items { item {";
  EXPECT_THROW(ParseFormDescription(coll, "deep"), EFormDescriptionError);
}

TEST(FormText, StringsKeepAnsiBytesAndEscapes) {
  TDescObject o = ParseFormDescription("F: T { A = \"a\\tb\\r\\n\\\\\\xE9\" }", "s");
  EXPECT_EQ(o.Properties[0].Value.Text, "a\tb\r\n\\\xE9");
}

}  // namespace
