// Files written for the user (reports, snapshots, .REG exports, saved
// topics, hex-editor saves) are replaced whole or not at all.
//
// WriteFileAtomic writes through Write into a temporary file beside
// FileName, hands it to the disk, checks its size and then moves it over
// FileName in one step. On any failure the earlier file stays as it was,
// the temporary file is removed and the error names FileName and the
// system's reason:
//   EFCreateError "Cannot create file "%s". <reason>"  (no name, a folder,
//                 a file another program holds, no folder, a name Windows
//                 refuses or reads otherwise: ValidFileName); for a file
//                 with the read-only attribute ReadOnlySaveMessage
//   EWriteError   "Cannot write file "%s". <reason>"   (the disk filled, the
//                 flush or the move failed)
// An exception Write raises itself passes on unchanged, after the clean-up.
// A program killed while writing leaves the earlier file intact and at most
// a stray "~prbw*.tmp" beside it, a save with a backup too; that stray is
// never a second name of the user's file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rtl/Streams.h"

using TFileWriter = std::function<void(TStream& Stream)>;

void WriteFileAtomic(const std::string& FileName, const TFileWriter& Write);

// What every save refused by a read-only file says: "Cannot save "<file>":
// the file is read-only. Clear its read-only attribute (in its Properties)
// and save again." (for a backup: its backup "<backup>" is read-only ...).
std::string ReadOnlySaveMessage(const std::string& FileName, const std::string& ReadOnlyFile);

// Raises the EFCreateError WriteFileAtomic raises for a name that is not
// ValidFileName ("Invalid name"); for a file another program writes.
void CheckFileNameValid(const std::string& FileName);

// As WriteFileAtomic, and FileName's present bytes (when it exists) are
// kept in BackupName, an earlier backup replaced. Both files are checked
// before anything is made; the new bytes are written first, and only once
// they are on the disk does the backup take the present ones, just before
// the new bytes replace FileName. On a failure before that neither file is
// touched and nothing stays behind; the error names the file that failed
// and the reason. Where the file system has hard links the backup is a
// second name for the old data, made under BackupName itself, and nothing
// is copied; elsewhere FileName's own name moves to BackupName.
void WriteFileAtomicWithBackup(const std::string& FileName, const std::string& BackupName, const TFileWriter& Write);

// Makes BackupName hold FileName's present bytes, an earlier backup
// replaced; FileName is only read. Where the file system has hard links the
// backup is a second name for the file's data and nothing is copied, so
// the caller must then replace FileName whole (WriteFileAtomic), never
// write it in place. Elsewhere the bytes are copied and moved into place in
// one step. Errors as WriteFileAtomic's, naming BackupName.
void BackupFileAtomic(const std::string& FileName, const std::string& BackupName);

// Test seam: the stream Write gets wraps the temporary file's stream
// (a wrapper that fails part way stands for a full disk). Returns the
// previous wrapper; an empty one writes to the file directly.
using TTempStreamWrapper = std::function<std::unique_ptr<TStream>(TFileStream& File)>;
TTempStreamWrapper SetTempStreamWrapper(TTempStreamWrapper Wrapper);
