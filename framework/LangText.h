// The portable half of language files: the file's text read by the rules
// of the system's private-profile functions, which is how the program has
// always read them, and the splitting of list values.
//
// The rules: lines end at "\n" (a file without one at "\r"); blanks (and
// ^Z) around a line are dropped; "[name]" starts a section named by what
// lies between "[" and the line's last "]", trimmed; a "[" line without
// "]" is an ordinary line; any other line is a key, its name the text
// before the first "=" and its value the text after it, both trimmed, or a
// key without a value when there is no "=". Sections and keys are found
// without regard to ASCII case (other letters must match exactly), the
// names asked for trimmed; a NUL byte ends a
// name or value. Only the first section of a name is searched,
// and in it the first key of a name. A value within matching quotes
// ('...' or "...") loses them. Lines before the first section belong to a
// section without a name.
//
// Like the system, a file that starts with a byte order mark is read as
// UTF-8 or UTF-16 (little- or big-endian) and its text taken in the ANSI
// code page; any other file is ANSI as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-16 text in the system's ANSI code page (the Windows half asks the
// system). Null: units below 256 are taken as they are, any other as "?".
using TLanguageAnsiText = std::string (*)(std::u16string_view Text);

// A file's bytes as the private-profile functions read them: after a
// UTF-8 or UTF-16 byte order mark converted through Ansi, else unchanged.
// Malformed UTF-8 or a lone surrogate reads as U+FFFD; a last odd byte of
// UTF-16 is dropped.
std::string LanguageFileText(std::string_view Bytes, TLanguageAnsiText Ansi = nullptr);

class TLanguageText {
 public:
  // Text: the file's bytes (LanguageFileText reads them).
  explicit TLanguageText(std::string_view Text, TLanguageAnsiText Ansi = nullptr);

  // The value of Key in the first section named Section; false (Value
  // untouched) when there is none or the key has no "=".
  bool Find(std::string_view Section, std::string_view Key, std::string& Value) const;
  // Find's value, or Default, as the class library's INI reader gets it
  // from the system: through a buffer of 2048 characters, so a longer value
  // is cut to its first LanguageValueMax (a megabyte of text never becomes
  // a caption).
  static constexpr size_t LanguageValueMax = 2047;
  std::string Read(std::string_view Section, std::string_view Key, const std::string& Default) const;

  struct TKey {
    std::string Name;
    std::string Value;
    bool HasValue = false;
  };
  struct TSection {
    std::string Name;
    std::vector<TKey> Keys;
  };
  // The file as read, in file order (the nameless section first).
  const std::vector<TSection>& Sections() const { return FSections; }
  // Holds a "Translations", "Messages" or "Captions" section: a file
  // without any (another INI file, text in an encoding the rules do not
  // read) is no language file.
  bool HasLanguageSection() const;

 private:
  std::vector<TSection> FSections;
};

// Value split at every Separator: each piece trimmed is an item; the rest
// after the last separator only when it is not blank. An empty Separator
// gives the trimmed value alone (or nothing when it is blank).
std::vector<std::string> SplitLanguageList(std::string_view Value, std::string_view Separator);
