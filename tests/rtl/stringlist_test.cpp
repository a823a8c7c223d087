// TStringList rules, TList/TObjectList ownership, TBits, thread lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Lists.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/SyncObjs.h"

namespace {

std::vector<std::string> Items(const TStrings& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(l[i]);
  return r;
}

using V = std::vector<std::string>;

// An object that counts its frees.
struct Counted : TObject {
  explicit Counted(int* c) : freed(c) {}
  ~Counted() override { ++*freed; }
  int* freed;
};

TEST(StringList, TextRules) {
  struct Case {
    const char* text;
    V lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(Items(l), c.lines) << testing::PrintToString(std::string(c.text));
  }
  TStringList l;
  l.Add("one");
  l.Add("");
  l.Add("three");
  EXPECT_EQ(l.Text(), "one\r\n\r\nthree\r\n");
  TStringList empty;
  EXPECT_EQ(empty.Text(), "");
  // A NUL is kept as a character.
  l.SetText(std::string("a\0b\nc", 5));
  EXPECT_EQ(l[0], std::string("a\0b", 3));
}

TEST(StringList, NamesAndValues) {
  TStringList l;
  l.SetText("PhysMemTotal=1,024\nKey With Blanks=a=b\nNoSign\n=empty name\nEmpty=\n");
  EXPECT_EQ(l.Names(0), "PhysMemTotal");
  EXPECT_EQ(l.ValueFromIndex(0), "1,024");
  EXPECT_EQ(l.Values("key with blanks"), "a=b");  // the first "=" splits; names ignore case
  EXPECT_EQ(l.Names(2), "");
  EXPECT_EQ(l.ValueFromIndex(2), "");
  EXPECT_EQ(l.Values("NoSign"), "");
  EXPECT_EQ(l.Values(""), "empty name");
  EXPECT_EQ(l.IndexOfName("EMPTY"), 4);
  EXPECT_EQ(l.Values("missing"), "");

  l.SetValues("Count", "3");  // added at the end
  EXPECT_EQ(l[l.Count() - 1], "Count=3");
  l.SetValues("count", "4");  // replaced in place, under the given name
  EXPECT_EQ(l[l.Count() - 1], "count=4");
  int n = l.Count();
  l.SetValues("Count", "");  // an empty value deletes the line
  EXPECT_EQ(l.Count(), n - 1);
  EXPECT_EQ(l.IndexOfName("Count"), -1);

  l.SetCaseSensitive(true);
  EXPECT_EQ(l.Values("key with blanks"), "");
  EXPECT_EQ(l.Values("Key With Blanks"), "a=b");
}

TEST(StringList, CommaAndDelimitedText) {
  struct Case {
    const char* text;
    V items;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a b,c", {"a", "b", "c"}},  // blanks separate outside quotes
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"  a , b  ", {"a", "b"}},
      {"", {}},
      {"\"\"", {""}},
      {"\"open", {"open"}},
      {"\"a\"b", {"a", "b"}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetCommaText(c.text);
    EXPECT_EQ(Items(l), c.items) << c.text;
  }
  TStringList l;
  for (const char* s : {"plain", "with blank", "quote\"d", "com,ma", ""}) l.Add(s);
  EXPECT_EQ(l.CommaText(), "plain,\"with blank\",\"quote\"\"d\",\"com,ma\",");
  TStringList back;
  back.SetCommaText(l.CommaText());
  EXPECT_EQ(Items(back), Items(l));
  TStringList one;
  one.Add("");
  EXPECT_EQ(one.CommaText(), "\"\"");

  TStringList d;
  d.SetDelimiter(';');
  d.SetQuoteChar('\'');
  d.SetDelimitedText("x;'y;z';w");
  EXPECT_EQ(Items(d), (V{"x", "y;z", "w"}));
  EXPECT_EQ(d.DelimitedText(), "x;'y;z';w");
}

TEST(StringList, SortedAndDuplicates) {
  TStringList l;
  l.SetSorted(true);
  for (const char* s : {"pear", "Apple", "banana", "apple"}) l.Add(s);
  EXPECT_EQ(Items(l), (V{"Apple", "banana", "pear"}));  // dupIgnore without regard to case
  EXPECT_EQ(l.Add("PEAR"), 2);                          // the index of the one present
  EXPECT_EQ(l.IndexOf("BANANA"), 1);
  EXPECT_EQ(l.IndexOf("cherry"), -1);
  int at;
  EXPECT_FALSE(l.Find("cherry", at));
  EXPECT_EQ(at, 2);

  l.SetDuplicates(dupError);
  try {
    l.Add("apple");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message, "String list does not allow duplicates");
  }
  l.SetDuplicates(dupAccept);
  l.Add("apple");
  EXPECT_EQ(Items(l), (V{"Apple", "apple", "banana", "pear"}));

  EXPECT_THROW(l.Insert(0, "x"), EStringListError);
  EXPECT_THROW(l.SetStrings(0, "x"), EStringListError);

  l.SetCaseSensitive(true);  // re-sorts by byte value
  EXPECT_EQ(Items(l), (V{"Apple", "apple", "banana", "pear"}));
  EXPECT_EQ(l.IndexOf("APPLE"), -1);

  TStringList u;
  for (const char* s : {"b", "C", "a"}) u.Add(s);
  u.Sort();
  EXPECT_EQ(Items(u), (V{"a", "b", "C"}));
  u.CustomSort([](TStringList& L, int a, int b) { return -CompareText(L[a], L[b]); });
  EXPECT_EQ(Items(u), (V{"C", "b", "a"}));
}

// Sorting is stable (lines equal but for case keep their order) and the
// objects go with their lines, also when the list is in order already.
TEST(StringList, SortKeepsEqualLinesInOrderWithTheirObjects) {
  const std::vector<std::string> Text = {"a", "B", "b", "c", "C"};
  TObject o[5];
  const struct {
    const char* Name;
    V Added, Want;
  } Cases[] = {{"shuffled", {"c", "a", "C", "B", "b"}, {"a", "B", "b", "c", "C"}},
               {"in order", {"a", "B", "b", "c", "C"}, {"a", "B", "b", "c", "C"}},
               {"reversed", {"C", "c", "b", "B", "a"}, {"a", "b", "B", "C", "c"}}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    const auto obj = [&](const std::string& s) { return &o[std::find(Text.begin(), Text.end(), s) - Text.begin()]; };
    TStringList l;
    l.SetCapacity(2);
    for (const std::string& s : c.Added) l.AddObject(s, obj(s));
    l.SetCapacity(1);  // never drops a line
    int changes = 0;
    l.OnChange = [&](TObject*) { ++changes; };
    l.SetSorted(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Items(l), c.Want);
    for (int i = 0; i < l.Count(); ++i) EXPECT_EQ(l.Objects(i), obj(l[i])) << l[i];
  }
}

TEST(StringList, IndexErrorsAndEditing) {
  TStringList l;
  l.Add("a");
  try {
    l.Get(1);
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (1)");
    EXPECT_STREQ(e.ClassName(), "EStringListError");
  }
  EXPECT_THROW(l.Delete(-1), EListError);
  EXPECT_THROW(l.Insert(2, "x"), EListError);
  l.Insert(1, "c");  // at the end is allowed
  l.Insert(1, "b");
  EXPECT_EQ(Items(l), (V{"a", "b", "c"}));
  l.Move(0, 2);
  EXPECT_EQ(Items(l), (V{"b", "c", "a"}));
  l.Exchange(0, 2);
  EXPECT_EQ(Items(l), (V{"a", "c", "b"}));
  l.Delete(1);
  EXPECT_EQ(Items(l), (V{"a", "b"}));
  EXPECT_EQ(l.IndexOf("B"), 1);
}

TEST(StringList, ObjectsOwnedOnlyWhenAsked) {
  int freed = 0;
  {
    TStringList plain;
    Counted obj(&freed);
    plain.AddObject("x", &obj);
    EXPECT_EQ(plain.Objects(0), &obj);
    plain.Clear();
    EXPECT_EQ(freed, 0);
  }
  EXPECT_EQ(freed, 1);  // the stack object itself

  freed = 0;
  {
    TStringList owner(true);
    owner.AddObject("a", new Counted(&freed));
    owner.AddObject("b", new Counted(&freed));
    owner.AddObject("c", new Counted(&freed));
    owner.Delete(0);
    EXPECT_EQ(freed, 1);
    owner.SetObjects(0, new Counted(&freed));  // replacing frees the old one
    EXPECT_EQ(freed, 2);
  }
  EXPECT_EQ(freed, 4);
}

TEST(StringList, AssignAndEvents) {
  TStringList a;
  a.SetCommaText("x,y,z");
  a.SetDelimiter(';');
  TStringList b;
  b.Add("old");
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Assign(a);
  EXPECT_EQ(Items(b), (V{"x", "y", "z"}));
  EXPECT_EQ(b.Delimiter(), ';');
  EXPECT_TRUE(b.Equals(a));
  EXPECT_EQ(changes, 1);  // one change for the whole update
  b.Add("w");
  EXPECT_EQ(changes, 2);
  b.AddStrings(b);  // adding a list to itself doubles it
  EXPECT_EQ(b.Count(), 8);

  struct NotAList : TPersistent {};
  NotAList other;
  EXPECT_THROW(b.Assign(other), EConvertError);
}

TEST(Lists, TListAndOwnership) {
  TList l;
  int x = 1, y = 2;
  l.Add(&x);
  l.Add(nullptr);
  l.Add(&y);
  EXPECT_EQ(l.IndexOf(&y), 2);
  l.Pack();
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Remove(&x), 0);
  EXPECT_EQ(l.First(), &y);
  try {
    l.Items(5);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (5)");
  }

  int freed = 0;
  {
    TObjectList owned;
    auto* a = new Counted(&freed);
    auto* b = new Counted(&freed);
    owned.Add(a);
    owned.Add(b);
    owned.Add(new Counted(&freed));
    EXPECT_EQ(owned.Extract(a), a);  // extracted: not freed
    EXPECT_EQ(freed, 0);
    owned.Remove(b);
    EXPECT_EQ(freed, 1);
    delete a;
  }
  EXPECT_EQ(freed, 3);
  freed = 0;
  {
    TObjectList notOwned(false);
    Counted c(&freed);
    notOwned.Add(&c);
    notOwned.Clear();
    EXPECT_EQ(freed, 0);
  }
}

TEST(Lists, Bits) {
  TBits b;
  EXPECT_FALSE(b.Bits(100));
  b.SetBits(0, true);
  b.SetBits(1, true);
  b.SetBits(3, true);
  EXPECT_EQ(b.Size(), 4);
  EXPECT_EQ(b.OpenBit(), 2);
  b.SetBits(2, true);
  EXPECT_EQ(b.OpenBit(), 4);
  EXPECT_THROW(b.SetBits(-1, true), EBitsError);
}

TEST(Lists, ThreadList) {
  TThreadList t;
  int a;
  t.Add(&a);
  t.Add(&a);  // dupIgnore
  TList* l = t.LockList();
  EXPECT_EQ(l->Count(), 1);
  t.UnlockList();
  t.SetDuplicates(dupError);
  EXPECT_THROW(t.Add(&a), EListError);
  t.Remove(&a);
  EXPECT_EQ(t.LockList()->Count(), 0);
  t.UnlockList();
}

}  // namespace
