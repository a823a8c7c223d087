#include "sysinfo/ProxyLists.h"

#include "rtl/StringList.h"

std::string BlanksToCommas(std::string_view Text) {
  std::string S(Text);
  for (char& C : S)
    if (C == ' ') C = ',';
  return S;
}

void SetProxyLists(std::string_view ProxyText, std::string_view BypassText, TStrings& Proxies,
                   TStrings& ProxyBypass) {
  Proxies.SetCommaText(BlanksToCommas(ProxyText));
  ProxyBypass.SetCommaText(BlanksToCommas(BypassText));
  TStringList Addresses;  // sorted, duplicates ignored, case-insensitive
  Addresses.SetSorted(true);
  for (int i = 0; i < Proxies.Count(); ++i) {
    const std::string Entry = Proxies[i];
    const size_t Eq = Entry.find('=');
    Addresses.Add(Eq == std::string::npos ? Entry : Entry.substr(Eq + 1));
  }
  for (int i = ProxyBypass.Count() - 1; i >= 0; --i)
    if (Addresses.IndexOf(ProxyBypass[i]) >= 0) ProxyBypass.Delete(i);
}
