// TDirMon against a real folder: the four kinds of change, one at a time,
// below the folder too; the path rules; failures to start; stopping while
// the worker is handing changes over, and from inside an event.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "maintenance/DirMon.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/Thread.h"
#include "rtl/win32.h"
#include "ui/Forms.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"

namespace {

struct TEvent {
  std::string Kind, Name;
  bool operator==(const TEvent&) const = default;
};

void Touch(const std::string& File, const std::string& Text) {
  FILE* f = std::fopen(File.c_str(), "ab");
  ASSERT_NE(f, nullptr) << File;
  std::fwrite(Text.data(), 1, Text.size(), f);
  std::fclose(f);
}

class DirMonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = GetTempPath() + "prbw-dirmon-" + IntToStr(GetCurrentProcessId()) + "-" +
          IntToStr(std::random_device{}() % 100000) + "\\";
    ASSERT_TRUE(ForceDirectories(Dir));
    Monitor = std::make_unique<TDirMon>(nullptr);
    Monitor->OnCreated = [this](TObject*, const std::string& N) { Events.push_back({"Created", N}); };
    Monitor->OnDeleted = [this](TObject*, const std::string& N) { Events.push_back({"Deleted", N}); };
    Monitor->OnModified = [this](TObject*, const std::string& N) { Events.push_back({"Modified", N}); };
    Monitor->OnRenamed = [this](TObject*, const std::string& F, const std::string& T) {
      Events.push_back({"Renamed", F + ">" + T});
    };
  }
  void TearDown() override {
    Monitor.reset();
    RemoveTestTree(Dir);
  }
  // Pumps until an event of Kind has arrived (true) or five seconds passed.
  bool WaitFor(const std::string& Kind) {
    for (int i = 0; i < 500; ++i) {
      Application->ProcessMessages();
      for (const TEvent& e : Events)
        if (e.Kind == Kind) return true;
      Sleep(10);
    }
    return false;
  }
  // Lets late events in, then how many of Kind came.
  int Settle(const std::string& Kind) {
    PumpFor(300);
    int n = 0;
    for (const TEvent& e : Events) n += e.Kind == Kind;
    return n;
  }
  const TEvent* Find(const std::string& Kind) const {
    for (const TEvent& e : Events)
      if (e.Kind == Kind) return &e;
    return nullptr;
  }
  std::string Dir;
  std::unique_ptr<TDirMon> Monitor;
  std::vector<TEvent> Events;
};

TEST_F(DirMonTest, FourKindsOfChangeOneAtATime) {
  Monitor->SetWatchSubtree(true);
  Monitor->SetPath(Dir);
  Monitor->SetActive(true);
  ASSERT_TRUE(Monitor->Active());

  const struct {
    const char* Step;
    std::function<void()> Do;
    TEvent Want;
  } steps[] = {
      {"create", [&] { Touch(Dir + "a.txt", ""); }, {"Created", "a.txt"}},
      {"modify", [&] { Touch(Dir + "a.txt", "more"); }, {"Modified", "a.txt"}},
      {"rename", [&] { ASSERT_TRUE(RenameFile(Dir + "a.txt", Dir + "b.txt")); }, {"Renamed", "a.txt>b.txt"}},
      {"delete", [&] { ASSERT_TRUE(DeleteFile(Dir + "b.txt")); }, {"Deleted", "b.txt"}},
      {"folder", [&] { ASSERT_TRUE(CreateDir(Dir + "sub")); }, {"Created", "sub"}},
      {"below the folder", [&] { Touch(Dir + "sub\\c\xe9.txt", ""); }, {"Created", "sub\\c\xe9.txt"}},
  };
  for (const auto& s : steps) {
    Events.clear();
    s.Do();
    ASSERT_TRUE(WaitFor(s.Want.Kind)) << s.Step;
    EXPECT_EQ(Find(s.Want.Kind)->Name, s.Want.Name) << s.Step;
  }
  Events.clear();
  ASSERT_TRUE(RenameFile(Dir + "sub\\c\xe9.txt", Dir + "sub\\d.txt"));
  ASSERT_TRUE(WaitFor("Renamed"));
  EXPECT_EQ(Settle("Renamed"), 1) << "one event per rename";
  Monitor->Stop();
  EXPECT_FALSE(Monitor->Active());
}

TEST_F(DirMonTest, PathRules) {
  Monitor->SetPath(Dir.substr(0, Dir.size() - 1));
  EXPECT_EQ(Monitor->Path(), Dir) << "a trailing backslash is added";
  Monitor->SetPath(Dir + "no such folder");
  EXPECT_EQ(Monitor->Path(), Dir) << "a missing folder leaves the path";

  // Active: a new folder restarts the watch there.
  ASSERT_TRUE(CreateDir(Dir + "other"));
  Monitor->SetActive(true);
  Monitor->SetPath(Dir + "other");
  EXPECT_TRUE(Monitor->Active());
  Touch(Dir + "other\\x.txt", "");
  ASSERT_TRUE(WaitFor("Created"));
  EXPECT_EQ(Find("Created")->Name, "x.txt");
}

TEST_F(DirMonTest, FailuresToStart) {
  // A folder that cannot be opened: the system's text, still inactive.
  TDirMon fresh(nullptr);
  try {
    fresh.SetActive(true);
    ADD_FAILURE() << "started without a folder";
  } catch (const EDirMonError& e) {
    EXPECT_FALSE(e.Message.empty());
    EXPECT_STREQ(e.ClassName(), "EDirMonError");
  }
  EXPECT_FALSE(fresh.Active());

  // No filters: nothing to watch, no error.
  Monitor->SetPath(Dir);
  Monitor->SetWatchFilters({});
  Monitor->SetActive(true);
  EXPECT_FALSE(Monitor->Active());
}

TEST_F(DirMonTest, StopWhileTheWorkerHandsOver) {
  Monitor->SetPath(Dir);
  Monitor->SetActive(true);
  Touch(Dir + "a.txt", "");
  // The worker now waits in its synchronised call; nothing has pumped.
  ASSERT_EQ(WaitForSingleObject(SyncEvent(), 5000), WAIT_OBJECT_0);
  Monitor->Stop();
  EXPECT_FALSE(Monitor->Active());
  EXPECT_NE(Find("Created"), nullptr) << "the change handed over is still dispatched";

  // Starting again afterwards works.
  Events.clear();
  Monitor->SetActive(true);
  Touch(Dir + "b.txt", "");
  ASSERT_TRUE(WaitFor("Created"));
  EXPECT_EQ(Find("Created")->Name, "b.txt");
  // And an active monitor goes with its owner.
  Monitor.reset();
}

TEST_F(DirMonTest, EventsCannotStopTheirMonitor) {
  std::string refused;
  std::vector<std::string> reported;
  Monitor->OnCreated = [&](TObject*, const std::string& N) {
    Events.push_back({"Created", N});
    try {
      Monitor->Stop();
    } catch (const EDirMonError& e) {
      refused = e.Message;
    }
    if (N == "throws.txt") throw EConvertError("handler failed");
  };
  auto saved = Application->OnException;
  Application->OnException = [&](TObject*, const std::exception& E) { reported.push_back(E.what()); };
  Monitor->SetPath(Dir);
  Monitor->SetActive(true);
  Touch(Dir + "throws.txt", "");
  ASSERT_TRUE(WaitFor("Created"));
  EXPECT_FALSE(refused.empty());
  EXPECT_TRUE(Monitor->Active());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "handler failed");
  // The watch goes on after a failing handler.
  Events.clear();
  Touch(Dir + "next.txt", "");
  ASSERT_TRUE(WaitFor("Created"));
  EXPECT_EQ(Find("Created")->Name, "next.txt");
  Application->OnException = saved;
  Monitor->Stop();
}

TEST_F(DirMonTest, WatchedFolderDeleted) {
  ASSERT_TRUE(CreateDir(Dir + "gone"));
  Monitor->SetPath(Dir + "gone");
  Monitor->SetActive(true);
  RemoveDir(Dir + "gone");
  for (int i = 0; i < 30; ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  // Nothing left to watch, but stopping still returns.
  Monitor->Stop();
  EXPECT_FALSE(Monitor->Active());
}

}  // namespace
