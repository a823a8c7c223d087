// Owners of Win32 handles and COM references: each holds one, closes or
// releases it when it goes out of scope, and cannot be copied (it can be
// moved).
#pragma once

#include <utility>

#include "rtl/win32.h"

namespace prbw_detail {

template <class H, class Traits>
class TOwned {
 public:
  TOwned() = default;
  explicit TOwned(H Handle) : FHandle(Handle) {}
  ~TOwned() { Reset(); }
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  TOwned(TOwned&& Other) noexcept : FHandle(Other.Release()) {}
  TOwned& operator=(TOwned&& Other) noexcept {
    if (this != &Other) Reset(Other.Release());
    return *this;
  }

  H Get() const { return FHandle; }
  explicit operator bool() const { return Traits::Valid(FHandle); }
  // For calls that return the handle through a pointer; closes the old one.
  H* Put() {
    Reset();
    return &FHandle;
  }
  H Release() { return std::exchange(FHandle, Traits::Invalid()); }
  void Reset(H Handle = Traits::Invalid()) {
    H old = std::exchange(FHandle, Handle);
    if (Traits::Valid(old)) Traits::Close(old);
  }

 private:
  H FHandle = Traits::Invalid();
};

// Handles whose failure value is nullptr, closed by CloseFn.
template <class H, auto CloseFn>
struct TNullTraits {
  static H Invalid() { return nullptr; }
  static bool Valid(H Handle) { return Handle != nullptr; }
  static void Close(H Handle) { CloseFn(Handle); }
};
// Kernel handles: CreateFile's failure value is INVALID_HANDLE_VALUE,
// most others' nullptr; neither is closed.
struct THandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static bool Valid(HANDLE H) { return H != nullptr && H != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE H) { CloseHandle(H); }
};
struct TFindTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Valid(HANDLE H) { return H != nullptr && H != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE H) { FindClose(H); }
};

}  // namespace prbw_detail

// An open registry key (RegOpenKeyExA(..., Key.Put())).
using TOwnedHKEY = prbw_detail::TOwned<HKEY, prbw_detail::TNullTraits<HKEY, &RegCloseKey>>;
// A kernel object handle: file, event, process, thread, snapshot.
using TOwnedHandle = prbw_detail::TOwned<HANDLE, prbw_detail::THandleTraits>;
// A FindFirstFile search.
using TOwnedFind = prbw_detail::TOwned<HANDLE, prbw_detail::TFindTraits>;
// A library from LoadLibrary.
using TOwnedModule = prbw_detail::TOwned<HMODULE, prbw_detail::TNullTraits<HMODULE, &FreeLibrary>>;
// A GDI object we created (pen, brush, font, bitmap, region), typed:
// Get() gives the HBITMAP, HPALETTE ... it holds.
template <class H>
using TOwnedGdi = prbw_detail::TOwned<H, prbw_detail::TNullTraits<H, &DeleteObject>>;
using TOwnedGdiObject = TOwnedGdi<HGDIOBJ>;
// An icon or cursor we made or were handed (CreateIconIndirect, CopyIcon).
using TOwnedIcon = prbw_detail::TOwned<HICON, prbw_detail::TNullTraits<HICON, &DestroyIcon>>;
// A local memory block: FormatMessage's FORMAT_MESSAGE_ALLOCATE_BUFFER
// text (FormatMessageA(..., reinterpret_cast<char*>(Text.Put()), ...)).
using TOwnedLocal = prbw_detail::TOwned<HLOCAL, prbw_detail::TNullTraits<HLOCAL, &LocalFree>>;
// A global memory block (GlobalAlloc), until handed on (Release()).
using TOwnedGlobal = prbw_detail::TOwned<HGLOBAL, prbw_detail::TNullTraits<HGLOBAL, &GlobalFree>>;
// An enhanced metafile (SetEnhMetaFileBits, CloseEnhMetaFile).
using TOwnedEnhMetaFile = prbw_detail::TOwned<HENHMETAFILE, prbw_detail::TNullTraits<HENHMETAFILE, &DeleteEnhMetaFile>>;
// A DC we created (CreateCompatibleDC, CreateDCA), deleted with DeleteDC.
// Declare it before the TSelectObject scopes that use it, so that they put
// the old objects back before the DC goes.
using TOwnedDC = prbw_detail::TOwned<HDC, prbw_detail::TNullTraits<HDC, &DeleteDC>>;

// Selects a GDI object into a DC and selects the previous one back when
// the scope ends, so the object can be deleted afterwards.
class TSelectObject {
 public:
  TSelectObject(HDC DC, HGDIOBJ Object) : FDC(DC), FOld(Object ? SelectObject(DC, Object) : nullptr) {}
  ~TSelectObject() {
    if (FOld) SelectObject(FDC, FOld);
  }
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;

 private:
  HDC FDC;
  HGDIOBJ FOld;
};

// BeginPaint in the constructor, EndPaint in the destructor.
class TPaintScope {
 public:
  explicit TPaintScope(HWND Window) : FWindow(Window) { FDC = BeginPaint(Window, &FPaint); }
  ~TPaintScope() { EndPaint(FWindow, &FPaint); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  HDC DC() const { return FDC; }
  const PAINTSTRUCT& Paint() const { return FPaint; }

 private:
  HWND FWindow;
  HDC FDC = nullptr;
  PAINTSTRUCT FPaint{};
};

// A DC from GetDC, released with ReleaseDC; or one the caller took of the
// window otherwise (GetWindowDC, GetDCEx), released the same way.
class TWindowDC {
 public:
  explicit TWindowDC(HWND Window) : FWindow(Window), FDC(GetDC(Window)) {}
  TWindowDC(HWND Window, HDC DC) : FWindow(Window), FDC(DC) {}
  ~TWindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

// COM initialised for the calling thread while the scope lives. S_FALSE
// (already initialised on this thread) counts too and is balanced as well.
class TComScope {
 public:
  TComScope() : FStatus(CoInitialize(nullptr)) {}
  ~TComScope() {
    if (SUCCEEDED(FStatus)) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;
  bool Initialized() const { return SUCCEEDED(FStatus); }
  // CoInitialize's own answer.
  HRESULT Status() const { return FStatus; }

 private:
  HRESULT FStatus;
};

// One reference to a COM interface, released when the owner goes. Declare
// it after the TComScope it needs, so it is released before COM is.
template <class I>
class TComPtr {
 public:
  TComPtr() = default;
  // Takes over a reference the caller holds.
  explicit TComPtr(I* Adopt) : FPtr(Adopt) {}
  ~TComPtr() { Reset(); }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  TComPtr(TComPtr&& Other) noexcept : FPtr(Other.Detach()) {}
  TComPtr& operator=(TComPtr&& Other) noexcept {
    if (this != &Other) Reset(Other.Detach());
    return *this;
  }

  I* Get() const { return FPtr; }
  I* operator->() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  // For calls that return an interface through a pointer; releases the old one.
  I** Put() {
    Reset();
    return &FPtr;
  }
  // QueryInterface's and CoCreateInstance's out parameter.
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Hands the reference to the caller without releasing it.
  I* Detach() { return std::exchange(FPtr, nullptr); }
  void Reset(I* Adopt = nullptr) {
    I* old = std::exchange(FPtr, Adopt);
    if (old) old->Release();
  }

 private:
  I* FPtr = nullptr;
};
