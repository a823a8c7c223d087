#include "filetools/FolderSyncRules.h"

#include <unordered_map>

#include "rtl/Strings.h"

bool SyncNewer(int64_t A, int64_t B) { return A > B && A - B >= SyncTimeTolerance; }

std::string SyncFolderPath(const std::string& Folder) {
  if (Folder.empty() || Folder.back() == '\\') return Folder;
  return Folder + "\\";
}

bool SyncFoldersRefused(const std::string& Left, const std::string& Right) {
  return Left.empty() || Right.empty() || SameText(SyncFolderPath(Left), SyncFolderPath(Right));
}

std::vector<TSyncStep> PlanSyncPass(const std::vector<TSyncFile>& Source, const std::vector<TSyncFile>& Target,
                                    bool MustExist) {
  std::unordered_map<std::string, int64_t> target;
  target.reserve(Target.size());
  for (const TSyncFile& f : Target) target.emplace(UpperCase(f.Name), f.Time);
  std::vector<TSyncStep> steps;
  for (const TSyncFile& f : Source) {
    const auto there = target.find(UpperCase(f.Name));
    if (there == target.end()) {
      if (!MustExist) steps.push_back({f.Name, TSyncCopy::New});
    } else if (SyncNewer(f.Time, there->second)) {
      steps.push_back({f.Name, TSyncCopy::Newer});
    }
  }
  return steps;
}

void TSyncOutcome::Add(const TSyncOutcome& Other) {
  Copied += Other.Copied;
  Failed.insert(Failed.end(), Other.Failed.begin(), Other.Failed.end());
}

std::string SyncOutcomeText(const TSyncOutcome& Outcome) {
  if (Outcome.Failed.empty()) return "Synchronization complete...";
  const size_t n = Outcome.Failed.size();
  std::string text = "Synchronization finished, but " + std::to_string(n) +
                     (n == 1 ? " file could not be copied:" : " files could not be copied:");
  for (size_t i = 0; i < n && i < SyncFailuresNamed; ++i)
    text += "\r\n" + Outcome.Failed[i].Path + ": " + Outcome.Failed[i].Reason;
  if (n > SyncFailuresNamed) text += "\r\n... and " + std::to_string(n - SyncFailuresNamed) + " more";
  return text;
}
