// The cookie manager (view 60): the cache's cookies with their hits and
// dates, listed on "Get Cookies"; "Delete Cookie" removes the selected one
// from the cache and lists them again.
#pragma once

#include "nettools/CookieList.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TObject;

class TCookieManagerView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  void GetCookiesClick(TObject* Sender);
  void DeleteCookieClick(TObject* Sender);

  // Tests stand in for the cache; the default is WinInet's.
  void SetCache(const TCookieCacheCalls& Calls) { FCache = &Calls; }

 private:
  TViewHost* FHost = nullptr;
  const TCookieCacheCalls* FCache = &SystemCookieCache();
};
