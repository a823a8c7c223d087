// Streams: TStream, TFileStream, TMemoryStream, TStringStream.
// Counts and positions are 64-bit byte counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Object.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  PRBW_CLASS(TStream)
  // Bytes read or written, which may be fewer than Count.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // The new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  // All Count bytes or EReadError "Stream read error".
  void ReadBuffer(void* Buffer, int64_t Count);
  // All Count bytes or EWriteError with WriteErrorMessage ("Stream write
  // error"; a file stream names its file and the system's reason).
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes from Source's position (Count 0: all of Source from
  // its start); returns the count copied. Short reads raise EReadError.
  int64_t CopyFrom(TStream& Source, int64_t Count);
  // The largest piece CopyFrom moves at once.
  static constexpr int64_t CopyChunkSize = int64_t(4) << 20;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Value) { Seek(Value, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize);

  // Why the last Write came short, in the system's words; "" when unknown.
  virtual std::string FailureReason() const { return {}; }
  // The message of a failed WriteBuffer.
  virtual std::string WriteErrorMessage() const;
};

// Open modes: one access mode or'ed with one share mode; fmCreate makes or
// empties the file, opened for reading and writing.
constexpr uint16_t fmCreate = 0xFFFF;
// Makes a file that must not exist yet (reserves a name), read-write.
constexpr uint16_t fmCreateNew = 0xFFFE;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

// A file opened through the system (share modes are honoured on Windows).
// A failure raises EFOpenError "Cannot open file "%s". <reason>" or
// EFCreateError "Cannot create file "%s". <reason>"; a failed WriteBuffer
// or SetSize raises EWriteError "Cannot write to file "%s". <reason>".
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& FileName, uint16_t Mode);
  ~TFileStream() override;
  PRBW_CLASS(TFileStream)
  // As the constructor, but nullptr with the system's code in Error
  // instead of an exception.
  static std::unique_ptr<TFileStream> Open(const std::string& FileName, uint16_t Mode, int& Error);

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // Asked of the system in one call, the position left alone.
  int64_t Size() override;
  void SetSize(int64_t NewSize) override;
  // Hands the system's buffered bytes to the disk; false on failure.
  bool Flush();
  // Flush for a helper thread while this one goes on writing: no failure
  // is recorded (the writer's own Flush at the end reports it).
  bool FlushQuietly() const;
  const std::string& FileName() const { return FFileName; }
  // The system's code of the last failed write or flush, 0 when none.
  int LastError() const { return FLastError; }
  std::string FailureReason() const override;
  std::string WriteErrorMessage() const override;
  // The system handle (a HANDLE on Windows, a descriptor elsewhere).
  intptr_t Handle() const { return FHandle; }

 private:
  // Takes over a handle Open has made.
  struct TAdopt {};
  TFileStream(TAdopt, const std::string& FileName, intptr_t Handle) : FFileName(FileName), FHandle(Handle) {}

  std::string FFileName;
  intptr_t FHandle;
  int FLastError = 0;
};

class TMemoryStream : public TStream {
 public:
  PRBW_CLASS(TMemoryStream)
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t NewSize) override;
  void Clear();
  void* Memory() { return FData.data(); }
  const void* Memory() const { return FData.data(); }
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);

 private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// Bytes held in a std::string.
class TStringStream : public TStream {
 public:
  explicit TStringStream(std::string_view AString = {}) : FData(AString) {}
  PRBW_CLASS(TStringStream)
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t NewSize) override;
  // Up to Count bytes from the position.
  std::string ReadString(int64_t Count);
  void WriteString(std::string_view AString);
  const std::string& DataString() const { return FData; }

 private:
  std::string FData;
  int64_t FPosition = 0;
};
