#include "ui/FormText.h"

#include <cstdint>

namespace {

// Deeper nesting than any real form; it keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 64;

enum class TTok { End, Ident, String, Integer, Colon, Equals, LBrace, RBrace, LBracket, RBracket, Comma, Dot };

struct TToken {
  TTok Kind = TTok::End;
  std::string Text;
  int64_t Int = 0;
  int Line = 1;
};

class TParser {
 public:
  TParser(const std::string& Text, const std::string& Source) : FText(Text), FSource(Source) { Next(); }

  TDescObject ParseRoot() {
    if (FTok.Kind == TTok::End) Fail("the description is empty");
    TDescObject root = ParseObject(0);
    if (FTok.Kind != TTok::End) Fail("text after the end of " + root.Name);
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& Cause) { FailAt(FTok.Line, Cause); }
  [[noreturn]] void FailAt(int Line, const std::string& Cause) {
    throw EFormDescriptionError(FSource + " line " + std::to_string(Line) + ": " + Cause);
  }

  static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string Describe(const TToken& t) {
    switch (t.Kind) {
      case TTok::End: return "the end of the text";
      case TTok::Ident: return "'" + t.Text + "'";
      case TTok::String: return "a string";
      case TTok::Integer: return "a number";
      default: return "'" + t.Text + "'";
    }
  }

  void Next() {
    SkipBlanks();
    FTok = TToken();
    FTok.Line = FLine;
    if (FPos >= FText.size()) return;
    char c = FText[FPos];
    auto single = [&](TTok k) {
      FTok.Kind = k;
      FTok.Text = std::string(1, c);
      ++FPos;
    };
    switch (c) {
      case ':': return single(TTok::Colon);
      case '=': return single(TTok::Equals);
      case '{': return single(TTok::LBrace);
      case '}': return single(TTok::RBrace);
      case '[': return single(TTok::LBracket);
      case ']': return single(TTok::RBracket);
      case ',': return single(TTok::Comma);
      case '.': return single(TTok::Dot);
      case '"': return ReadString();
      default: break;
    }
    if (IsAlpha(c)) {
      size_t b = FPos;
      while (FPos < FText.size() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos]))) ++FPos;
      FTok.Kind = TTok::Ident;
      FTok.Text = FText.substr(b, FPos - b);
      return;
    }
    if (IsDigit(c) || c == '-' || c == '$') return ReadNumber();
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
      Fail("unexpected character code " + std::to_string(static_cast<unsigned char>(c)));
    Fail(std::string("unexpected character '") + c + "'");
  }

  void SkipBlanks() {
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c == '\n') {
        ++FLine;
        ++FPos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++FPos;
      } else if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
        while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
      } else {
        break;
      }
    }
  }

  void ReadNumber() {
    bool negative = false;
    if (FText[FPos] == '-') {
      negative = true;
      ++FPos;
    }
    int base = 10;
    if (FPos < FText.size() && FText[FPos] == '$') {
      base = 16;
      ++FPos;
    } else if (FPos + 1 < FText.size() && FText[FPos] == '0' && (FText[FPos + 1] == 'x' || FText[FPos + 1] == 'X')) {
      base = 16;
      FPos += 2;
    }
    uint64_t acc = 0;
    size_t digits = 0;
    while (FPos < FText.size()) {
      int d = base == 16 ? HexDigit(FText[FPos]) : (IsDigit(FText[FPos]) ? FText[FPos] - '0' : -1);
      if (d < 0) break;
      if (acc > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) Fail("number out of range");
      acc = acc * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
      ++digits;
      ++FPos;
    }
    if (digits == 0) Fail("a number needs digits");
    if (FPos < FText.size() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos]))) Fail("malformed number");
    // Hexadecimal literals may use all 64 bits (colours, flags); decimal ones must fit.
    if (base == 10 && acc > static_cast<uint64_t>(INT64_MAX) + (negative ? 1u : 0u)) Fail("number out of range");
    FTok.Kind = TTok::Integer;
    FTok.Int = negative ? static_cast<int64_t>(0 - acc) : static_cast<int64_t>(acc);
  }

  void ReadString() {
    ++FPos;  // opening quote
    std::string s;
    for (;;) {
      if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
      char c = FText[FPos++];
      if (c == '"') break;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (FPos >= FText.size()) Fail("unterminated string");
      char e = FText[FPos++];
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'x': {
          int h1 = FPos < FText.size() ? HexDigit(FText[FPos]) : -1;
          int h2 = FPos + 1 < FText.size() ? HexDigit(FText[FPos + 1]) : -1;
          if (h1 < 0 || h2 < 0) Fail("\\x needs two hexadecimal digits");
          s += static_cast<char>(h1 * 16 + h2);
          FPos += 2;
          break;
        }
        default:
          Fail(std::string("unknown escape \\") + e);
      }
    }
    FTok.Kind = TTok::String;
    FTok.Text = std::move(s);
  }

  std::string ExpectIdent(const char* what) {
    if (FTok.Kind != TTok::Ident) Fail(std::string("expected ") + what + ", found " + Describe(FTok));
    std::string s = FTok.Text;
    Next();
    return s;
  }

  void Expect(TTok k, const char* what) {
    if (FTok.Kind != k) Fail(std::string("expected ") + what + ", found " + Describe(FTok));
    Next();
  }

  TDescObject ParseObject(int Depth) {
    if (Depth > kMaxDepth) Fail("objects nested too deeply");
    TDescObject obj;
    obj.Line = FTok.Line;
    obj.Name = ExpectIdent("an object name");
    Expect(TTok::Colon, "':' and a class name");
    obj.ClassName = ExpectIdent("a class name");
    Expect(TTok::LBrace, "'{'");
    ParseObjectBody(obj, Depth);
    return obj;
  }

  void ParseObjectBody(TDescObject& obj, int Depth) {
    if (Depth > kMaxDepth) Fail("objects nested too deeply");
    for (;;) {
      if (FTok.Kind == TTok::RBrace) {
        Next();
        return;
      }
      if (FTok.Kind == TTok::End) FailAt(obj.Line, "object " + obj.Name + " is not closed by '}'");
      int line = FTok.Line;
      std::string first = ExpectIdent("a property, a child object or '}'");
      if (FTok.Kind == TTok::Colon) {
        // A child object; its name is already read.
        Next();
        TDescObject child;
        child.Line = line;
        child.Name = first;
        child.ClassName = ExpectIdent("a class name");
        Expect(TTok::LBrace, "'{'");
        ParseObjectBody(child, Depth + 1);
        obj.Children.push_back(std::move(child));
      } else if (FTok.Kind == TTok::LBrace) {
        obj.Collections.push_back(ParseCollection(first, line, Depth + 1));
      } else {
        obj.Properties.push_back(ParseProperty(first, line, Depth + 1));
      }
    }
  }

  TDescCollection ParseCollection(const std::string& Name, int Line, int Depth) {
    if (Depth > kMaxDepth) Fail("collections nested too deeply");
    TDescCollection coll;
    coll.Name = Name;
    coll.Line = Line;
    Expect(TTok::LBrace, "'{'");
    for (;;) {
      if (FTok.Kind == TTok::RBrace) {
        Next();
        return coll;
      }
      if (FTok.Kind == TTok::End) FailAt(Line, "collection " + Name + " is not closed by '}'");
      if (FTok.Kind != TTok::Ident || FTok.Text != "item") Fail("expected 'item' or '}' in collection " + Name + ", found " + Describe(FTok));
      TDescItem item;
      item.Line = FTok.Line;
      Next();
      Expect(TTok::LBrace, "'{' after item");
      for (;;) {
        if (FTok.Kind == TTok::RBrace) {
          Next();
          break;
        }
        if (FTok.Kind == TTok::End) FailAt(item.Line, "item of " + Name + " is not closed by '}'");
        int line = FTok.Line;
        std::string first = ExpectIdent("a property or '}'");
        if (FTok.Kind == TTok::LBrace) item.Collections.push_back(ParseCollection(first, line, Depth + 1));
        else item.Properties.push_back(ParseProperty(first, line, Depth + 1));
      }
      coll.Items.push_back(std::move(item));
    }
  }

  TDescProperty ParseProperty(const std::string& First, int Line, int Depth) {
    TDescProperty p;
    p.Line = Line;
    p.Path = First;
    while (FTok.Kind == TTok::Dot) {
      Next();
      p.Path += "." + ExpectIdent("a property name after '.'");
    }
    Expect(TTok::Equals, "'=' after property name");
    p.Value = ParseValue(Depth);
    return p;
  }

  TPropValue ParseValue(int Depth) {
    if (Depth > kMaxDepth) Fail("values nested too deeply");
    TToken t = FTok;
    switch (t.Kind) {
      case TTok::String:
        Next();
        return TPropValue::String(t.Text);
      case TTok::Integer:
        Next();
        return TPropValue::Integer(t.Int);
      case TTok::Ident:
        Next();
        return TPropValue::Ident(t.Text);
      case TTok::LBracket: {
        Next();
        std::vector<TPropValue> items;
        if (FTok.Kind == TTok::RBracket) {
          Next();
          return TPropValue::List(std::move(items));
        }
        for (;;) {
          if (FTok.Kind == TTok::LBracket) Fail("lists cannot hold lists");
          items.push_back(ParseValue(Depth + 1));
          if (FTok.Kind == TTok::Comma) {
            Next();
            continue;
          }
          if (FTok.Kind == TTok::RBracket) {
            Next();
            return TPropValue::List(std::move(items));
          }
          Fail("expected ',' or ']' in list, found " + Describe(FTok));
        }
      }
      default:
        Fail("expected a value, found " + Describe(t));
    }
  }

  const std::string& FText;
  const std::string& FSource;
  size_t FPos = 0;
  int FLine = 1;
  TToken FTok;
};

}  // namespace

TDescObject ParseFormDescription(const std::string& Text, const std::string& Source) {
  TParser parser(Text, Source);
  return parser.ParseRoot();
}
