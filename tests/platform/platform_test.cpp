// What the test prefix must be for every other Windows test to mean
// something: Windows XP SP3 as the NT platform, a 64-bit process.
#include <windows.h>
#include <gtest/gtest.h>

TEST(TestPrefix, ReportsWindowsXpSp3) {
  OSVERSIONINFOA vi{};
  vi.dwOSVersionInfoSize = sizeof vi;
  ASSERT_TRUE(GetVersionExA(&vi));
  EXPECT_EQ(vi.dwPlatformId, (DWORD)VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(vi.dwMajorVersion, 5u);
  EXPECT_EQ(vi.dwMinorVersion, 1u);
  EXPECT_STREQ(vi.szCSDVersion, "Service Pack 3");
}

TEST(TestPrefix, HasADisplay) {
  HWND w = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  DestroyWindow(w);
}
