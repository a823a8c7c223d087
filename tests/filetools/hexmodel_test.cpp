// The hex editor document: edits against expected bytes and journal
// records, the undo cap, translations, offsets, the grid geometry, typing
// and keys, files (working copy, save with backup, refusals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filetools/HexEditorModel.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<THexEditorModel> Doc(const Bytes& B) {
  auto m = THexEditorModel::InMemory();
  if (!B.empty()) m->AppendBuffer(B.data(), static_cast<int64_t>(B.size()));
  m->ResetUndo();
  if (!B.empty()) m->SetSelStart(0);
  m->MarkSaved();
  return m;
}

int32_t Le32(const std::vector<uint8_t>& J, size_t At) {
  return static_cast<int32_t>(J[At] | J[At + 1] << 8 | J[At + 2] << 16 | static_cast<uint32_t>(J[At + 3]) << 24);
}

// The records of a journal, walked back from its end by the trailers.
struct TRec {
  int Kind;
  int32_t Offset, Count, Second;
  Bytes Saved;
};
std::vector<TRec> Records(const std::vector<uint8_t>& J) {
  std::vector<TRec> r;
  size_t end = J.size();
  while (end > 0) {
    const size_t len = static_cast<size_t>(Le32(J, end - 4));
    EXPECT_GE(len, 37u);
    EXPECT_LE(len, end);
    if (len < 37 || len > end) break;
    const size_t at = end - len;
    r.insert(r.begin(), TRec{J[at], Le32(J, at + 21), Le32(J, at + 25), Le32(J, at + 29),
                             Bytes(J.begin() + static_cast<ptrdiff_t>(at + 33), J.begin() + static_cast<ptrdiff_t>(end - 4))});
    end = at;
  }
  EXPECT_EQ(end, 0u);
  return r;
}

TEST(HexModel, EditsAndTheirRecords) {
  // A middle delete moves the tail down from the byte after the selection.
  auto m = Doc({0, 1, 2, 3, 4, 5, 6, 7});
  m->SetSelStart(2);
  m->SetSelEnd(4);
  m->DeleteSelection();
  EXPECT_EQ(m->Bytes(), (Bytes{0, 1, 5, 6, 7}));
  auto r = Records(m->Journal());
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Kind, ukRemoved);
  EXPECT_EQ(r[0].Offset, 2);
  EXPECT_EQ(r[0].Count, 3);
  EXPECT_EQ(r[0].Saved, (Bytes{2, 3, 4}));
  EXPECT_EQ(m->UndoDescription(), "Byte(s) removed");
  EXPECT_TRUE(m->Modified());
  ASSERT_TRUE(m->Undo());
  EXPECT_EQ(m->Bytes(), (Bytes{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(m->Modified());
  EXPECT_EQ(m->UndoDescription(), "No Undo");

  // Replace 3 bytes by 5: the size follows, unless NoSizeChange cuts to 3.
  const uint8_t five[] = {9, 9, 9, 9, 9};
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    auto d = Doc({0, 1, 2, 3, 4});
    d->SetNoSizeChange(fixed);
    d->SetSelStart(1);
    d->SetSelEnd(3);
    d->ReplaceSelection(five, 5);
    EXPECT_EQ(d->Bytes(), (fixed ? Bytes{0, 9, 9, 9, 4} : Bytes{0, 9, 9, 9, 9, 9, 4}));
    auto rr = Records(d->Journal());
    ASSERT_EQ(rr.size(), 1u);
    EXPECT_EQ(rr[0].Kind, ukReplace);
    EXPECT_EQ(rr[0].Count, fixed ? 3 : 5);
    EXPECT_EQ(rr[0].Second, 3);
    EXPECT_EQ(rr[0].Saved, (Bytes{1, 2, 3}));
    d->Undo();
    EXPECT_EQ(d->Bytes(), (Bytes{0, 1, 2, 3, 4}));
  }

  // With NoSizeChange inserts, appends and deletes are refused and record nothing.
  auto f = Doc({1, 2, 3});
  f->SetNoSizeChange(true);
  f->InsertBuffer(five, 2, 1);
  f->AppendBuffer(five, 1);
  f->DeleteSelection();
  EXPECT_EQ(f->Bytes(), (Bytes{1, 2, 3}));
  EXPECT_EQ(f->UndoCount(), 0);
  EXPECT_FALSE(f->Modified());

  // Overwriting a byte with its own value records nothing.
  auto s = Doc({7, 8});
  s->ChangeByte(1, 8);
  EXPECT_EQ(s->UndoCount(), 0);
  EXPECT_FALSE(s->Modified());
  s->ChangeByte(1, 9);
  EXPECT_TRUE(s->Changed(1));
  r = Records(s->Journal());
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Kind, ukByteChanged);
  EXPECT_EQ(r[0].Saved, Bytes{8});
}

// The marks of bytes changed in place: set by a change, put back by its
// undo (a byte changed twice stays marked after one undo), and dropped from
// an insertion on, where offsets no longer name the same bytes.
TEST(HexModel, ChangedMarksFollowChangesUndoAndInsertions) {
  auto d = Doc({0, 1, 2, 3, 4, 5});
  d->ChangeByte(4, 9);
  d->ChangeByte(1, 9);
  EXPECT_TRUE(d->Changed(1));
  EXPECT_TRUE(d->Changed(4));
  EXPECT_FALSE(d->Changed(2));
  EXPECT_FALSE(d->Changed(1LL << 40));
  ASSERT_TRUE(d->Undo());
  EXPECT_FALSE(d->Changed(1));
  EXPECT_TRUE(d->Changed(4));
  d->ChangeByte(1, 8);
  d->ChangeByte(1, 7);
  ASSERT_TRUE(d->Undo());
  EXPECT_TRUE(d->Changed(1));
  const uint8_t two[] = {7, 7};
  d->InsertBuffer(two, 2, 3);
  EXPECT_TRUE(d->Changed(1));
  EXPECT_FALSE(d->Changed(4));
  EXPECT_FALSE(d->Changed(6));
}

TEST(HexModel, JournalKeepsTheNewestHundred) {
  auto m = Doc(Bytes(200, 0));
  for (int i = 0; i < 101; ++i) m->ChangeByte(i, static_cast<uint8_t>(i + 1));
  EXPECT_EQ(m->UndoCount(), 100);
  auto r = Records(m->Journal());  // reaches offset 0 exactly
  ASSERT_EQ(r.size(), 100u);
  EXPECT_EQ(r.front().Offset, 1);  // the first step is gone
  EXPECT_EQ(r.back().Offset, 100);
  while (m->Undo()) {
  }
  Bytes expect(200, 0);
  expect[0] = 1;  // beyond the journal's reach
  EXPECT_EQ(m->Bytes(), expect);
}

TEST(HexModel, OneByteDocumentAndKeys) {
  auto m = Doc({0x55});
  m->SetAllowInsertMode(true);
  m->KeyDown(THexKey::Insert, false, false);
  ASSERT_TRUE(m->InsertMode());
  m->KeyDown(THexKey::Back, false, false);  // nothing before byte 0
  EXPECT_EQ(m->DataSize(), 1);
  m->KeyDown(THexKey::Delete, false, false);
  EXPECT_EQ(m->DataSize(), 0);
  EXPECT_EQ(m->GetCursorPos(), 0);
  // An empty document accepts only the first hex cell.
  EXPECT_TRUE(m->MoveTo(2, 0));
  EXPECT_FALSE(m->MoveTo(3, 0));
  EXPECT_FALSE(m->MoveTo(2, 1));
}

struct TTypeCase {
  const char* Name;
  Bytes Start;
  bool Insert;
  int64_t Caret;
  std::string Keys;
  Bytes Expect;
};

TEST(HexModel, Typing) {
  const TTypeCase cases[] = {
      {"overwrite 4 then 1", {0x00, 0x77}, false, 0, "41", {0x41, 0x77}},
      {"overwrite moves on", {0x00, 0x00}, false, 0, "abcd", {0xAB, 0xCD}},
      {"overwrite stops at the last nibble", {0x00}, false, 0, "123", {0x13}},
      {"not a hex digit", {0x12}, false, 0, "xz", {0x12}},
      {"insert into the empty document", {}, true, 0, "41", {0x41, 0x00}},
      {"insert before a byte", {0xAA}, true, 0, "41", {0x41, 0xAA}},
      {"insert in the middle", {0x01, 0x02}, true, 1, "ff", {0x01, 0xFF, 0x02}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto m = Doc(c.Start);
    m->SetAllowInsertMode(true);
    if (c.Insert) m->KeyDown(THexKey::Insert, false, false);
    if (!c.Start.empty()) m->SetSelStart(c.Caret);
    for (char k : c.Keys) m->KeyPress(static_cast<uint8_t>(k));
    EXPECT_EQ(m->Bytes(), c.Expect);
  }
  // The appended zero byte is selected with the caret on it.
  auto m = Doc({});
  m->SetAllowInsertMode(true);
  m->KeyDown(THexKey::Insert, false, false);
  m->KeyPress('4');
  EXPECT_EQ(m->Bytes(), Bytes{0x40});
  m->KeyPress('1');
  EXPECT_EQ(m->GetCursorPos(), 1);
  EXPECT_EQ(m->SelStart(), 1);
  EXPECT_EQ(m->SelEnd(), 1);

  // Characters through the translation; the caret then moves right.
  auto t = Doc({0, 0, 0});
  t->KeyDown(THexKey::Tab, false, false);
  ASSERT_TRUE(t->InCharPart());
  t->Translation = TTranslationType::ttEBCDIC;
  t->KeyPress('A');
  t->KeyPress('&');
  t->KeyPress('{');  // no EBCDIC entry: rejected
  EXPECT_EQ(t->Bytes(), (Bytes{0xC1, 0x50, 0}));
  EXPECT_EQ(t->GetCursorPos(), 2);

  // A read-only view ignores typing and deletes.
  auto ro = Doc({1, 2});
  ro->ReadOnlyView = true;
  ro->KeyPress('f');
  ro->KeyDown(THexKey::Delete, false, true);
  EXPECT_EQ(ro->Bytes(), (Bytes{1, 2}));
}

TEST(HexModel, Navigation) {
  auto m = Doc(Bytes(40, 0));  // 3 rows of 16
  struct {
    const char* Name;
    THexKey Key;
    bool Ctrl;
    int64_t From, To;
  } cases[] = {
      {"right crosses nibbles", THexKey::Right, false, 0, 0},  // nibble 1 of byte 0
      {"down keeps the column", THexKey::Down, false, 3, 19},
      {"down onto the short last row goes to the last byte", THexKey::Down, false, 30, 39},
      {"up at row 0 stays", THexKey::Up, false, 3, 3},
      {"home", THexKey::Home, false, 20, 16},
      {"end", THexKey::End, false, 20, 31},
      {"ctrl+end", THexKey::End, true, 5, 39},
      {"ctrl+home", THexKey::Home, true, 37, 0},
      {"left at byte 0 stays", THexKey::Left, false, 0, 0},
  };
  for (const auto& c : cases) {
    m->SetSelStart(c.From);
    m->KeyDown(c.Key, false, c.Ctrl);
    EXPECT_EQ(m->GetCursorPos(), c.To) << c.Name;
  }
  // Shift held selects from the old caret byte.
  m->SetSelStart(2);
  m->KeyDown(THexKey::Shift, true, false);
  m->KeyDown(THexKey::Down, true, false);
  m->KeyUp(THexKey::Shift);
  EXPECT_EQ(m->SelStart(), 2);
  EXPECT_EQ(m->SelEnd(), 18);
  // Markers: set on row 2, go there; a marker beyond the end moves to row 1.
  m->SetSelStart(35);
  m->KeyDown(THexKey::Digit, true, true, 3);
  m->SetSelStart(0);
  m->KeyDown(THexKey::Digit, false, true, 3);
  EXPECT_EQ(m->Row(), 2);
  m->SetMarker(4, 9);
  m->KeyDown(THexKey::Digit, false, true, 4);
  EXPECT_EQ(m->Marker(4), 1);
  EXPECT_THROW(m->SetMarker(10, 0), EHexEditorError);
  EXPECT_THROW(m->SetSelStart(40), EHexEditorError);
  EXPECT_THROW(m->SetSelEnd(-1), EHexEditorError);
  EXPECT_THROW(m->SetBytesPerLine(257), EHexEditorError);
  // Seek clamps or fails outside.
  EXPECT_FALSE(m->Seek(50, 0, true));
  EXPECT_TRUE(m->Seek(50, 0, false));
  EXPECT_EQ(m->GetCursorPos(), 39);
  EXPECT_TRUE(m->Seek(-1, 2, true));
  EXPECT_EQ(m->GetCursorPos(), 38);
}

TEST(HexModel, BackspaceWithASelectionRemovesOnlyTheSelection) {
  auto m = Doc({0, 1, 2, 3, 4, 5, 6});
  m->SetAllowInsertMode(true);
  m->KeyDown(THexKey::Insert, false, false);
  m->SetSelStart(1);
  m->SetSelEnd(3);
  m->KeyDown(THexKey::Back, false, false);
  EXPECT_EQ(m->Bytes(), (Bytes{0, 4, 5, 6}));
}

TEST(HexModel, Translations) {
  TOemTable oem;  // a stand-in OEM page: 0x82 is e-acute (0xE9) in both ways
  oem.ToAnsi[0x82] = 0xE9;
  oem.ToOem[0xE9] = 0x82;
  SetOemTable(oem);
  struct {
    TTranslationType T;
    uint8_t Byte, Shown;
  } display[] = {
      {TTranslationType::ttAnsi, 0x41, 0x41},  {TTranslationType::ttAnsi, 0x0A, '.'},
      {TTranslationType::ttDos8, 0x82, 0xE9},  {TTranslationType::ttASCII, 0x82, '.'},
      {TTranslationType::ttASCII, 0x41, 0x41}, {TTranslationType::ttMac, 0x80, 0xC4},
      {TTranslationType::ttMac, 0xFF, 0x9D},   {TTranslationType::ttMac, 0x41, 0x41},
      {TTranslationType::ttEBCDIC, 0xC1, 'A'}, {TTranslationType::ttEBCDIC, 0x4A, '.'},
      {TTranslationType::ttEBCDIC, 0x4F, 0xFE}, {TTranslationType::ttEBCDIC, 0x51, '&'},
      {TTranslationType::ttEBCDIC, 0x6A, '|'}, {TTranslationType::ttEBCDIC, 0xF9, '9'},
  };
  for (const auto& c : display)
    EXPECT_EQ(TranslateForDisplay(c.T, c.Byte, true, '.'), c.Shown) << int(c.T) << " " << int(c.Byte);
  EXPECT_EQ(TranslateForDisplay(TTranslationType::ttAnsi, 0x0A, false, '.'), 0x0A);
  // Input is the inverse where a byte shows as itself.
  for (auto t : {TTranslationType::ttAnsi, TTranslationType::ttDos8, TTranslationType::ttMac,
                 TTranslationType::ttEBCDIC, TTranslationType::ttASCII})
    for (int b = 0; b < 256; ++b) {
      const uint8_t shown = TranslateForDisplay(t, static_cast<uint8_t>(b), false, 0);
      if (shown < 32 || (t == TTranslationType::ttEBCDIC && b == 0x51)) continue;
      if (t == TTranslationType::ttASCII && shown >= 128) continue;
      if ((t == TTranslationType::ttDos8 || t == TTranslationType::ttASCII) && b == 0xE9) continue;
      EXPECT_EQ(TranslateInput(t, shown), b) << int(t) << " " << b;
    }
  EXPECT_EQ(TranslateInput(TTranslationType::ttEBCDIC, '&'), 0x50);
  EXPECT_EQ(TranslateInput(TTranslationType::ttASCII, 0xE9), 0);
  EXPECT_EQ(TranslateInput(TTranslationType::ttAnsi, 0x1F), 0);
  SetOemTable(TOemTable());
}

TEST(HexModel, OffsetsAndGeometry) {
  struct {
    TOffsetDisplayStyle S;
    int64_t Size, Offset;
    const char* Text;
  } cases[] = {
      {TOffsetDisplayStyle::odHex, 0, 0, "0x0:"},          {TOffsetDisplayStyle::odHex, 0x1000, 0x10, "0x010:"},
      {TOffsetDisplayStyle::odDec, 1000, 16, " 16:"},      {TOffsetDisplayStyle::odOctal, 100, 8, "o 0010:"},
      {TOffsetDisplayStyle::odOctal, 0, 0, "o 0:"},        {TOffsetDisplayStyle::odNone, 100, 16, " "},
  };
  for (const auto& c : cases) {
    const int chars = OffsetCharacters(c.S, c.Size, 16);
    EXPECT_EQ(OffsetText(c.S, c.Offset, chars, ':'), c.Text);
  }
  struct {
    int N, G;
    bool Marker;
    int Columns, Total;
  } geo[] = {
      {16, 2, true, 51, 4 * 10 + 10 + 32 * 10 + 8 * 10 + 10 + 16 * 10},
      {8, 1, false, 27, 4 * 10 + 16 * 10 + 8 * 10 + 10 + 8 * 10},
      {1, 4, true, 6, 4 * 10 + 10 + 2 * 10 + 10 + 10},
  };
  for (const auto& g : geo) {
    auto w = GridColumnWidths(g.N, g.G, 4, g.Marker, 10);
    int total = 0;
    for (int x : w) total += x;
    EXPECT_EQ(static_cast<int>(w.size()), g.Columns) << g.N;
    EXPECT_EQ(total, g.Total) << g.N;
  }
  auto w = GridColumnWidths(16, 2, 4, true, 10);
  EXPECT_EQ(w[5], 20);  // last nibble of bytes 0-1: the gap after the group
  EXPECT_EQ(w[4], 10);
}

// ---- files

class HexFiles : public testing::Test {
 protected:
  void SetUp() override {
    Dir = GetTempPath() + "prbw_hexfiles_" + std::to_string(CurrentProcessId()) + "/";
    ForceDirectories(Dir);
  }
  void TearDown() override {
    for (const char* n : {"a.dat", "a.bak", "x.bak", "~big.dat", "ro.dat"}) DeleteFile(Dir + n);
    RemoveDir(Dir);
  }
  void Write(const std::string& Name, const std::string& Text) { std::ofstream(Dir + Name, std::ios::binary) << Text; }
  std::string Read(const std::string& Name) {
    std::ifstream in(Dir + Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder, sorted, so that a stray file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(Dir)))
      names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The working copy's name in the folder (the folder is named with "/").
  static std::string WorkName(const THexEditorModel& E) {
    return std::filesystem::path(E.WorkingCopyName()).filename().string();
  }
  void MakeReadOnly(const std::string& Name, bool ReadOnly) {
    std::filesystem::permissions(std::filesystem::path(Dir + Name),
                                 ReadOnly ? std::filesystem::perms::owner_read
                                          : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  std::unique_ptr<THexEditorModel> Editor() {
    return std::make_unique<THexEditorModel>(Dir, [] { return 0x1234u; });
  }
  std::string Dir;
};

TEST_F(HexFiles, WorkingCopyNamesAreReserved) {
  auto a = Editor(), b = Editor();  // the same tick
  EXPECT_NE(a->WorkingCopyName(), b->WorkingCopyName());
  EXPECT_TRUE(FileExists(a->WorkingCopyName()));
  const std::string first = a->WorkingCopyName();
  EXPECT_EQ(WorkName(*a), HexWorkingCopyName(CurrentProcessId(), 0x1234));
  uint32_t owner = 0;
  EXPECT_TRUE(HexWorkingCopyOwner(WorkName(*a), owner));
  EXPECT_EQ(owner, CurrentProcessId());
  const std::string name = b->WorkingCopyName();
  b.reset();
  EXPECT_FALSE(FileExists(name));
}

// Only the exact names the editor makes carry an owner: the start-up
// sweep removes nothing else.
TEST(HexModel, WorkingCopyOwnerReadsOnlyOwnNames) {
  EXPECT_EQ(HexWorkingCopyName(4242, 0xA3F2B1), "prbw4242-00A3F2B1.PWHT");
  const struct {
    const char* Name;
    bool Owned;
    uint32_t Pid;
  } cases[] = {
      {"prbw4242-00A3F2B1.PWHT", true, 4242},
      {"prbw0-FFFFFFFF.PWHT", true, 0},
      {"prbw4294967295-00000000.PWHT", true, 4294967295u},
      {"prbw4294967296-00000000.PWHT", false, 0},  // past 32 bits
      {"prbw04242-00A3F2B1.PWHT", false, 0},       // a leading zero
      {"prbw4242-00a3f2b1.PWHT", false, 0},        // lower-case hex
      {"prbw4242-0A3F2B1.PWHT", false, 0},         // seven digits
      {"prbw4242-00A3F2B1.pwht", false, 0},
      {"prbw4242-00A3F2B1.PWHT.bak", false, 0},
      {"PRBW4242-00A3F2B1.PWHT", false, 0},
      {"xprbw4242-00A3F2B1.PWHT", false, 0},
      {"prbw-00A3F2B1.PWHT", false, 0},
      {"prbw4242_00A3F2B1.PWHT", false, 0},
      {"00A3F2B1.PWHT", false, 0},  // an older name: whose it is cannot be told
      {"", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t pid = 7;
    EXPECT_EQ(HexWorkingCopyOwner(c.Name, pid), c.Owned) << c.Name;
    EXPECT_EQ(pid, c.Owned ? c.Pid : 7u) << c.Name;
  }
}

TEST_F(HexFiles, LoadEditSaveWithBackup) {
  Write("a.dat", "hello");
  auto e = Editor();
  ASSERT_TRUE(e->LoadFromFile(Dir + "a.dat"));
  EXPECT_EQ(e->DataSize(), 5);
  // A file that cannot be opened says why and leaves the document.
  EXPECT_FALSE(e->LoadFromFile(Dir + "missing.dat"));
  EXPECT_EQ(e->LastError().rfind("Cannot open file \"" + Dir + "missing.dat\". ", 0), 0u) << e->LastError();
  EXPECT_GT(e->LastError().size(), ("Cannot open file \"" + Dir + "missing.dat\". ").size()) << "no reason";
  EXPECT_EQ(e->DataSize(), 5);  // unchanged
  EXPECT_EQ(e->FileName(), Dir + "a.dat");
  // Not modified: no backup.
  ASSERT_TRUE(e->SaveToFile(Dir + "a.dat"));
  EXPECT_FALSE(FileExists(Dir + "a.bak"));
  e->ChangeByte(0, 'j');
  ASSERT_TRUE(e->SaveToFile(Dir + "a.dat"));
  EXPECT_EQ(Read("a.dat"), "jello");
  EXPECT_EQ(Read("a.bak"), "hello");
  EXPECT_FALSE(e->Modified());
  EXPECT_FALSE(e->Changed(0));
  EXPECT_FALSE(e->CanUndo());

  // A file named like its backup saves without one.
  Write("x.bak", "abc");
  ASSERT_TRUE(e->LoadFromFile(Dir + "x.bak"));
  e->ChangeByte(1, 'B');
  ASSERT_TRUE(e->SaveToFile(Dir + "x.bak")) << e->LastError();
  EXPECT_EQ(Read("x.bak"), "aBc");
}

TEST_F(HexFiles, FailedSaveKeepsTheFileAndTheEdits) {
  Write("a.dat", "original");
  auto e = Editor();
  ASSERT_TRUE(e->LoadFromFile(Dir + "a.dat"));
  e->ChangeByte(0, 'O');
  e->CreateBackup = false;
  // A write that fails part way, as a full disk would.
  struct TFailing : TStream {
    TStream& F;
    explicit TFailing(TStream& S) : F(S) {}
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* B, int64_t C) override { return F.Write(B, C > 3 ? 3 : C); }
    int64_t Seek(int64_t O, TSeekOrigin Or) override { return F.Seek(O, Or); }
  };
  auto old = SetTempStreamWrapper([](TFileStream& F) { return std::make_unique<TFailing>(F); });
  EXPECT_FALSE(e->SaveToFile(Dir + "a.dat"));
  SetTempStreamWrapper(old);
  EXPECT_NE(e->LastError().find("a.dat"), std::string::npos) << e->LastError();
  EXPECT_EQ(Read("a.dat"), "original");
  EXPECT_TRUE(e->Modified());
  EXPECT_TRUE(e->CanUndo());
  ASSERT_TRUE(e->SaveToFile(Dir + "a.dat"));
  EXPECT_EQ(Read("a.dat"), "Original");
}

// A save that fails, with a backup due, leaves the file, its earlier
// backup and the folder as they were, and names the file that failed.
TEST_F(HexFiles, FailedSaveWithBackupLeavesNothingBehind) {
  struct TFull : TStream {
    TStream& F;
    explicit TFull(TStream& S) : F(S) {}
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* B, int64_t C) override { return F.Write(B, C > 3 ? 3 : C); }
    int64_t Seek(int64_t O, TSeekOrigin Or) override { return F.Seek(O, Or); }
  };
  struct TCase {
    const char* Name;
    const char* ReadOnly;  // the file made read-only, or nullptr
    bool DiskFull;
    const char* Named;  // the file the error names
  } cases[] = {
      {"the disk fills while writing", nullptr, true, "a.dat"},
      {"the file is read-only", "a.dat", false, "a.dat"},
      {"the earlier backup is read-only", "a.bak", false, "a.bak"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("a.dat", "original");
    Write("a.bak", "older backup");
    auto e = Editor();
    ASSERT_TRUE(e->LoadFromFile(Dir + "a.dat"));
    e->ChangeByte(0, 'O');
    if (c.ReadOnly) MakeReadOnly(c.ReadOnly, true);
    TTempStreamWrapper old;
    if (c.DiskFull) old = SetTempStreamWrapper([](TFileStream& F) { return std::make_unique<TFull>(F); });
    EXPECT_FALSE(e->SaveToFile(Dir + "a.dat"));
    if (c.DiskFull) SetTempStreamWrapper(old);
    if (c.ReadOnly) MakeReadOnly(c.ReadOnly, false);
    EXPECT_NE(e->LastError().find(std::string("\"") + Dir + c.Named + "\""), std::string::npos) << e->LastError();
    EXPECT_EQ(Read("a.dat"), "original");
    EXPECT_EQ(Read("a.bak"), "older backup");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bak", "a.dat", WorkName(*e)}));
    EXPECT_TRUE(e->Modified());
  }
  // Without an earlier backup and with room: both made.
  DeleteFile(Dir + "a.bak");
  auto e = Editor();
  ASSERT_TRUE(e->LoadFromFile(Dir + "a.dat"));
  e->ChangeByte(0, 'O');
  ASSERT_TRUE(e->SaveToFile(Dir + "a.dat")) << e->LastError();
  EXPECT_EQ(Read("a.dat"), "Original");
  EXPECT_EQ(Read("a.bak"), "original");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bak", "a.dat", WorkName(*e)}));
}

TEST_F(HexFiles, TwoGigabytesAreRefused) {
  const std::string big = Dir + "~big.dat";
  {
    TFileStream f(big, fmCreate);
    f.SetSize(int64_t(1) << 31);  // sparse
  }
  Write("a.dat", "keep");
  auto e = Editor();
  ASSERT_TRUE(e->LoadFromFile(Dir + "a.dat"));
  EXPECT_FALSE(e->LoadFromFile(big));
  EXPECT_NE(e->LastError().find("2 GB"), std::string::npos);
  EXPECT_EQ(e->FileName(), Dir + "a.dat");
  EXPECT_EQ(e->DataSize(), 4);
  DeleteFile(big);
}

TEST_F(HexFiles, UnusableWorkingCopyGivesAnEmptyDocument) {
  Write("a.dat", "data");
  // A folder that does not exist: the working copy cannot be made.
  THexEditorModel e(Dir + "nofolder/", [] { return 1u; });
  EXPECT_FALSE(e.LoadFromFile(Dir + "a.dat"));
  EXPECT_NE(e.LastError(), "");
  EXPECT_EQ(e.FileName(), "Untitled");
  EXPECT_EQ(e.DataSize(), 0);
  // Saving it under the file's name is a separate, deliberate act; the
  // file itself was never touched.
  EXPECT_EQ(Read("a.dat"), "data");
}

}  // namespace
