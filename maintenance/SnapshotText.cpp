#include "maintenance/SnapshotText.h"

#include <algorithm>
#include <cstring>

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

std::string OneLine(std::string_view Text) {
  std::string s(Text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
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
