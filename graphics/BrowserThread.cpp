#include "graphics/BrowserThread.h"

#include <algorithm>
#include <cctype>

#include "graphics/GifPicture.h"
#include "rtl/Errors.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/Dialogs.h"
#include "ui/JpegFormat.h"
#include "ui/WinUtil.h"

void TExImageList::EndUpdate() {
  FUpdating = false;
  Changed();
}

void TExImageList::Changed() {
  if (!FUpdating) TImageList::Changed();
}

namespace {

// "*.bmp;*.gif" from the open dialogs' filter of every registered format.
std::vector<std::string> RegisteredMasks() {
  const std::vector<TFilterEntry> entries = SplitFilter(TPicture::GraphicFilter());
  const std::string all = entries.empty() ? "" : entries[0].Patterns;
  std::vector<std::string> masks;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) masks.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return masks;
}

// Wildcards * and ?, case-blind, as the file masks of the open dialogs.
bool WildMatch(const char* p, const char* s) {
  for (; *p; ++p, ++s) {
    if (*p == '*') {
      for (; *s; ++s)
        if (WildMatch(p + 1, s)) return true;
      return WildMatch(p + 1, s);
    }
    if (!*s) return false;
    if (*p != '?' && toupper(static_cast<unsigned char>(*p)) != toupper(static_cast<unsigned char>(*s))) return false;
  }
  return *s == 0;
}

std::unique_ptr<TBitmap> NewThumbnail() {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(TPixelFormat::pf24bit);
  bmp->SetSize(TBrowserThread::ThumbSize, TBrowserThread::ThumbSize);
  RECT r{0, 0, TBrowserThread::ThumbSize, TBrowserThread::ThumbSize};
  DrawEdge(bmp->Canvas().Handle(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  return bmp;
}

// The file's bytes in one read into Buffer, which only grows: a new buffer
// for every photo of a folder costs more in fresh pages than the read.
size_t ReadWholeFile(const std::string& FileName, std::vector<uint8_t>& Buffer) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyNone);
  const int64_t size = f.Size();
  if (size <= 0 || size > (int64_t{256} << 20)) throw EInvalidGraphic("JPEG image is not valid: bad stream size");
  if (Buffer.size() < static_cast<size_t>(size)) Buffer.resize(static_cast<size_t>(size));
  f.ReadBuffer(Buffer.data(), size);
  return static_cast<size_t>(size);
}

// The photo at an eighth, straight from its decoded rows into the
// thumbnail: no bitmap of its own in between.
std::unique_ptr<TBitmap> JpgThumbnail(const std::string& FileName, std::vector<uint8_t>& Buffer) {
  const size_t size = ReadWholeFile(FileName, Buffer);
  const TBmpImage img = DecodeJpeg(Buffer.data(), size, 8);
  if (img.Width <= 0 || img.Height <= 0) return nullptr;
  std::unique_ptr<TBitmap> bmp = NewThumbnail();
  const TRectI r = TBrowserThread::ThumbnailRect(img.Width, img.Height);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = img.Width;
  bi.bmiHeader.biHeight = img.Height;  // rows bottom-up, as decoded
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = bmp->Canvas().Handle();
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, r.Left, r.Top, r.Width(), r.Height(), 0, 0, img.Width, img.Height, img.Bits.data(), &bi,
                DIB_RGB_COLORS, SRCCOPY);
  bmp->FreeCanvas();
  return bmp;
}

bool IsJpg(const std::string& FileName) {
  size_t dot = FileName.find_last_of(".\\/");
  return dot != std::string::npos && FileName[dot] == '.' && UpperCase(FileName.substr(dot)) == ".JPG";
}

}  // namespace

TRectI TBrowserThread::ThumbnailRect(int32_t Width, int32_t Height) {
  int32_t w = Width, h = Height;
  if (w > Inner || h > Inner) {
    // 64-bit products: a header may claim a picture of 65535 x 65535.
    if (w >= h) {
      h = std::max<int32_t>(1, static_cast<int32_t>(int64_t{h} * Inner / w));
      w = Inner;
    } else {
      w = std::max<int32_t>(1, static_cast<int32_t>(int64_t{w} * Inner / h));
      h = Inner;
    }
  }
  int32_t left = InnerLeft + (Inner - w) / 2, top = InnerLeft + (Inner - h) / 2;
  return {left, top, left + w, top + h};
}

std::unique_ptr<TBitmap> TBrowserThread::BlankThumbnail() {
  std::unique_ptr<TBitmap> bmp = NewThumbnail();
  bmp->FreeCanvas();
  return bmp;
}

std::unique_ptr<TBitmap> TBrowserThread::MakeThumbnail(const std::string& FileName, std::vector<uint8_t>* Scratch) {
  try {
    if (IsJpg(FileName)) {
      std::vector<uint8_t> own;
      return JpgThumbnail(FileName, Scratch ? *Scratch : own);
    }
    TPicture pic;
    pic.LoadFromFile(FileName);
    TGraphic* g = pic.Graphic();
    if (!g || g->Empty() || g->Width() <= 0 || g->Height() <= 0) return nullptr;
    // An animated GIF gives its first frame, drawn here and once: a painter
    // of its own would play on after the picture is gone.
    if (auto* gif = dynamic_cast<TGifPicture*>(g)) gif->PaintOptions &= ~(doThreaded | doAnimate);
    std::unique_ptr<TBitmap> bmp = NewThumbnail();
    bmp->Canvas().StretchDraw(ThumbnailRect(g->Width(), g->Height()), *g);
    bmp->FreeCanvas();
    return bmp;
  } catch (const Exception&) {
    return nullptr;
  }
}

TBrowserThread::TBrowserThread(bool CreateSuspended) : TThread(true) {
  FWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!FWake) RaiseLastWin32Error("CreateEvent");
  FMasks = RegisteredMasks();
  FImages = std::make_unique<TExImageList>(nullptr, this);
  FImages->SetWidth(ThumbSize);
  FImages->SetHeight(ThumbSize);
  FImages->SetMasked(false);
  FImages->AllocBy = 128;
  if (!CreateSuspended) Start();
}

TBrowserThread::~TBrowserThread() {
  Stop();
  if (!Suspended()) WaitFor();
  CloseHandle(FWake);
}

void TBrowserThread::BrowseFolder(const std::string& Folder) {
  {
    std::lock_guard<std::mutex> g(FLock);
    FRequestedFolder = Folder;
    FNewRequest.store(true);
  }
  SetEvent(FWake);
}

void TBrowserThread::Stop() {
  Terminate();
  SetEvent(FWake);
}

bool TBrowserThread::Interrupted() { return Terminated() || FNewRequest.load(); }

bool TBrowserThread::Matches(const std::string& Name) const {
  for (const std::string& m : FMasks)
    if (WildMatch(m.c_str(), Name.c_str())) return true;
  return false;
}

void TBrowserThread::Execute() {
  while (!Terminated()) {
    WaitForSingleObject(FWake, INFINITE);
    if (Terminated()) break;
    std::string folder;
    {
      std::lock_guard<std::mutex> g(FLock);
      if (!FNewRequest.load()) continue;
      FNewRequest.store(false);
      folder = FRequestedFolder;
    }
    ScanFolder(folder);
  }
}

void TBrowserThread::ScanFolder(const std::string& Folder) {
  // The lists start empty for every folder, also one with no match.
  Synchronize([&] {
    FFileNames.clear();
    FFolders.clear();
    FImages->Clear();
  });
  WIN32_FIND_DATAA fd;
  TOwnedFind find(FindFirstFileA((Folder + "\\*.*").c_str(), &fd));
  if (!find) return;
  TPending pending;
  int added = 0;
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!Matches(fd.cFileName)) continue;
    std::unique_ptr<TBitmap> thumb = MakeThumbnail(Folder + "\\" + fd.cFileName, &FFileBytes);
    // A file that cannot be read keeps its place: thumbnail i is file i.
    pending.Names.push_back(fd.cFileName);
    pending.Images.push_back(thumb ? std::move(thumb) : BlankThumbnail());
    if (++added % Block == 0) HandOver(pending, Folder, true);
  } while (!Interrupted() && FindNextFileA(find.Get(), &fd));
  if (!Interrupted()) HandOver(pending, Folder, true);
  // A folder's largest photo need not stay in memory until the next one.
  std::vector<uint8_t>().swap(FFileBytes);
}

void TBrowserThread::HandOver(TPending& Pending, const std::string& Folder, bool Notify) {
  Synchronize([&] {
    // A newer request clears the lists when it starts; nothing of this
    // folder may land in them after that.
    if (FNewRequest.load() || Terminated()) return;
    FImages->BeginUpdate();
    for (size_t i = 0; i < Pending.Names.size(); ++i) {
      FFileNames.push_back(Pending.Names[i]);
      FFolders.push_back(Folder);
      FImages->Add(*Pending.Images[i], nullptr);
    }
    FImages->EndUpdate();
    if (Notify) FireEvent(OnChange, this);
  });
  Pending.Names.clear();
  Pending.Images.clear();
}
