// The database engines view: ODBC, BDE, DAO and ADO with their versions.
#pragma once

#include "framework/ViewRegistry.h"

class TDatabaseView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
