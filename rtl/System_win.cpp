// The system calls behind the portable interfaces, on Win32.
#include <algorithm>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

std::string SysErrorMessage(int ErrorCode) {
  const DWORD code = static_cast<DWORD>(ErrorCode);
  TOwnedLocal buf;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<char*>(buf.Put()), 0, nullptr);
  std::string r = n && buf ? std::string(static_cast<const char*>(buf.Get()), n) : "Error " + std::to_string(code);
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r' || r.back() == ' ' || r.back() == '.')) r.pop_back();
  return r;
}

int GetLastOSError() { return static_cast<int>(GetLastError()); }

uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

TDateTime Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return EncodeDate(st.wYear, st.wMonth, st.wDay) + EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

bool FileExists(const std::string& FileName) {
  DWORD a = GetFileAttributesA(FileName.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Directory) {
  DWORD a = GetFileAttributesA(Directory.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& Dir) { return CreateDirectoryA(Dir.c_str(), nullptr) != 0; }
bool RemoveDir(const std::string& Dir) { return RemoveDirectoryA(Dir.c_str()) != 0; }
bool DeleteFile(const std::string& FileName) { return DeleteFileA(FileName.c_str()) != 0; }
bool RenameFile(const std::string& OldName, const std::string& NewName) {
  return MoveFileA(OldName.c_str(), NewName.c_str()) != 0;
}

bool MoveFileReplacing(const std::string& Source, const std::string& Target) {
  // Write-through: the move is on the disk when the call returns.
  return MoveFileExA(Source.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool MakeHardLink(const std::string& Existing, const std::string& NewName) {
  return CreateHardLinkA(NewName.c_str(), Existing.c_str(), nullptr) != 0;
}

int FileWriteAccessError(const std::string& FileName) {
  // The attribute is the user's word, also where the system would let an
  // administrator write (Wine run as root does).
  const DWORD attributes = GetFileAttributesA(FileName.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  // Opening an existing file for writing changes nothing in it; the open
  // fails as a later replace would when a program holds it and denies
  // writers, or lets them write but not move the file away (DELETE).
  const TOwnedHandle h(CreateFileA(FileName.c_str(), GENERIC_WRITE | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) return GetLastOSError();
  return 0;
}

bool FileIsReadOnly(const std::string& FileName) {
  const DWORD attributes = GetFileAttributesA(FileName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string ExpandFileName(const std::string& FileName) {
  std::vector<char> buf(MAX_PATH + 1);
  char* part = nullptr;
  DWORD n = GetFullPathNameA(FileName.c_str(), static_cast<DWORD>(buf.size()), buf.data(), &part);
  if (n >= buf.size()) {
    buf.resize(n + 1);
    n = GetFullPathNameA(FileName.c_str(), static_cast<DWORD>(buf.size()), buf.data(), &part);
  }
  if (n == 0 || n >= buf.size()) return FileName;
  return std::string(buf.data(), n);
}

std::string GetCurrentDir() {
  DWORD n = GetCurrentDirectoryA(0, nullptr);
  std::string r(n, '\0');
  n = GetCurrentDirectoryA(static_cast<DWORD>(r.size()), r.data());
  r.resize(n < r.size() ? n : 0);
  return r;
}

std::string GetTempPath() {
  char buf[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof buf, buf);
  if (n == 0 || n >= sizeof buf) return IncludeTrailingBackslash(GetCurrentDir());
  return IncludeTrailingBackslash(std::string(buf, n));
}

int64_t FileSize(const std::string& FileName) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(FileName.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

int ParamCount() {
  size_t n = ParseCommandLine(GetCommandLineA()).size();
  return n > 0 ? static_cast<int>(n - 1) : 0;
}

std::string ParamStr(int Index) {
  if (Index == 0) {
    std::vector<char> buf(MAX_PATH + 1);
    for (;;) {
      DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
      if (n == 0) return {};
      if (n < buf.size()) return std::string(buf.data(), n);
      buf.resize(buf.size() * 2);
    }
  }
  std::vector<std::string> words = ParseCommandLine(GetCommandLineA());
  if (Index < 0 || static_cast<size_t>(Index) >= words.size()) return {};
  return words[static_cast<size_t>(Index)];
}

// ---- TFileStream -----------------------------------------------------------

namespace {

// The handle of FileName opened in Mode; INVALID_HANDLE_VALUE with the
// system's code in Error on failure (ERROR_INVALID_PARAMETER for a bad mode).
HANDLE OpenFileHandle(const std::string& FileName, uint16_t Mode, int& Error) {
  HANDLE h;
  if (Mode == fmCreate) {
    h = CreateFileA(FileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
  } else if (Mode == fmCreateNew) {
    h = CreateFileA(FileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
  } else {
    static const DWORD access[3] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    static const DWORD share[5] = {0, 0, FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
    unsigned a = Mode & 3, s = (Mode & 0xF0) >> 4;
    if (a > 2 || s > 4) {
      Error = ERROR_INVALID_PARAMETER;
      return INVALID_HANDLE_VALUE;
    }
    h = CreateFileA(FileName.c_str(), access[a], share[s], nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  Error = h == INVALID_HANDLE_VALUE ? GetLastOSError() : 0;
  return h;
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  int error = 0;
  HANDLE h = OpenFileHandle(FileName, Mode, error);
  if (h == INVALID_HANDLE_VALUE) {
    if (Mode == fmCreate || Mode == fmCreateNew) throw EFCreateError("Cannot create file \"" + FileName + "\". " + SysErrorMessage(error));
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + SysErrorMessage(error));
  }
  FHandle = reinterpret_cast<intptr_t>(h);
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& FileName, uint16_t Mode, int& Error) {
  HANDLE h = OpenFileHandle(FileName, Mode, Error);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::unique_ptr<TFileStream>(new TFileStream(TAdopt{}, FileName, reinterpret_cast<intptr_t>(h)));
}

TFileStream::~TFileStream() { CloseHandle(reinterpret_cast<HANDLE>(FHandle)); }

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  int64_t done = 0;
  auto* p = static_cast<char*>(Buffer);
  while (done < Count) {
    DWORD want = static_cast<DWORD>(std::min<int64_t>(Count - done, 1 << 30)), got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(FHandle), p + done, want, &got, nullptr)) break;
    done += got;
    if (got < want) break;
  }
  return done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  int64_t done = 0;
  auto* p = static_cast<const char*>(Buffer);
  while (done < Count) {
    DWORD want = static_cast<DWORD>(std::min<int64_t>(Count - done, 1 << 30)), put = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(FHandle), p + done, want, &put, nullptr)) {
      FLastError = GetLastOSError();
      break;
    }
    done += put;
    if (put < want) {
      // A disk file takes all or fails; a short count without an error is a full disk.
      FLastError = ERROR_DISK_FULL;
      break;
    }
  }
  return done;
}

bool TFileStream::Flush() {
  if (FlushFileBuffers(reinterpret_cast<HANDLE>(FHandle))) return true;
  FLastError = GetLastOSError();
  return false;
}

bool TFileStream::FlushQuietly() const { return FlushFileBuffers(reinterpret_cast<HANDLE>(FHandle)) != 0; }

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  LARGE_INTEGER dist, pos;
  dist.QuadPart = Offset;
  DWORD method = Origin == soBeginning ? FILE_BEGIN : Origin == soCurrent ? FILE_CURRENT : FILE_END;
  if (!SetFilePointerEx(reinterpret_cast<HANDLE>(FHandle), dist, &pos, method)) return -1;
  return pos.QuadPart;
}

int64_t TFileStream::Size() {
  // One call in place of three seeks (each a call into Wine's file layer);
  // a handle of no disk file still takes the seeks.
  LARGE_INTEGER size;
  if (GetFileSizeEx(reinterpret_cast<HANDLE>(FHandle), &size)) return size.QuadPart;
  return TStream::Size();
}

void TFileStream::SetSize(int64_t NewSize) {
  int64_t pos = Position();
  if (Seek(NewSize, soBeginning) != NewSize || !SetEndOfFile(reinterpret_cast<HANDLE>(FHandle))) {
    FLastError = GetLastOSError();
    throw EWriteError(WriteErrorMessage());
  }
  if (pos < NewSize) Seek(pos, soBeginning);
}
