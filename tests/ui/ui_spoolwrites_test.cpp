// The printer driver's spool writes routed through the buffer: a module's
// imports of the spooler are pointed at it (here the test's own, with a
// fake spooler behind), bytes arrive whole and in order at the document's
// end or the handle's close, and a write the spooler refuses is reported.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "ui/SpoolWrites.h"

#include <winspool.h>

namespace {

struct TFakeSpooler {
  std::vector<std::string> Calls;  // "write h bytes", "end h", "close h"
  std::map<HANDLE, std::string> Received;
  DWORD RefuseWith = 0;  // the error of every write while set
};
TFakeSpooler* gFake = nullptr;

std::string Name(HANDLE H) { return std::to_string(reinterpret_cast<uintptr_t>(H)); }

BOOL WINAPI FakeWrite(HANDLE Printer, LPVOID Data, DWORD Size, LPDWORD Written) {
  gFake->Calls.push_back("write " + Name(Printer) + " " + std::to_string(Size));
  if (gFake->RefuseWith) {
    *Written = 0;
    SetLastError(gFake->RefuseWith);
    return FALSE;
  }
  gFake->Received[Printer].append(static_cast<const char*>(Data), Size);
  *Written = Size;
  return TRUE;
}
BOOL WINAPI FakeEndDoc(HANDLE Printer) {
  gFake->Calls.push_back("end " + Name(Printer));
  return TRUE;
}
BOOL WINAPI FakeClose(HANDLE Printer) {
  gFake->Calls.push_back("close " + Name(Printer));
  return TRUE;
}

class SpoolWritesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetSpoolerCalls({&FakeWrite, &FakeEndDoc, &FakeClose});
    // This program calls the spooler below, so it imports all three.
    ASSERT_TRUE(BufferSpoolWritesOf(GetModuleHandleA(nullptr)));
  }
  static void TearDownTestSuite() { SetSpoolerCalls({}); }
  void SetUp() override { gFake = &Fake; }
  void TearDown() override { gFake = nullptr; }

  static bool Write(HANDLE Printer, const std::string& Text, DWORD* Error = nullptr) {
    DWORD written = 12345;
    SetLastError(0);
    const BOOL ok = WritePrinter(Printer, const_cast<char*>(Text.data()), static_cast<DWORD>(Text.size()), &written);
    if (Error) *Error = GetLastError();
    EXPECT_EQ(written, ok ? Text.size() : 0u);
    return ok != FALSE;
  }

  TFakeSpooler Fake;
  HANDLE A = reinterpret_cast<HANDLE>(101), B = reinterpret_cast<HANDLE>(102);
};

TEST_F(SpoolWritesTest, HeldUntilTheDocumentEnds) {
  std::string sent;
  for (int i = 0; i < 5000; ++i) {
    const std::string piece = i % 16 == 15 ? "\n" : "a7";
    ASSERT_TRUE(Write(A, piece));
    sent += piece;
  }
  EXPECT_TRUE(Fake.Calls.empty());
  EXPECT_TRUE(EndDocPrinter(A));
  EXPECT_TRUE(ClosePrinter(A));
  EXPECT_EQ(Fake.Received[A], sent);
  const std::vector<std::string> calls = {"write 101 " + std::to_string(sent.size()), "end 101", "close 101"};
  EXPECT_EQ(Fake.Calls, calls);
}

TEST_F(SpoolWritesTest, HandlesKeepTheirOwnBytes) {
  ASSERT_TRUE(Write(A, "%!PS-A\n"));
  ASSERT_TRUE(Write(B, "%!PS-B\n"));
  ASSERT_TRUE(Write(A, "showpage\n"));
  // A block of its own size goes on at once, after what the handle holds.
  const std::string big(70000, 'x');
  ASSERT_TRUE(Write(B, big));
  ASSERT_TRUE(Write(B, "end\n"));
  // Closed without ending the document: what it holds still goes first.
  EXPECT_TRUE(ClosePrinter(B));
  EXPECT_TRUE(EndDocPrinter(A));
  EXPECT_EQ(Fake.Received[A], "%!PS-A\nshowpage\n");
  EXPECT_EQ(Fake.Received[B], "%!PS-B\n" + big + "end\n");
  const std::vector<std::string> calls = {"write 102 7",  "write 102 70000", "write 102 4",
                                          "close 102",    "write 101 16",    "end 101"};
  EXPECT_EQ(Fake.Calls, calls);
  EXPECT_TRUE(ClosePrinter(A));
}

TEST_F(SpoolWritesTest, RefusedWriteReachesTheCaller) {
  DWORD error = 0;
  ASSERT_TRUE(Write(A, "held"));
  Fake.RefuseWith = ERROR_DISK_FULL;
  // A long write passes what is held on: the spooler refuses it.
  EXPECT_FALSE(Write(A, std::string(70000, 'y'), &error));
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
  // The document is broken from then on, even once the disk has room.
  Fake.RefuseWith = 0;
  EXPECT_FALSE(Write(A, "more", &error));
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
  // It is still ended (as an unbuffered failed write left it), and says why it failed.
  SetLastError(0);
  EXPECT_FALSE(EndDocPrinter(A));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_TRUE(ClosePrinter(A));
  const std::vector<std::string> calls = {"write 101 4", "end 101", "close 101"};
  EXPECT_EQ(Fake.Calls, calls);
  // A new document on a new handle is not touched by the old failure.
  EXPECT_TRUE(Write(B, "fresh"));
  EXPECT_TRUE(EndDocPrinter(B));
  EXPECT_EQ(Fake.Received[B], "fresh");
  EXPECT_TRUE(ClosePrinter(B));
}

TEST_F(SpoolWritesTest, ModuleWithoutTheImportsIsLeftAlone) {
  EXPECT_FALSE(BufferSpoolWritesOf(GetModuleHandleA("kernel32.dll")));
  EXPECT_FALSE(BufferSpoolWritesOf(nullptr));
}

}  // namespace
