// Folders listed straight from ntdll: a buffer of a few hundred entries a
// request. FindNextFileA asks for a few dozen at a time (under Wine each
// request is a round trip to the server) and copies and converts every
// entry on the way.
//
//   TOwnedHandle folder(OpenFolder("C:\\Data"));
//   TFolderEntries entries(folder.Get(), buffer);   // FolderListBufferBytes
//   while (const FILE_DIRECTORY_INFORMATION* e = entries.Next()) ...
#pragma once

#include <string>

#include "rtl/win32.h"

#include <winternl.h>

constexpr ULONG FolderListBufferBytes = 64 * 1024;

// The folder Path ("C:" is the drive's root, as FindFirstFile's "C:\*.*"
// reads it) opened for listing; null when it cannot be.
HANDLE OpenFolder(const std::string& Path);
// The subfolder Found of the open folder Parent, opened by its own name
// (not a path that the Win32 rules could read otherwise); null when it
// cannot be.
HANDLE OpenSubfolder(HANDLE Parent, const FILE_DIRECTORY_INFORMATION& Found);

// The entries of an open folder, one buffer full at a time.
class TFolderEntries {
 public:
  // Buffer holds FolderListBufferBytes and is the caller's.
  TFolderEntries(HANDLE Folder, char* Buffer) : FFolder(Folder), FBuffer(Buffer) {}
  // The next entry, or null at the end or on an error.
  const FILE_DIRECTORY_INFORMATION* Next();

 private:
  HANDLE FFolder;
  char* FBuffer;
  ULONG FAt = 0;
  ULONG FNext = 0;
};

// The entry's name as FindNextFileA gives it: in the code page of the file
// functions (Ansi: AreFileApisANSI()).
std::string EntryName(const FILE_DIRECTORY_INFORMATION& Found, bool Ansi);
// "." or "..".
bool IsDotEntry(const FILE_DIRECTORY_INFORMATION& Found);
