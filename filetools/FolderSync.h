// One folder synchronisation pass on the disk: the files directly inside
// the source folder (no subfolders) copied to the target folder as
// PlanSyncPass decides. The source is only read. A copy that fails, and a
// read-only file in the target, is recorded and the pass goes on with the
// next file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "filetools/FolderSyncRules.h"
#include "rtl/Errors.h"

PRBW_EXCEPTION(EFolderSyncError, Exception);

// The files directly inside Folder with their modification times.
// Raises EFolderSyncError naming the folder when it cannot be read.
std::vector<TSyncFile> ListSyncFiles(const std::string& Folder);

// Called before each file of the source is handled, with its name; the
// pass stops early when it returns false.
using TSyncFileEvent = std::function<bool(const std::string& Name)>;

// Copies from Source to Target (overwriting older files there); both
// folders are read first, and either failing raises EFolderSyncError
// before anything is copied.
TSyncOutcome SyncFolder(const std::string& Source, const std::string& Target, bool MustExist,
                        const TSyncFileEvent& OnFile = {});
