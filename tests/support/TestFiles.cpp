#include "tests/support/TestFiles.h"

#include "rtl/Files.h"
#include "rtl/win32.h"

void MakeTestFile(const std::string& Path, size_t Size) {
  ForceDirectories(ExtractFilePath(Path));
  HANDLE h = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const std::string bytes(Size, 'x');
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(Size), &n, nullptr);
  CloseHandle(h);
}

void RemoveTestTree(const std::string& Folder) {
  const std::string dir = ExcludeTrailingBackslash(Folder);
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &f);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = f.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "\\" + name;
      if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTestTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &f));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}
