#include "rtl/AtomicFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"

namespace {

TTempStreamWrapper& Wrapper() {
  static TTempStreamWrapper wrapper;
  return wrapper;
}

std::string Quoted(const std::string& FileName) { return "\"" + FileName + "\". "; }

[[noreturn]] void CreateFailed(const std::string& FileName, const std::string& Reason) {
  throw EFCreateError("Cannot create file " + Quoted(FileName) + Reason);
}

[[noreturn]] void WriteFailed(const std::string& FileName, const std::string& Reason) {
  throw EWriteError("Cannot write file " + Quoted(FileName) + (Reason.empty() ? "Stream write error" : Reason));
}

// A short name, so that a target near the length limit leaves room for it;
// the process id keeps two running copies apart.
std::string TempNameBeside(const std::string& FileName) {
  static std::atomic<unsigned> counter{0};
  char name[40];
  std::snprintf(name, sizeof name, "~prbw%x-%u.tmp", static_cast<unsigned>(CurrentProcessId()), counter++);
  return ExtractFilePath(FileName) + name;
}

// The system keeps a big file's bytes in memory until the flush before the
// move, which then waits for all of them to reach the disk. Past every
// FlushStep bytes written, a helper thread hands what is there to the disk
// while the writer goes on, so that the last flush has only the tail left.
// Small files never start the thread.
class TBackgroundFlusher {
 public:
  static constexpr int64_t FlushStep = int64_t(32) << 20;
  explicit TBackgroundFlusher(const TFileStream& File) : FFile(File) {}
  ~TBackgroundFlusher() { Stop(); }
  TBackgroundFlusher(const TBackgroundFlusher&) = delete;
  TBackgroundFlusher& operator=(const TBackgroundFlusher&) = delete;

  void Written(int64_t Count) {
    FUnflushed += Count;
    if (FUnflushed < FlushStep) return;
    FUnflushed = 0;
    {
      std::lock_guard<std::mutex> lock(FLock);
      FWanted = true;
    }
    if (!FThread.joinable()) {
      try {
        FThread = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        return;  // no thread: the last flush does it all
      }
    }
    FWake.notify_one();
  }
  void Stop() {
    if (!FThread.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(FLock);
      FStopping = true;
    }
    FWake.notify_one();
    FThread.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
      FWake.wait(lock, [this] { return FWanted || FStopping; });
      if (FStopping) return;
      FWanted = false;
      lock.unlock();
      FFile.FlushQuietly();
      lock.lock();
    }
  }

  const TFileStream& FFile;
  int64_t FUnflushed = 0;
  std::mutex FLock;
  std::condition_variable FWake;
  bool FWanted = false, FStopping = false;
  std::thread FThread;
};

// What the writer sees: the temporary file's bytes, with write errors that
// name the file the user asked for rather than the temporary one.
class TTargetStream : public TStream {
 public:
  TTargetStream(TStream& Inner, const std::string& Target, TBackgroundFlusher& Flusher)
      : FInner(Inner), FTarget(Target), FFlusher(Flusher) {}
  int64_t Read(void* Buffer, int64_t Count) override { return FInner.Read(Buffer, Count); }
  int64_t Write(const void* Buffer, int64_t Count) override {
    const int64_t done = FInner.Write(Buffer, Count);
    if (done > 0) FFlusher.Written(done);
    return done;
  }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FInner.Seek(Offset, Origin); }
  int64_t Size() override { return FInner.Size(); }
  void SetSize(int64_t NewSize) override {
    try {
      FInner.SetSize(NewSize);
    } catch (const EWriteError&) {
      WriteFailed(FTarget, FailureReason());
    }
  }
  std::string FailureReason() const override { return FInner.FailureReason(); }
  std::string WriteErrorMessage() const override {
    const std::string reason = FailureReason();
    return "Cannot write file " + Quoted(FTarget) + (reason.empty() ? "Stream write error" : reason);
  }

 private:
  TStream& FInner;
  const std::string& FTarget;
  TBackgroundFlusher& FFlusher;
};

}  // namespace

TTempStreamWrapper SetTempStreamWrapper(TTempStreamWrapper NewWrapper) {
  TTempStreamWrapper old = std::move(Wrapper());
  Wrapper() = std::move(NewWrapper);
  return old;
}

namespace {

// What would stop the final move is found before anything is written.
// Target is the file the user saves (FileName itself, or the file whose
// backup FileName is).
void CheckReplaceable(const std::string& FileName, const std::string& Target) {
  if (ExtractFileName(FileName).empty()) CreateFailed(FileName, "No file name given");
  CheckFileNameValid(FileName);
  if (DirectoryExists(FileName)) CreateFailed(FileName, "A folder has this name");
  if (!FileExists(FileName)) return;
  // The system's "Access denied" would not say what to do.
  if (FileIsReadOnly(FileName)) throw EFCreateError(ReadOnlySaveMessage(Target, FileName));
  if (int error = FileWriteAccessError(FileName)) CreateFailed(FileName, SysErrorMessage(error));
}

// Fills Temp through Write and hands it to the disk, checked; errors name
// Target, the file the user asked for. Temp is removed on any failure.
void WriteTemporary(const std::string& Temp, const std::string& Target, const TFileWriter& Write) {
  int error = 0;
  std::unique_ptr<TFileStream> file = TFileStream::Open(Temp, fmCreate, error);
  if (!file) CreateFailed(Target, SysErrorMessage(error));
  try {
    std::unique_ptr<TStream> wrapped;
    if (Wrapper()) wrapped = Wrapper()(*file);
    TBackgroundFlusher flusher(*file);
    TTargetStream out(wrapped ? *wrapped : static_cast<TStream&>(*file), Target, flusher);
    Write(out);
    const int64_t size = out.Size();
    wrapped.reset();
    flusher.Stop();
    if (!file->Flush()) WriteFailed(Target, file->FailureReason());
    file.reset();
    // The bytes on the disk are the bytes written.
    if (FileSize(Temp) != size) WriteFailed(Target, "The written file is incomplete");
  } catch (...) {
    file.reset();
    DeleteFile(Temp);
    throw;
  }
}

void ReplaceWith(const std::string& Temp, const std::string& FileName) {
  if (!MoveFileReplacing(Temp, FileName)) {
    const int error = GetLastOSError();
    DeleteFile(Temp);
    WriteFailed(FileName, SysErrorMessage(error));
  }
}


// BackupName becomes a second name of FileName's present bytes, an earlier
// backup replaced. The link is made under BackupName itself, never under a
// temporary name, so a program killed here leaves no stray name of the
// user's file behind. False where the file system has no links, with the
// earlier backup gone.
bool LinkBackup(const std::string& FileName, const std::string& BackupName) {
  if (FileExists(BackupName) && !DeleteFile(BackupName)) WriteFailed(BackupName, SysErrorMessage(GetLastOSError()));
  return MakeHardLink(FileName, BackupName);
}

}  // namespace

void CheckFileNameValid(const std::string& FileName) {
  std::string why;
  if (ValidFileName(FileName, &why)) return;
  if (!why.empty()) CreateFailed(FileName, why);
#ifdef _WIN32
  // ERROR_INVALID_NAME in the system's words: a colon reads as the other
  // characters it refuses do.
  CreateFailed(FileName, SysErrorMessage(123));
#else
  CreateFailed(FileName, "Invalid name");
#endif
}

std::string ReadOnlySaveMessage(const std::string& FileName, const std::string& ReadOnlyFile) {
  return "Cannot save \"" + FileName + "\": " + (ReadOnlyFile == FileName ? "the file" : "its backup \"" + ReadOnlyFile + "\"") +
         " is read-only. Clear its read-only attribute (in its Properties) and save again.";
}

void WriteFileAtomic(const std::string& FileName, const TFileWriter& Write) {
  CheckReplaceable(FileName, FileName);
  const std::string temp = TempNameBeside(FileName);
  WriteTemporary(temp, FileName, Write);
  ReplaceWith(temp, FileName);
}

void WriteFileAtomicWithBackup(const std::string& FileName, const std::string& BackupName, const TFileWriter& Write) {
  // Everything that would stop either move is found before anything is
  // made: a held file refused at the end would leave a backup without a
  // save, or a link to its data nobody can remove while it is held.
  CheckReplaceable(FileName, FileName);
  CheckReplaceable(BackupName, FileName);
  const bool backup = FileExists(FileName);
  // The new bytes first: the long write leaves, if anything, the one
  // temporary file, and the earlier backup stays until they are on the disk.
  const std::string temp = TempNameBeside(FileName);
  WriteTemporary(temp, FileName, Write);
  bool moved = false;
  if (backup) {
    TFailGuard removeTemp([&] { DeleteFile(temp); });
    // Without links the file's own name moves to the backup, an earlier
    // backup replaced in the same step; the new bytes follow at once.
    if (!LinkBackup(FileName, BackupName)) {
      if (!MoveFileReplacing(FileName, BackupName)) WriteFailed(BackupName, SysErrorMessage(GetLastOSError()));
      moved = true;
    }
  }
  TFailGuard restore([&] {
    if (moved) MoveFileReplacing(BackupName, FileName);
  });
  ReplaceWith(temp, FileName);
}

void BackupFileAtomic(const std::string& FileName, const std::string& BackupName) {
  CheckReplaceable(BackupName, FileName);
  if (LinkBackup(FileName, BackupName)) return;
  // No links here (FAT, some network shares): a copy, filled beside the
  // backup and moved into place whole.
  const std::string stage = TempNameBeside(BackupName);
  WriteTemporary(stage, BackupName, [&](TStream& Out) {
    int error = 0;
    std::unique_ptr<TFileStream> in = TFileStream::Open(FileName, fmOpenRead | fmShareDenyNone, error);
    if (!in) CreateFailed(BackupName, SysErrorMessage(error));
    Out.CopyFrom(*in, 0);
  });
  ReplaceWith(stage, BackupName);
}
