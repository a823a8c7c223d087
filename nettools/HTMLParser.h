// The HTML link parser: splits a page held as lines into tags and text and
// collects its title, keywords, description and links, the links sorted by
// the kind of their target and by whether they are remote or local. It
// builds no tree: one pass over the characters, each tag looked at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/Component.h"
#include "rtl/StringList.h"

// The links of one kind of target: on another host (an "http://" address)
// or not.
class TLocalRemote : public TPersistent {
 public:
  PRBW_CLASS(TLocalRemote)
  TStringList& Local() { return FLocal; }
  TStringList& Remote() { return FRemote; }
  const TStringList& Local() const { return FLocal; }
  const TStringList& Remote() const { return FRemote; }

 private:
  TStringList FLocal, FRemote;
};

// What a parse found. The groups, Title, Keyword and Description carry over
// from one parse to the next; the link lists hold the last parse's.
class TParsed : public TPersistent {
 public:
  PRBW_CLASS(TParsed)
  std::string Title, Keyword, Description;
  TLocalRemote HTML, Image, Media, Java, ActiveX, ASP, PHP, PERL;
  TStringList Hyperlinks, Images, EMails, HTTPlinks, FTPlinks, Locallinks, FramePages;
};

using TOnFoundComment = std::function<void(TObject* Sender, const std::string& Comment)>;
using TOnFoundHyperlink = std::function<void(TObject* Sender, const std::string& Hyperlink)>;
using TOnFoundTag = std::function<void(TObject* Sender, const std::string& Tag)>;
using TOnFoundText = std::function<void(TObject* Sender, const std::string& Text)>;
// Line: the line being read (from 1); Total: the line count.
using TOnParsing = std::function<void(TObject* Sender, int32_t Line, int32_t Total)>;

class THTMLParser : public TComponent {
 public:
  explicit THTMLParser(TComponent* AOwner);
  PRBW_CLASS(THTMLParser)

  // The input lines; they are joined without a separator, so a tag or a
  // text may run over several.
  TStringList& HTML() { return FHTML; }
  // Clears the input and copies Lines.
  void SetHTML(const TStrings& Lines);
  TParsed& Parsed() { return FParsed; }
  const TParsed& Parsed() const { return FParsed; }

  TOnFoundComment OnFoundComment;
  TOnFoundHyperlink OnFoundHyperlink;
  TOnFoundTag OnFoundTag;
  TOnFoundText OnFoundText;
  TOnParsing OnParsing;

  // One pass over HTML: the link lists start empty, the groups add to
  // what earlier parses left, and Title, Keyword and Description stay until
  // this page sets them. A title the last page left open ends with it.
  void Parse();
  // The steps of a parse: a tag's text between "<" and ">", and a text
  // between two tags.
  void ParseTag(const std::string& Tag);
  void HandleText(const std::string& Text);

 private:
  void AddLink(const std::string& Tag, const std::string& UpperTag);
  TStringList FHTML;
  TParsed FParsed;
  int32_t FLineCount = 0, FLineNumber = 0, FLastLine = 0;
  bool FInTitle = false;
  std::string FAwaitedEnd, FTitleText;
};

// The value of attribute Name (upper case) of a tag: found at the first
// place its name occurs in the upper-cased tag, running to the first blank
// outside double quotes; the text after its first "=", or between the
// double quotes after it when it has one. Empty when the tag lacks it.
// Found reports whether the name occurs at all.
std::string HTMLTagAttribute(std::string_view Tag, std::string_view UpperTag, std::string_view Name,
                             bool* Found = nullptr);
