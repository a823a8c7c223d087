// Scope helpers: undo work when a block is left, also by an exception.
// Portable; the Win32 handle owners are in rtl/WinScope.h.
#pragma once

#include <exception>
#include <utility>

// Runs an action when the scope ends, unless dismissed. For clean-ups that
// have no owner type of their own (a flag restored, a mode put back).
template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Action) : FAction(std::move(Action)) {}
  ~TScopeGuard() {
    if (FActive) FAction();
  }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;
  void Dismiss() { FActive = false; }

 private:
  F FAction;
  bool FActive = true;
};

// Runs an action only when the scope is left by an exception: the undo of
// a change that must not stay half-made.
template <class F>
class TFailGuard {
 public:
  explicit TFailGuard(F Action) : FAction(std::move(Action)), FExceptions(std::uncaught_exceptions()) {}
  ~TFailGuard() {
    if (std::uncaught_exceptions() > FExceptions) FAction();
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
  explicit TUpdateScope(T& Target) : FTarget(Target) { FTarget.BeginUpdate(); }
  ~TUpdateScope() { FTarget.EndUpdate(); }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  T& FTarget;
};
