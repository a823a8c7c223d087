// Scope guards: when they run, and what happens when the undo itself fails.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "rtl/Scope.h"
#include "rtl/StringList.h"

namespace {

struct TFirstError : std::runtime_error {
  TFirstError() : std::runtime_error("first") {}
};
struct TUndoError : std::runtime_error {
  TUndoError() : std::runtime_error("undo") {}
};

TEST(Scope, GuardsRunOnTheRightExits) {
  struct Case {
    const char* Name;
    bool Throw;
    bool Dismiss;
    int ScopeRuns;  // expected TScopeGuard runs
    int FailRuns;   // expected TFailGuard runs
  } cases[] = {
      {"normal exit", false, false, 1, 0},
      {"exception", true, false, 1, 1},
      {"dismissed, normal exit", false, true, 0, 0},
      {"dismissed, exception", true, true, 0, 1},
  };
  for (const Case& c : cases) {
    int scopeRuns = 0, failRuns = 0;
    try {
      TScopeGuard scope([&] { ++scopeRuns; });
      TFailGuard fail([&] { ++failRuns; });
      if (c.Dismiss) scope.Dismiss();
      if (c.Throw) throw TFirstError();
    } catch (const TFirstError&) {
    }
    EXPECT_EQ(scopeRuns, c.ScopeRuns) << c.Name;
    EXPECT_EQ(failRuns, c.FailRuns) << c.Name;
  }
}

// A fail guard made while another exception unwinds (in a destructor)
// counts only exceptions raised after it was made.
TEST(Scope, FailGuardInsideUnwindingIgnoresTheOuterException) {
  int failRuns = 0;
  struct TCleanup {
    int& Runs;
    ~TCleanup() {
      TFailGuard fail([this] { ++Runs; });
      // Finishes normally although an exception is on its way out.
    }
  };
  try {
    TCleanup cleanup{failRuns};
    throw TFirstError();
  } catch (const TFirstError&) {
  }
  EXPECT_EQ(failRuns, 0);
}

TEST(Scope, AnUndoThatRaises) {
  // Left normally: the caller gets the undo's error, as from a call at the end.
  EXPECT_THROW({ TScopeGuard scope([] { throw TUndoError(); }); }, TUndoError);
  // Left by an exception: the first error wins and the program goes on.
  EXPECT_THROW(
      {
        TScopeGuard scope([] { throw TUndoError(); });
        throw TFirstError();
      },
      TFirstError);
  EXPECT_THROW(
      {
        TFailGuard fail([] { throw TUndoError(); });
        throw TFirstError();
      },
      TFirstError);
}

TEST(Scope, UpdateScopeEndsTheUpdateOnEveryExit) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  {
    TUpdateScope update(list);
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(changes, 1);  // one change for the whole update

  // A failing fill: the list is not left in update mode.
  EXPECT_THROW(
      {
        TUpdateScope update(list);
        list.Add("c");
        list.Delete(10);
      },
      EStringListError);
  EXPECT_EQ(changes, 2);  // ended while unwinding
  list.Add("d");
  EXPECT_EQ(changes, 3);

  // A change handler that raises at EndUpdate reaches the caller.
  list.OnChange = [](TObject*) { throw TUndoError(); };
  EXPECT_THROW(
      {
        TUpdateScope update(list);
        list.Add("f");
      },
      TUndoError);
}

// The string-list operations that run inside an update end it also when
// they fail half-way.
TEST(Scope, StringListOperationsEndTheirUpdateOnFailure) {
  TStringList list;
  list.SetCommaText("a,b,c");
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  struct Case {
    const char* Name;
    std::function<void()> Op;
  } cases[] = {
      {"Exchange", [&] { list.Exchange(0, 9); }},
      {"Move", [&] { list.Move(9, 0); }},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(c.Op(), EStringListError) << c.Name;
    int before = changes;
    list.Add("x");
    EXPECT_EQ(changes, before + 1) << c.Name << " left the list in update mode";
    list.Delete(list.Count() - 1);
  }
}

}  // namespace
