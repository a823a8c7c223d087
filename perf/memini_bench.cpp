// Reading a large INI text: names per section and sections, as a downloaded
// version file could hold them. Usage: memini_bench [names] [sections]
// (defaults 80,000 and 20,000); prints the time of SetText and of a
// look-up of every name.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rtl/MemIniFile.h"

int main(int argc, char** argv) {
  const int Names = argc > 1 ? std::atoi(argv[1]) : 80000;
  const int Sections = argc > 2 ? std::atoi(argv[2]) : 20000;
  std::string Text = "[Big]\n";
  for (int i = 0; i < Names; ++i) Text += "Name" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < Sections; ++i) Text += "[S" + std::to_string(i) + "]\nv=1\n";

  using Clock = std::chrono::steady_clock;
  const auto Seconds = [](Clock::time_point From) { return std::chrono::duration<double>(Clock::now() - From).count(); };
  TMemIniFile Ini;
  auto Start = Clock::now();
  Ini.SetText(Text);
  const double Parse = Seconds(Start);
  Start = Clock::now();
  long Found = 0;
  for (int i = 0; i < Names; ++i) Found += !Ini.ReadString("big", "NAME" + std::to_string(i), "").empty();
  for (int i = 0; i < Sections; ++i) Found += Ini.ReadInteger("s" + std::to_string(i), "V", 0);
  const double Lookup = Seconds(Start);
  std::printf("%d names, %d sections, %zu bytes: parse %.3f s, %ld look-ups %.3f s\n", Names, Sections, Text.size(),
              Parse, Found, Lookup);
  return Found == Names + Sections ? 0 : 1;
}
