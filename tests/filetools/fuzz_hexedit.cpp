// libFuzzer target: random edit scripts on the hex editor document against
// a plain byte vector. After every step the bytes must agree; a step that
// recorded nothing changed nothing; undoing gives back each earlier state
// the journal still holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "filetools/HexEditorModel.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct TEntry {
  Bytes Before;
  int Records;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  auto m = THexEditorModel::InMemory();
  const uint8_t setup = in.Take<uint8_t>();
  m->SetAllowInsertMode(true);
  m->SetNoSizeChange(setup & 1);
  m->SetBytesPerLine(1 + (setup >> 1) % 24);
  m->SwapNibbles = setup & 0x80;
  m->Translation = static_cast<TTranslationType>(in.Take<uint8_t>() % 5);
  Bytes ref;
  std::deque<TEntry> history;
  for (int step = 0; !in.Empty() && step < 300; ++step) {
    const uint8_t op = in.Take<uint8_t>();
    const int64_t size = static_cast<int64_t>(ref.size());
    const int64_t a = size ? in.Take<uint16_t>() % size : 0, b = size ? in.Take<uint16_t>() % size : 0;
    const int64_t lo = std::min(a, b), hi = std::max(a, b);
    const uint8_t v = in.Take<uint8_t>();
    const Bytes before = ref;
    const uint64_t steps = m->RecordedSteps();
    Bytes expect = ref;
    switch (op % 10) {
      case 0: {
        const int64_t n = 1 + v % 5, at = in.Take<uint16_t>() % (size + 1);
        const Bytes buf(static_cast<size_t>(n), v);
        m->InsertBuffer(buf.data(), n, at);
        expect.insert(expect.begin() + at, buf.begin(), buf.end());
        break;
      }
      case 1: {
        const Bytes buf(static_cast<size_t>(1 + v % 3), static_cast<uint8_t>(v ^ 0x5A));
        m->AppendBuffer(buf.data(), static_cast<int64_t>(buf.size()));
        expect.insert(expect.end(), buf.begin(), buf.end());
        break;
      }
      case 2:
        if (size) m->ChangeByte(a, v), expect[static_cast<size_t>(a)] = v;
        break;
      case 3:
        if (size) {
          m->SetSelStart(lo);
          m->SetSelEnd(hi);
          m->DeleteSelection();
          expect.erase(expect.begin() + lo, expect.begin() + hi + 1);
        }
        break;
      case 4:
        if (size) {
          m->SetSelStart(lo);
          m->SetSelEnd(hi);
          int64_t n = 1 + v % 6;
          const Bytes buf(static_cast<size_t>(n), static_cast<uint8_t>(v + 1));
          m->ReplaceSelection(buf.data(), n);
          if (m->NoSizeChange()) n = std::min(n, hi - lo + 1);
          expect.erase(expect.begin() + lo, expect.begin() + hi + 1);
          expect.insert(expect.begin() + lo, buf.begin(), buf.begin() + n);
        }
        break;
      case 5:
        if (!history.empty()) {
          for (int i = 0; i < history.back().Records; ++i) FUZZ_CHECK(m->Undo());
          ref = history.back().Before;
          history.pop_back();
          FUZZ_CHECK(m->Bytes() == ref);
        }
        continue;
      default:  // keys and typing: judged by the journal alone
        if (size) m->SetSelStart(a);
        if (op & 0x10)
          m->KeyPress(in.Take<uint8_t>());
        else
          m->KeyDown(static_cast<THexKey>(v % 16), op & 0x40, op & 0x20, v % 10);
        expect = m->Bytes();
        break;
    }
    const int records = static_cast<int>(m->RecordedSteps() - steps);
    if (records == 0) {
      FUZZ_CHECK(m->Bytes() == before);
      ref = before;
    } else {
      ref = expect;
      history.push_back({before, records});
      int held = 0;
      for (const auto& e : history) held += e.Records;
      while (held > m->UndoCount()) held -= history.front().Records, history.pop_front();
    }
    FUZZ_CHECK(m->Bytes() == ref);
    FUZZ_CHECK(m->DataSize() == static_cast<int64_t>(ref.size()));
    for (size_t i = 0; i < ref.size(); i += 5) FUZZ_CHECK(m->ByteAt(static_cast<int64_t>(i)) == ref[i]);
    FUZZ_CHECK(m->UndoCount() <= HexUndoLimit);
    FUZZ_CHECK(m->SelStart() < 0 || (m->SelStart() <= m->SelEnd() && m->SelEnd() < m->DataSize()));
    m->KeyUp(THexKey::Shift);
  }
  while (!history.empty()) {
    for (int i = 0; i < history.back().Records; ++i) FUZZ_CHECK(m->Undo());
    FUZZ_CHECK(m->Bytes() == history.back().Before);
    history.pop_back();
  }
  return 0;
}
