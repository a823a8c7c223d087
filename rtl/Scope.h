// Scope helpers: undo work when a block is left, also by an exception.
// Portable; the Win32 handle owners are in rtl/WinScope.h.
//
// An undo action may raise (EndUpdate fires OnChange). Left normally, the
// block passes that error on to the caller, as a call at its end would;
// left by an exception, the undo's own error is dropped so that the first
// error is the one reported (a second one would end the program).
#pragma once

#include <exception>
#include <utility>

namespace prbw_detail {

template <class F>
void RunUndo(F& Action, bool Unwinding) {
  if (!Unwinding) {
    Action();
    return;
  }
  try {
    Action();
  } catch (...) {
  }
}

}  // namespace prbw_detail

// Runs an action when the scope ends, unless dismissed. For clean-ups that
// have no owner type of their own (a flag restored, a mode put back).
template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Action) : FAction(std::move(Action)), FExceptions(std::uncaught_exceptions()) {}
  ~TScopeGuard() noexcept(false) {
    if (FActive) prbw_detail::RunUndo(FAction, std::uncaught_exceptions() > FExceptions);
  }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;
  void Dismiss() { FActive = false; }

 private:
  F FAction;
  int FExceptions;
  bool FActive = true;
};

// Runs an action only when the scope is left by an exception: the undo of
// a change that must not stay half-made.
template <class F>
class TFailGuard {
 public:
  explicit TFailGuard(F Action) : FAction(std::move(Action)), FExceptions(std::uncaught_exceptions()) {}
  ~TFailGuard() {
    if (std::uncaught_exceptions() > FExceptions) prbw_detail::RunUndo(FAction, true);
  }
  TFailGuard(const TFailGuard&) = delete;
  TFailGuard& operator=(const TFailGuard&) = delete;

 private:
  F FAction;
  int FExceptions;
};

// BeginUpdate now, EndUpdate when the scope ends: for string lists, list
// views, trees and anything else with that pair.
template <class T>
class TUpdateScope {
 public:
  explicit TUpdateScope(T& Target) : FTarget(Target), FExceptions(std::uncaught_exceptions()) {
    FTarget.BeginUpdate();
  }
  ~TUpdateScope() noexcept(false) {
    auto end = [this] { FTarget.EndUpdate(); };
    prbw_detail::RunUndo(end, std::uncaught_exceptions() > FExceptions);
  }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  T& FTarget;
  int FExceptions;
};
