#include "rtl/AtomicFile.h"

#include <atomic>
#include <cstdio>

#include "rtl/Errors.h"
#include "rtl/Files.h"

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

// What the writer sees: the temporary file's bytes, with write errors that
// name the file the user asked for rather than the temporary one.
class TTargetStream : public TStream {
 public:
  TTargetStream(TStream& Inner, const std::string& Target) : FInner(Inner), FTarget(Target) {}
  int64_t Read(void* Buffer, int64_t Count) override { return FInner.Read(Buffer, Count); }
  int64_t Write(const void* Buffer, int64_t Count) override { return FInner.Write(Buffer, Count); }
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
};

}  // namespace

TTempStreamWrapper SetTempStreamWrapper(TTempStreamWrapper NewWrapper) {
  TTempStreamWrapper old = std::move(Wrapper());
  Wrapper() = std::move(NewWrapper);
  return old;
}

void WriteFileAtomic(const std::string& FileName, const TFileWriter& Write) {
  // What would stop the final move is found before anything is written.
  if (ExtractFileName(FileName).empty()) CreateFailed(FileName, "No file name given");
  if (DirectoryExists(FileName)) CreateFailed(FileName, "A folder has this name");
  if (FileExists(FileName))
    if (int error = FileWriteAccessError(FileName)) CreateFailed(FileName, SysErrorMessage(error));

  const std::string temp = TempNameBeside(FileName);
  int error = 0;
  std::unique_ptr<TFileStream> file = TFileStream::Open(temp, fmCreate, error);
  if (!file) CreateFailed(FileName, SysErrorMessage(error));

  bool moved = false;
  try {
    std::unique_ptr<TStream> wrapped;
    if (Wrapper()) wrapped = Wrapper()(*file);
    TTargetStream out(wrapped ? *wrapped : static_cast<TStream&>(*file), FileName);
    Write(out);
    const int64_t size = out.Size();
    wrapped.reset();
    if (!file->Flush()) WriteFailed(FileName, file->FailureReason());
    file.reset();
    // The bytes on the disk are the bytes written.
    if (FileSize(temp) != size) WriteFailed(FileName, "The written file is incomplete");
    if (!MoveFileReplacing(temp, FileName)) WriteFailed(FileName, SysErrorMessage(GetLastOSError()));
    moved = true;
  } catch (...) {
    file.reset();
    if (!moved) DeleteFile(temp);
    throw;
  }
}
