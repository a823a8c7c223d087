#include "rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "rtl/Errors.h"
#include "rtl/Files.h"

// ---- TStream ---------------------------------------------------------------

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count < 0 || (Count != 0 && Read(Buffer, Count) != Count)) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count < 0 || (Count != 0 && Write(Buffer, Count) != Count)) throw EWriteError(WriteErrorMessage());
}

std::string TStream::WriteErrorMessage() const { return "Stream write error"; }

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  // Large pieces: a copy of a big file costs two system calls per piece.
  const int64_t chunk = std::max<int64_t>(1, std::min<int64_t>(Count, CopyChunkSize));
  std::unique_ptr<uint8_t[]> buf(new uint8_t[chunk]);
  int64_t done = 0;
  while (done < Count) {
    int64_t n = std::min(chunk, Count - done);
    Source.ReadBuffer(buf.get(), n);
    WriteBuffer(buf.get(), n);
    done += n;
  }
  return done;
}

int64_t TStream::Size() {
  int64_t pos = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(int64_t NewSize) {}

namespace {

// The new position of a seek in a buffer of Size bytes, kept at 0 or more.
int64_t SeekIn(int64_t Position, int64_t Size, int64_t Offset, TSeekOrigin Origin) {
  int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? Position : Size;
  int64_t r;
  if (__builtin_add_overflow(base, Offset, &r) || r < 0) return -1;
  return r;
}

// Bytes that fit in memory from Position on, or EWriteError.
size_t EndOfWrite(int64_t Position, int64_t Count) {
  int64_t end;
  if (Count < 0 || __builtin_add_overflow(Position, Count, &end) ||
      static_cast<uint64_t>(end) > SIZE_MAX / 2)
    throw EWriteError("Stream write error");
  return static_cast<size_t>(end);
}

// Read and write of the two in-memory streams, over their byte container.
template <class TBuffer>
int64_t ReadFromBuffer(const TBuffer& Data, int64_t& Position, void* Buffer, int64_t Count) {
  int64_t size = static_cast<int64_t>(Data.size());
  if (Count <= 0 || Position >= size) return 0;
  int64_t n = std::min(Count, size - Position);
  std::memcpy(Buffer, Data.data() + Position, static_cast<size_t>(n));
  Position += n;
  return n;
}

template <class TBuffer>
void ResizeBuffer(TBuffer& Data, size_t Size) {
  try {
    Data.resize(Size);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory while expanding memory stream");
  }
}

template <class TBuffer>
int64_t WriteToBuffer(TBuffer& Data, int64_t& Position, const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  size_t end = EndOfWrite(Position, Count);
  if (end > Data.size()) ResizeBuffer(Data, end);
  std::memcpy(Data.data() + Position, Buffer, static_cast<size_t>(Count));
  Position += Count;
  return Count;
}

}  // namespace

// ---- TFileStream (the system calls are in System_*.cpp) ------------------

std::string TFileStream::FailureReason() const { return FLastError ? SysErrorMessage(FLastError) : std::string(); }

std::string TFileStream::WriteErrorMessage() const {
  const std::string reason = FailureReason();
  return "Cannot write to file \"" + FFileName + "\". " + (reason.empty() ? "Stream write error" : reason);
}

// ---- TMemoryStream ---------------------------------------------------------

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) { return ReadFromBuffer(FData, FPosition, Buffer, Count); }

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  return WriteToBuffer(FData, FPosition, Buffer, Count);
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t p = SeekIn(FPosition, Size(), Offset, Origin);
  if (p >= 0) FPosition = p;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  ResizeBuffer(FData, EndOfWrite(0, NewSize));
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  int64_t n = Stream.Size();
  SetSize(n);
  if (n) Stream.ReadBuffer(FData.data(), n);
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) {
  if (!FData.empty()) Stream.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream f(FileName, fmCreate);
  SaveToStream(f);
}

// ---- TStringStream ---------------------------------------------------------

int64_t TStringStream::Read(void* Buffer, int64_t Count) { return ReadFromBuffer(FData, FPosition, Buffer, Count); }

int64_t TStringStream::Write(const void* Buffer, int64_t Count) {
  return WriteToBuffer(FData, FPosition, Buffer, Count);
}

int64_t TStringStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t p = SeekIn(FPosition, Size(), Offset, Origin);
  if (p >= 0) FPosition = p;
  return FPosition;
}

void TStringStream::SetSize(int64_t NewSize) {
  ResizeBuffer(FData, EndOfWrite(0, NewSize));
  if (FPosition > NewSize) FPosition = NewSize;
}

std::string TStringStream::ReadString(int64_t Count) {
  int64_t size = Size();
  if (Count <= 0 || FPosition >= size) return {};
  int64_t n = std::min(Count, size - FPosition);
  std::string r = FData.substr(static_cast<size_t>(FPosition), static_cast<size_t>(n));
  FPosition += n;
  return r;
}

void TStringStream::WriteString(std::string_view AString) {
  Write(AString.data(), static_cast<int64_t>(AString.size()));
}
