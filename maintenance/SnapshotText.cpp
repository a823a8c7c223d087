#include "maintenance/SnapshotText.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "rtl/Streams.h"
#include "rtl/Strings.h"

int CompareFolded(std::string_view A, std::string_view B) {
  const int d = CompareText(A, B);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

int CompareNames(std::string_view A, std::string_view B) {
  if (int d = CompareFolded(A, B)) return d;
  const int d = A.compare(B);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

void MakeOneLine(std::string& Text) {
  for (char& c : Text)
    if (c == '\r' || c == '\n') c = ' ';
}

std::string OneLine(std::string_view Text) {
  std::string s(Text);
  MakeOneLine(s);
  return s;
}

bool TLineReader::Fill() {
  if (FEof) return false;
  if (FStart > 0) {
    std::memmove(FBuffer.data(), FBuffer.data() + FStart, FEnd - FStart);
    FEnd -= FStart;
    FStart = 0;
  }
  if (FEnd == FBuffer.size()) FBuffer.resize(FBuffer.size() * 2);
  const int64_t n = FStream.Read(FBuffer.data() + FEnd, static_cast<int64_t>(FBuffer.size() - FEnd));
  if (n <= 0) {
    FEof = true;
    return false;
  }
  FEnd += static_cast<size_t>(n);
  return true;
}

bool TLineReader::ReadLine(std::string& Line) {
  size_t scanned = FStart;
  for (;;) {
    const char* begin = FBuffer.data() + scanned;
    const void* lf = std::memchr(begin, '\n', FEnd - scanned);
    if (lf) {
      const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - FBuffer.data());
      size_t end = at;
      if (end > FStart && FBuffer[end - 1] == '\r') --end;
      Line.assign(FBuffer.data() + FStart, end - FStart);
      FStart = at + 1;
      return true;
    }
    const size_t seen = FEnd - FStart;
    if (!Fill()) {
      if (FStart == FEnd) return false;
      size_t end = FEnd;
      if (FBuffer[end - 1] == '\r') --end;
      Line.assign(FBuffer.data() + FStart, end - FStart);
      FStart = FEnd;
      return true;
    }
    scanned = FStart + seen;
  }
}

void TLineWriter::Line(std::string_view Text) {
  FBuffer.append(Text);
  FBuffer.append("\r\n");
  if (FBuffer.size() >= 64 * 1024) Flush();
}

void TLineWriter::Flush() {
  if (FBuffer.empty()) return;
  FStream.WriteBuffer(FBuffer.data(), static_cast<int64_t>(FBuffer.size()));
  FBuffer.clear();
}

std::vector<std::string> ReadLines(TStream& Stream) {
  std::vector<std::string> lines;
  TLineReader reader(Stream);
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadFileLines(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
  return ReadLines(file);
}

bool MergeInOurOrder(TStream& Older, TStream& Newer, const TSnapshotSort& Sort, const TMergePass& Pass,
                     TSnapshotProgress& Progress) {
  TStream* input[2] = {&Older, &Newer};
  const int64_t start[2] = {Older.Position(), Newer.Position()};
  std::unique_ptr<TStringStream> sorted[2];
  for (;;) {
    const TMergeEnd end = Pass(*input[0], *input[1]);
    if (end == TMergeEnd::Done) return true;
    if (end == TMergeEnd::Stopped) return false;
    const int side = end == TMergeEnd::OlderOutOfOrder ? 0 : 1;
    // A sorted file is in order: meeting it again would only loop.
    if (sorted[side]) throw ESnapshotError("A snapshot file cannot be put in order");
    input[side]->Seek(start[side], soBeginning);
    sorted[side] = std::make_unique<TStringStream>();
    if (!Sort(*input[side], *sorted[side], Progress)) return false;
    input[side] = sorted[side].get();
    for (int i = 0; i < 2; ++i) input[i]->Seek(sorted[i] ? 0 : start[i], soBeginning);
  }
}

void TSnapshotTree::Add(int Level, TEntry Entry) {
  if (Level < 0 || static_cast<size_t>(Level) >= FPath.size()) return;
  const uint32_t parent = FPath[static_cast<size_t>(Level)];
  const uint32_t node = static_cast<uint32_t>(FNodes.size());
  FNodes.push_back({std::move(Entry)});
  TNode& p = FNodes[parent];
  if (p.LastChild == None) p.FirstChild = node;
  else FNodes[p.LastChild].Next = node;
  p.LastChild = node;
  FPath.resize(static_cast<size_t>(Level) + 1);
  FPath.push_back(node);
}

void TSnapshotTree::Write(TLineWriter& Out, const TBefore& Before) const {
  WriteChildren(Out, Before, 0, 0);
}

void TSnapshotTree::WriteChildren(TLineWriter& Out, const TBefore& Before, uint32_t Parent, int Level) const {
  std::vector<uint32_t> children;
  for (uint32_t c = FNodes[Parent].FirstChild; c != None; c = FNodes[c].Next) children.push_back(c);
  std::stable_sort(children.begin(), children.end(),
                   [&](uint32_t a, uint32_t b) { return Before(Level, FNodes[a].Entry, FNodes[b].Entry); });
  for (uint32_t c : children) {
    Out.Line(FNodes[c].Entry.Text);
    if (FNodes[c].FirstChild != None) WriteChildren(Out, Before, c, Level + 1);
  }
}
