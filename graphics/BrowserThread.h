// TBrowserThread: 64 x 64 thumbnails of the pictures of one folder, made
// in the background. A request wakes it; a newer request or Stop ends the
// current folder after the file in hand. What it makes is handed to the
// main thread in a synchronised call, in blocks of 20 and at the end; the
// lists and the image list are touched on the main thread only.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rtl/Thread.h"
#include "ui/ImgList.h"

class TBrowserThread;

// An image list whose change notification waits while it is updated.
class TExImageList : public TImageList {
 public:
  TExImageList(TComponent* AOwner, TBrowserThread* Thread) : TImageList(AOwner), FThread(Thread) {}
  PRBW_CLASS(TExImageList)
  void BeginUpdate() { FUpdating = true; }
  // Clears the flag and fires one change.
  void EndUpdate();
  bool Updating() const { return FUpdating; }
  TBrowserThread* Thread() const { return FThread; }

 protected:
  void Changed() override;

 private:
  TBrowserThread* FThread;
  bool FUpdating = false;
};

class TBrowserThread : public TThread {
 public:
  static constexpr int32_t ThumbSize = 64;
  // The picture's room inside the raised edge: (6, 6)-(58, 58).
  static constexpr int32_t Inner = 52, InnerLeft = 6;
  // Files between two hand-overs to the main thread.
  static constexpr int Block = 20;

  explicit TBrowserThread(bool CreateSuspended);
  ~TBrowserThread() override;
  PRBW_CLASS(TBrowserThread)

  // Main thread: starts over with Folder; a scan in progress ends first.
  void BrowseFolder(const std::string& Folder);
  // Terminate and wake.
  void Stop();
  TExImageList* GetImageList() const { return FImages.get(); }
  // Main thread, in the change callback or after: entry i of each belongs
  // to image i.
  const std::vector<std::string>& FileNames() const { return FFileNames; }
  const std::vector<std::string>& Folders() const { return FFolders; }
  // Patterns ("*.bmp") the folder's names are matched against.
  const std::vector<std::string>& Masks() const { return FMasks; }

  // A new thumbnail of the file, or none when it cannot be read. Scratch,
  // when given, is a buffer the caller keeps from file to file for the
  // bytes of a ".JPG".
  static std::unique_ptr<TBitmap> MakeThumbnail(const std::string& FileName,
                                                std::vector<uint8_t>* Scratch = nullptr);
  // The raised edge alone: the thumbnail of a file that cannot be read.
  static std::unique_ptr<TBitmap> BlankThumbnail();
  // Where a picture of Width x Height goes inside the inner rectangle:
  // unscaled when it fits, else shrunk keeping its aspect; centred.
  static TRectI ThumbnailRect(int32_t Width, int32_t Height);

  // Called on the main thread after each hand-over.
  TNotifyEvent OnChange;

 protected:
  void Execute() override;

 private:
  struct TPending {
    std::vector<std::string> Names;
    std::vector<std::unique_ptr<TBitmap>> Images;
  };
  bool Interrupted();
  void ScanFolder(const std::string& Folder);
  void HandOver(TPending& Pending, const std::string& Folder, bool Notify);
  bool Matches(const std::string& Name) const;

  HANDLE FWake = nullptr;
  std::mutex FLock;  // the request
  std::string FRequestedFolder;
  std::atomic<bool> FNewRequest{false};
  std::vector<std::string> FMasks;
  std::vector<std::string> FFileNames;
  std::vector<std::string> FFolders;
  std::unique_ptr<TExImageList> FImages;
  std::vector<uint8_t> FFileBytes;  // the scan's, reused from file to file
};
