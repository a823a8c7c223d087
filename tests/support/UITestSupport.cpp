#include "tests/support/UITestSupport.h"

#include <cstdlib>

#include <commctrl.h>

#include "ui/Classes.h"
#include "ui/Forms.h"

void Pump(int Times) {
  for (int i = 0; i < Times; ++i) {
    Application->ProcessMessages();
    Sleep(1);
  }
}

void PumpFor(DWORD Ms) {
  const DWORD Start = GetTickCount();
  while (GetTickCount() - Start < Ms) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

HWND SpinArrows(HWND Edit) {
  struct TFind {
    RECT Edit;
    HWND Found;
  } find{{}, nullptr};
  GetWindowRect(Edit, &find.Edit);
  EnumChildWindows(
      GetParent(Edit),
      [](HWND Wnd, LPARAM Param) -> BOOL {
        auto* f = reinterpret_cast<TFind*>(Param);
        char name[32] = {};
        GetClassNameA(Wnd, name, sizeof name);
        RECT r{};
        GetWindowRect(Wnd, &r);
        if (lstrcmpiA(name, UPDOWN_CLASSA) != 0 || r.left != f->Edit.right || r.top != f->Edit.top) return TRUE;
        f->Found = Wnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.Found;
}

void ClickUpDownArrow(HWND UpDown, bool Up) {
  RECT r{};
  GetClientRect(UpDown, &r);
  // A vertical up-down: the up arrow is the upper half.
  const int x = (r.left + r.right) / 2;
  const int y = Up ? r.top + (r.bottom - r.top) / 4 : r.bottom - (r.bottom - r.top) / 4 - 1;
  SendMessageA(UpDown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(UpDown, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump(2);
}

void PressKey(HWND Wnd, WPARAM Key) {
  SendMessageA(Wnd, WM_KEYDOWN, Key, 1);
  SendMessageA(Wnd, WM_KEYUP, Key, 0xC0000001);
  Pump(2);
}

void Shot(const std::string& Name) {
  const char* dir = std::getenv("PRBW_SHOT_DIR");
  if (!dir) return;
  Pump(20);
  HDC screen = GetDC(nullptr);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  BITMAPINFOHEADER bi{sizeof(bi), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD stride = (w * 3 + 3) & ~3u;
  std::vector<char> pixels(stride * h);
  GetDIBits(mem, bmp, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
  BITMAPFILEHEADER bf{0x4D42, static_cast<DWORD>(sizeof(bf) + sizeof(bi) + pixels.size()), 0, 0,
                      sizeof(bf) + sizeof(bi)};
  const std::string file = std::string(dir) + "\\" + Name + ".bmp";
  HANDLE f = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n;
  WriteFile(f, &bf, sizeof(bf), &n, nullptr);
  WriteFile(f, &bi, sizeof(bi), &n, nullptr);
  WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size()), &n, nullptr);
  CloseHandle(f);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TBoxRecorder::TBoxRecorder(int QuestionAnswer) : Answer(QuestionAnswer) {
  FOld = SetMessageBoxSink([this](HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags) {
    Boxes.push_back({Owner, Text, Caption, Flags});
    const UINT Buttons = Flags & MB_TYPEMASK;
    return Buttons == MB_YESNO || Buttons == MB_YESNOCANCEL ? Answer : IDOK;
  });
}

TBoxRecorder::~TBoxRecorder() { SetMessageBoxSink(FOld); }

std::vector<std::string> TBoxRecorder::Texts() const {
  std::vector<std::string> Result;
  for (const TBox& Box : Boxes) Result.push_back(Box.Text);
  return Result;
}

const TBoxRecorder::TBox* TBoxRecorder::Find(const std::string& Text) const {
  for (const TBox& Box : Boxes)
    if (Box.Text.rfind(Text, 0) == 0) return &Box;
  return nullptr;
}

void TUIClassesTest::SetUpTestSuite() { RegisterUIComponentClasses(); }
