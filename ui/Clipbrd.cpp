#include "ui/Clipbrd.h"

#include <cstring>

#include "rtl/Scope.h"
#include "rtl/UtilWindow.h"

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() {
  if (FWindow) DeallocateHWnd(FWindow);
}

void TClipboard::Open() {
  if (FOpenRefCount == 0) {
    // The clipboard belongs to a window; a hidden one of our own serves.
    if (!FWindow) FWindow = AllocateHWnd([](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); });
    bool opened = false;
    for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
      opened = OpenClipboard(FWindow) != 0;
      if (!opened) Sleep(10);
    }
    if (!opened) throw EClipboardException("Cannot open clipboard");
    FEmptied = false;
  }
  ++FOpenRefCount;
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount == 0) CloseClipboard();
}

void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  FEmptied = true;
  Close();
}

bool TClipboard::HasFormat(UINT Format) { return IsClipboardFormatAvailable(Format) != 0; }

int TClipboard::FormatCount() { return CountClipboardFormats(); }

UINT TClipboard::Formats(int Index) {
  Open();
  UINT f = 0;
  for (int i = 0; i <= Index; ++i) {
    f = EnumClipboardFormats(f);
    if (!f) break;
  }
  Close();
  if (!f) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return f;
}

std::string TClipboard::AsText() {
  std::string text;
  Open();
  TScopeGuard close([this] { Close(); });
  HANDLE h = GetClipboardData(CF_TEXT);
  if (h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (p) {
      TScopeGuard unlock([h] { GlobalUnlock(h); });
      // Never past the block, even when the text lacks its zero.
      SIZE_T size = GlobalSize(h);
      text.assign(p, strnlen(p, size));
    }
  }
  return text;
}

void TClipboard::SetAsText(const std::string& Value) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, Value.size() + 1);
  if (!h) throw EOutOfMemory("Out of memory for the clipboard text");
  char* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, Value.c_str(), Value.size() + 1);
  GlobalUnlock(h);
  // The clipboard owns the block only once it took it.
  TFailGuard free([h] { GlobalFree(h); });
  SetAsHandle(CF_TEXT, h);
}

HANDLE TClipboard::GetAsHandle(UINT Format) {
  Open();
  HANDLE h = GetClipboardData(Format);
  Close();
  return h;
}

void TClipboard::SetAsHandle(UINT Format, HANDLE Value) {
  Open();
  TScopeGuard close([this] { Close(); });
  if (!FEmptied) {
    EmptyClipboard();
    FEmptied = true;
  }
  if (!SetClipboardData(Format, Value)) throw EClipboardException("Cannot put the data on the clipboard");
}

void TClipboard::Assign(const TPersistent& Source) {
  const TGraphic* g = dynamic_cast<const TGraphic*>(&Source);
  if (auto* p = dynamic_cast<const TPicture*>(&Source)) g = p->Graphic();
  if (g) {
    UINT format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    // Open and emptied first: a graphic may put formats of its own there
    // while it saves (a GIF adds "GIF Image").
    Open();
    TScopeGuard close([this] { Close(); });
    EmptyClipboard();
    FEmptied = true;
    const_cast<TGraphic*>(g)->SaveToClipboardFormat(format, data, palette);
    if (format && data) SetClipboardData(format, data);
    if (palette) SetClipboardData(CF_PALETTE, palette);
    return;
  }
  TPersistent::Assign(Source);
}

void TClipboard::AssignTo(TPersistent& Dest) const {
  auto* self = const_cast<TClipboard*>(this);
  if (auto* p = dynamic_cast<TPicture*>(&Dest)) {
    self->Open();
    TScopeGuard close([self] { self->Close(); });
    UINT format = 0;
    while ((format = EnumClipboardFormats(format)) != 0)
      if (TPicture::SupportsClipboardFormat(format)) break;
    if (!format) throw EInvalidGraphic("The clipboard holds no picture");
    p->LoadFromClipboardFormat(format, GetClipboardData(format), static_cast<HPALETTE>(GetClipboardData(CF_PALETTE)));
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(&Dest)) {
    self->Open();
    TScopeGuard close([self] { self->Close(); });
    HANDLE h = GetClipboardData(CF_BITMAP);
    if (!h) throw EInvalidGraphic("The clipboard holds no bitmap");
    b->LoadFromClipboardFormat(CF_BITMAP, h, nullptr);
    return;
  }
  TPersistent::AssignTo(Dest);
}
