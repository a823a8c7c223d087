#pragma once
// The forms: what rtl/ must not reach.
struct Application {
  int Run() { return 0; }
};
