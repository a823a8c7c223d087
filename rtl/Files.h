// File names and the file system.
//
// The name helpers are pure text and treat "\" (and ":" after a drive
// letter) as delimiters, as Windows names are; the native build also takes
// "/". PathDelim is "\" in the Windows build, "/" in the native one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
constexpr char PathDelim = '\\';
#else
constexpr char PathDelim = '/';
#endif

// "C:\dir\file.txt": path "C:\dir\", name "file.txt", extension ".txt",
// drive "C:" (or "\\server\share" of a UNC name, "" otherwise).
std::string ExtractFilePath(std::string_view FileName);
std::string ExtractFileDir(std::string_view FileName);
std::string ExtractFileName(std::string_view FileName);
std::string ExtractFileExt(std::string_view FileName);
std::string ExtractFileDrive(std::string_view FileName);
// Replaces the extension (from the last "." of the name part) or appends one.
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);
// False for a name Windows refuses or reads otherwise: a control
// character or one of < > : " | ? * anywhere but in a "\\?\" or "\\.\"
// prefix and the colon of a drive ("C:"); a part that is a reserved device
// name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with an
// extension: "nul.txt" is the device too); a part longer than
// MaxFileNamePart characters, or a path (without such a prefix) longer
// than MaxFilePath. A colon elsewhere is not refused by the system:
// "C:\dir\a:b.txt" names the stream "b.txt" of a file "a", which the user
// never finds. Why, when given, says what is wrong for a device name or a
// length, and is left empty for a character the system refuses.
constexpr size_t MaxFileNamePart = 255, MaxFilePath = 259;
bool ValidFileName(std::string_view FileName, std::string* Why = nullptr);
std::string IncludeTrailingBackslash(std::string_view S);
std::string ExcludeTrailingBackslash(std::string_view S);
inline std::string IncludeTrailingPathDelimiter(std::string_view S) { return IncludeTrailingBackslash(S); }
inline std::string ExcludeTrailingPathDelimiter(std::string_view S) { return ExcludeTrailingBackslash(S); }

// The file system (Win32 in the Windows build, POSIX in the native one).
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Directory);
// Creates Dir and every missing parent; false when one cannot be made.
bool ForceDirectories(const std::string& Dir);
bool CreateDir(const std::string& Dir);
bool RemoveDir(const std::string& Dir);
bool DeleteFile(const std::string& FileName);
bool RenameFile(const std::string& OldName, const std::string& NewName);
// Moves Source over Target in one step, replacing a file of that name
// (RenameFile refuses to). False on failure, with the reason in
// GetLastOSError.
bool MoveFileReplacing(const std::string& Source, const std::string& Target);
// A second name for Existing's data (a hard link); false where the file
// system has none or NewName exists, with the reason in GetLastOSError.
bool MakeHardLink(const std::string& Existing, const std::string& NewName);
// 0 when FileName can be opened for writing now, else the system's error
// code: access denied for a read-only file (its attribute, or no write
// permission at all), a sharing violation when a program holds it and
// denies writers or the file's replacement (no delete sharing). The file is
// not changed.
int FileWriteAccessError(const std::string& FileName);
// FileName exists with the read-only attribute (elsewhere: no write
// permission at all), which its owner may clear.
bool FileIsReadOnly(const std::string& FileName);
// The full name of FileName relative to the current folder.
std::string ExpandFileName(const std::string& FileName);
std::string GetCurrentDir();
// The folder for temporary files, with a trailing delimiter.
std::string GetTempPath();
// Size in bytes, -1 when the file cannot be read.
int64_t FileSize(const std::string& FileName);

// The system's errors: the code of the last failed call of this thread
// (GetLastError, errno) and its text without a closing full stop.
int GetLastOSError();
std::string SysErrorMessage(int ErrorCode);
// The id of the running process.
uint32_t CurrentProcessId();

// Command line. ParseCommandLine splits a command line into its words:
// characters up to blank (and control characters) separate words, double
// quotes group and are dropped ("C:\My Files\" keeps its final
// backslash; "" gives an empty word). Backslashes are ordinary characters.
std::vector<std::string> ParseCommandLine(std::string_view CommandLine);
// Arguments after the program name.
int ParamCount();
// ParamStr(0) is the program's full file name; an index out of range gives "".
std::string ParamStr(int Index);
