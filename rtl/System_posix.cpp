// The system calls behind the portable interfaces, on POSIX (native build).
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

TDateTime Now() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t;
  localtime_r(&ts.tv_sec, &t);
  return EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
         EncodeTime(t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

bool FileExists(const std::string& FileName) {
  struct stat st;
  return stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& Directory) {
  struct stat st;
  return stat(Directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& Dir) { return mkdir(Dir.c_str(), 0777) == 0; }
bool RemoveDir(const std::string& Dir) { return rmdir(Dir.c_str()) == 0; }
bool DeleteFile(const std::string& FileName) { return unlink(FileName.c_str()) == 0; }
bool RenameFile(const std::string& OldName, const std::string& NewName) {
  // Windows refuses to replace an existing file; keep that here.
  if (FileExists(NewName) || DirectoryExists(NewName)) return false;
  return std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

bool MoveFileReplacing(const std::string& Source, const std::string& Target) {
  return std::rename(Source.c_str(), Target.c_str()) == 0;
}

bool MakeHardLink(const std::string& Existing, const std::string& NewName) {
  return link(Existing.c_str(), NewName.c_str()) == 0;
}

int FileWriteAccessError(const std::string& FileName) {
  // No write permission at all is read-only, also for root.
  struct stat st;
  if (stat(FileName.c_str(), &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return EACCES;
  int fd = open(FileName.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

bool FileIsReadOnly(const std::string& FileName) {
  struct stat st;
  return stat(FileName.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

int GetLastOSError() { return errno; }

std::string SysErrorMessage(int ErrorCode) {
  std::string r = std::strerror(ErrorCode);
  while (!r.empty() && (r.back() == ' ' || r.back() == '.')) r.pop_back();
  return r;
}

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

std::string GetCurrentDir() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

std::string ExpandFileName(const std::string& FileName) {
  std::string full = !FileName.empty() && FileName[0] == '/' ? FileName : GetCurrentDir() + "/" + FileName;
  // Drop "." and empty parts and resolve "..", as the text stands.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string r;
  for (const std::string& p : parts) r += "/" + p;
  if (r.empty() || (!full.empty() && full.back() == '/')) r += "/";
  return r;
}

std::string GetTempPath() {
  const char* t = std::getenv("TMPDIR");
  return IncludeTrailingBackslash(t && *t ? t : "/tmp");
}

int64_t FileSize(const std::string& FileName) {
  struct stat st;
  if (stat(FileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

namespace {

std::vector<std::string> Arguments() {
  std::ifstream f("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  size_t i = 0;
  while (i < all.size()) {
    size_t j = all.find('\0', i);
    if (j == std::string::npos) j = all.size();
    words.push_back(all.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

}  // namespace

int ParamCount() {
  size_t n = Arguments().size();
  return n > 0 ? static_cast<int>(n - 1) : 0;
}

std::string ParamStr(int Index) {
  if (Index == 0) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  }
  std::vector<std::string> words = Arguments();
  if (Index < 0 || static_cast<size_t>(Index) >= words.size()) return {};
  return words[static_cast<size_t>(Index)];
}

// ---- TFileStream -----------------------------------------------------------

namespace {

// The descriptor of FileName opened in Mode; -1 with errno's code in Error
// on failure (EINVAL for a bad mode, EISDIR for a folder).
int OpenFileHandle(const std::string& FileName, uint16_t Mode, int& Error) {
  int fd;
  if (Mode == fmCreate) {
    fd = open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } else if (Mode == fmCreateNew) {
    fd = open(FileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } else {
    static const int access[3] = {O_RDONLY, O_WRONLY, O_RDWR};
    unsigned a = Mode & 3, s = (Mode & 0xF0) >> 4;
    if (a > 2 || s > 4) {
      Error = EINVAL;
      return -1;
    }
    fd = open(FileName.c_str(), access[a] | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      close(fd);
      Error = EISDIR;
      return -1;
    }
  }
  Error = fd < 0 ? errno : 0;
  return fd;
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  int error = 0;
  int fd = OpenFileHandle(FileName, Mode, error);
  if (fd < 0) {
    if (Mode == fmCreate || Mode == fmCreateNew) throw EFCreateError("Cannot create file \"" + FileName + "\". " + SysErrorMessage(error));
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + SysErrorMessage(error));
  }
  FHandle = fd;
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& FileName, uint16_t Mode, int& Error) {
  int fd = OpenFileHandle(FileName, Mode, Error);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TFileStream>(new TFileStream(TAdopt{}, FileName, fd));
}

TFileStream::~TFileStream() { close(static_cast<int>(FHandle)); }

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  int64_t done = 0;
  auto* p = static_cast<char*>(Buffer);
  while (done < Count) {
    ssize_t n = read(static_cast<int>(FHandle), p + done, static_cast<size_t>(std::min<int64_t>(Count - done, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  int64_t done = 0;
  auto* p = static_cast<const char*>(Buffer);
  while (done < Count) {
    ssize_t n = write(static_cast<int>(FHandle), p + done, static_cast<size_t>(std::min<int64_t>(Count - done, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // write() returns 0 only when nothing more fits.
      FLastError = n < 0 ? errno : ENOSPC;
      break;
    }
    done += n;
  }
  return done;
}

bool TFileStream::Flush() {
  if (fsync(static_cast<int>(FHandle)) == 0) return true;
  FLastError = errno;
  return false;
}

bool TFileStream::FlushQuietly() const { return fsync(static_cast<int>(FHandle)) == 0; }

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  return static_cast<int64_t>(lseek(static_cast<int>(FHandle), static_cast<off_t>(Offset), whence));
}

int64_t TFileStream::Size() {
  struct stat st;
  if (fstat(static_cast<int>(FHandle), &st) == 0 && S_ISREG(st.st_mode)) return static_cast<int64_t>(st.st_size);
  return TStream::Size();
}

void TFileStream::SetSize(int64_t NewSize) {
  if (NewSize < 0 || ftruncate(static_cast<int>(FHandle), static_cast<off_t>(NewSize)) != 0) {
    FLastError = NewSize < 0 ? EINVAL : errno;
    throw EWriteError(WriteErrorMessage());
  }
  if (Position() > NewSize) Seek(NewSize, soBeginning);
}
