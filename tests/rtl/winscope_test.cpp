// Owners of Win32 handles, the DC scopes and the COM owners: each handle
// is closed, and each reference released, exactly once, by the owner that
// holds it last.
#include <gtest/gtest.h>

#include <utility>

#include "rtl/WinScope.h"

namespace {

bool HandleOpen(HANDLE H) {
  DWORD flags;
  return GetHandleInformation(H, &flags) != FALSE;
}

TEST(WinScope, KernelHandleClosedOnceByItsLastOwner) {
  HANDLE raw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(raw);
  {
    TOwnedHandle a(raw);
    TOwnedHandle b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), raw);
    TOwnedHandle c;
    c = std::move(b);
    EXPECT_TRUE(HandleOpen(raw));  // moving never closes
  }
  EXPECT_FALSE(HandleOpen(raw));

  raw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE kept;
  {
    TOwnedHandle owner(raw);
    kept = owner.Release();
  }
  EXPECT_TRUE(HandleOpen(kept));  // released: the caller closes it
  CloseHandle(kept);

  // Both failure values of kernel calls count as "no handle".
  EXPECT_FALSE(TOwnedHandle(nullptr));
  EXPECT_FALSE(TOwnedHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(TOwnedFind(INVALID_HANDLE_VALUE));
  WIN32_FIND_DATAA data;
  TOwnedFind none(FindFirstFileA("C:\\no such folder\\*", &data));
  EXPECT_FALSE(none);
}

TEST(WinScope, PutClosesTheKeyItReplaces) {
  auto keyOpen = [](HKEY K) {
    return RegQueryInfoKeyA(K, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
  };
  TOwnedHKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.Put()), ERROR_SUCCESS);
  HKEY first = key.Get();
  EXPECT_TRUE(keyOpen(first));
  key.Put();  // what a failed open call leaves: no key, the old one closed
  EXPECT_FALSE(key);
  EXPECT_FALSE(keyOpen(first));
}

TEST(WinScope, SelectedObjectGoesBackBeforeTheDCIsDeleted) {
  TOwnedDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  HGDIOBJ stock = GetCurrentObject(dc.Get(), OBJ_BITMAP);
  TOwnedGdiObject bmp(CreateBitmap(8, 8, 1, 32, nullptr));
  ASSERT_TRUE(bmp);
  {
    TSelectObject select(dc.Get(), bmp.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bmp.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), stock);
  {
    TSelectObject nothing(dc.Get(), nullptr);  // a failed create selects nothing
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), stock);
  }
  HGDIOBJ raw = bmp.Release();
  EXPECT_TRUE(DeleteObject(raw));  // not selected anywhere, so it can go
}

LRESULT CALLBACK PaintProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_PAINT) {
    TPaintScope paint(Wnd);
    EXPECT_TRUE(paint.DC());
    FillRect(paint.DC(), &paint.Paint().rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return 0;
  }
  return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

TEST(WinScope, PaintScopeValidatesTheWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaintProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "PrbwWinScopeTest";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND wnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
  ASSERT_TRUE(wnd);
  InvalidateRect(wnd, nullptr, FALSE);
  UpdateWindow(wnd);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(wnd, &update, FALSE));  // the paint ended with EndPaint
  {
    TWindowDC dc(wnd);
    ASSERT_TRUE(dc.Get());
    EXPECT_GT(GetDeviceCaps(dc.Get(), LOGPIXELSX), 0);
  }
  DestroyWindow(wnd);
}

// An interface that counts its references.
struct TCounted : IUnknown {
  ULONG Refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** Out) override {
    *Out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++Refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --Refs; }
};

TEST(WinScope, ComReferenceReleasedOnceByItsLastOwner) {
  TCounted a, b;
  {
    TComPtr<TCounted> first(&a);
    TComPtr<TCounted> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(a.Refs, 1u);  // moving never releases
    *second.Put() = &b;     // Put releases what it replaces
    EXPECT_EQ(a.Refs, 0u);
    EXPECT_EQ(second.Detach(), &b);
    EXPECT_EQ(b.Refs, 1u);  // detached: the caller releases it
    second.Reset(&b);
  }
  EXPECT_EQ(b.Refs, 0u);
}

TEST(WinScope, ComScopesBalanceEveryInitialisation) {
  {
    TComScope outer;
    EXPECT_EQ(outer.Status(), S_OK);
    TComScope inner;
    EXPECT_EQ(inner.Status(), S_FALSE);  // already initialised: balanced all the same
    EXPECT_TRUE(inner.Initialized());
  }
  // Both uninitialised: the next one starts COM anew.
  const HRESULT again = CoInitialize(nullptr);
  EXPECT_EQ(again, S_OK);
  if (SUCCEEDED(again)) CoUninitialize();
}

}  // namespace
