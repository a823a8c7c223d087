// The prefix's "mailto" handler, while alive, is mailto_recorder.exe (beside
// the test): the shell starts it as it would start the user's mail client,
// and it writes each URL it gets to a log. The earlier handler comes back
// at the end.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Files.h"
#include "rtl/win32.h"
#include "ui/Forms.h"

class TMailtoRecorder {
 public:
  TMailtoRecorder() {
    Log = ExtractFilePath(Application->ExeName()) + "mailto.log";
    DeleteFileA(Log.c_str());
    SetEnvironmentVariableA("PRBW_MAILTO_LOG", Log.c_str());
    char old[1024] = {};
    LONG size = sizeof old;
    FHad = RegQueryValueA(HKEY_CLASSES_ROOT, kCommandKey, old, &size) == ERROR_SUCCESS;
    FOld = old;
    Registered = SetCommand("\"" + ExtractFilePath(Application->ExeName()) + "mailto_recorder.exe\" \"%1\"");
    HKEY key;
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, "mailto", &key) != ERROR_SUCCESS) {
      Registered = false;
      return;
    }
    RegSetValueExA(key, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
  }
  ~TMailtoRecorder() { SetCommand(FHad ? FOld : ""); }
  TMailtoRecorder(const TMailtoRecorder&) = delete;
  TMailtoRecorder& operator=(const TMailtoRecorder&) = delete;

  // The URLs the recorder was started with, waiting up to ten seconds for
  // Count of them.
  std::vector<std::string> Received(size_t Count) const {
    std::vector<std::string> urls;
    for (int i = 0; i < 200; ++i) {
      std::ifstream f(Log, std::ios::binary);
      std::stringstream s;
      s << f.rdbuf();
      urls.clear();
      for (std::string line; std::getline(s, line);) urls.push_back(line);
      if (urls.size() >= Count) break;
      Sleep(50);
    }
    return urls;
  }

  std::string Log;
  bool Registered = false;

 private:
  static constexpr const char* kCommandKey = "mailto\\shell\\open\\command";
  static bool SetCommand(const std::string& Command) {
    return RegSetValueA(HKEY_CLASSES_ROOT, kCommandKey, REG_SZ, Command.c_str(),
                        static_cast<DWORD>(Command.size())) == ERROR_SUCCESS;
  }
  bool FHad = false;
  std::string FOld;
};
