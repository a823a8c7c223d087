#pragma once

class THolder {
 public:
  ~THolder() {
    if (FFile) CloseHandle(FFile);
  }
  void Reset() {
    try {
      Change();
    } catch(...) {
      Undo();
      throw;
    }
    CloseHandle(FOther);
  }
};
