// Texts of the engine services: service types and states, proxy lists,
// Internet Explorer release texts, registry version rules and cipher
// strength.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "sysinfo/BrowserVersionText.h"
#include "sysinfo/NTServiceNames.h"
#include "sysinfo/ProxyLists.h"

namespace {

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> V;
  for (int i = 0; i < L.Count(); ++i) V.push_back(L[i]);
  return V;
}

TEST(ServiceTexts, TypesAndStates) {
  const struct {
    uint32_t Value;
    const char* Type;
    const char* State;
  } kCases[] = {
      {0, "Unknown", "UNKNOWN"},
      {1, "Kernel Driver", "STOPPED"},
      {2, "File System Driver", "START/PENDING"},
      {3, "Unknown", "STOP/PENDING"},
      {4, "Adapter", "RUNNING"},
      {5, "Unknown", "CONTINUE/PENDING"},
      {6, "Unknown", "PAUSE/PENDING"},
      {7, "Unknown", "PAUSED"},
      {8, "Recognizer Driver", "UNKNOWN"},
      {16, "Own Process", "UNKNOWN"},
      {32, "Shared Process", "UNKNOWN"},
      {256, "Interactive Process", "UNKNOWN"},
      {0x110, "Unknown", "UNKNOWN"},  // own process interacting with the desktop
      {0x120, "Unknown", "UNKNOWN"},
  };
  for (const auto& C : kCases) {
    EXPECT_EQ(GetServiceTypeName(C.Value), C.Type) << C.Value;
    EXPECT_EQ(GetServiceStateName(C.Value), C.State) << C.Value;
  }
  EXPECT_EQ(ServiceReportLine("Plug and Play", 0x20, 4), "Plug and Play = Type:Shared Process Status:RUNNING");
  EXPECT_EQ(ServiceReportLine("Plug and Play", "Shared Process", "RUNNING"),
            "Plug and Play = Type:Shared Process Status:RUNNING");
}

TEST(ServiceTexts, ProxyLists) {
  EXPECT_EQ(BlanksToCommas(" a b  c "), ",a,b,,c,");
  const struct {
    const char* Case;
    const char* Proxy;
    const char* Bypass;
    std::vector<std::string> Proxies, ProxyBypass;
  } kCases[] = {
      {"nothing", "", "", {}, {}},
      {"one address", "proxy:8080", "<local>", {"proxy:8080"}, {"<local>"}},
      {"two protocol entries", "http=web:80 ftp=files:21", "", {"http=web:80", "ftp=files:21"}, {}},
      {"bypass naming a proxy, any case", "http=Web:80 https=web:443", "intra WEB:80 web:443 other",
       {"http=Web:80", "https=web:443"}, {"intra", "other"}},
      {"commas too", "a:1,b:2", "b:2,c", {"a:1", "b:2"}, {"c"}},
      {"the protocol part is not an address", "http=web:80", "http web:8080", {"http=web:80"}, {"http", "web:8080"}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    TStringList Proxies, Bypass;
    Proxies.Add("old");
    Bypass.Add("old");
    SetProxyLists(C.Proxy, C.Bypass, Proxies, Bypass);
    EXPECT_EQ(Lines(Proxies), C.Proxies);
    EXPECT_EQ(Lines(Bypass), C.ProxyBypass);
  }
}

#define MSIE "Microsoft\xAE Internet Explorer"

TEST(BrowserVersion, ReleaseTexts) {
  const struct {
    const char* Version;
    int Major;
    const char* Text;
  } kCases[] = {
      {"n/a", 0, "n/a"},
      {"4.40.210/308", 1, MSIE " 1.0 (Microsoft\xAE Windows\xAE 95 Plus! (\xDF" "eta))"},
      {"4.40.520-95", 2, MSIE " 2.0 (Microsoft\xAE Windows\xAE 95)"},
      {"4.40.520-NT", 2, MSIE " 2.0 (Microsoft\xAE Windows\xAE NT)"},
      {"4.40.520", 2, ""},
      {"4.70.1158", 3, MSIE " 3.0 (OSR2)"},
      {"4.70.9999", 3, MSIE " 3"},
      {"4.71.1712.5", 4, MSIE " 4.0"},
      {"4.72.3711.2900", 4, MSIE " 4.x (\"Server-Side Page Reference Redirect\" Issue Update Installed.)"},
      {"4.72.1", 4, MSIE " 4"},
      {"5.00.2014.0213", 5, MSIE " 5"},
      {"5.00.2314.1000", 5, MSIE " 5 (Microsoft\xAE Office\xAE 2000)"},
      {"5.0.2919.800", 5, MSIE " 5.01 (Microsoft\xAE Windows\xAE 2000 RC1, Build 5.00.2072)"},
      {"5.00.2919.6400", 5, MSIE " 5.01 (\"Server-side Page Reference Redirect\" Issue Update Installed.)"},
      {"5.00.2721.1400", 5, MSIE " 5 (\"PeImport Favorites()\" Security Issue Update Installed.)"},
      {"5.00.3105.106", 5, MSIE " 5.01 SP1 (Microsoft\xAE Windows\xAE 95/98 or NT 4.0)"},
      {"5.00.0518.5", 5, MSIE " 5 Developer Preview (\xDF" "eta 1)"},
      {"5.00.9999.1", 5, MSIE " 5"},
      {"5.0", 5, MSIE " 5"},
      {"5.50.4134.0600", 5, MSIE " 5.5"},
      {"5.50.4030.2400", 5, MSIE " 5.5 & Internet Tools \xDF" "eta"},
      {"5.50.4522.1800", 5, MSIE " 5.5 SP 1"},
      {"5.51", 5, MSIE " 5.5"},
      {"6.00.2462.0000", 6, MSIE " 6 Public Preview (\xDF" "eta)"},
      {"6.0.2462.0", 6, MSIE " 6 Public Preview (\xDF" "eta)"},
      {"6.00.2600.0000", 6, MSIE " 6"},
      {"6.0.2900.2180", 6, MSIE " 6"},
      {"6.1.1", 6, MSIE " 6.x"},
      {"9.11.9600.18376", 0, ""},  // Wine's
      {"11.0.9600.18376", 0, ""},
      {"", 0, ""},
      {"5", 5, MSIE " 5.5"},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Version);
    const TIEVersionMatch M = MatchIEVersion(C.Version);
    EXPECT_EQ(M.Major, C.Major);
    EXPECT_EQ(M.Text, C.Text);
  }
}

TEST(BrowserVersion, RegistryVersionRules) {
  using V = TIERegistryValues;
  const struct {
    const char* Case;
    V Values;
    const char* Library;
    const char* Expected;
  } kCases[] = {
      {"Version with a library", {"6.00.2800.1106", "103.", "1158"}, "6.00.2800.1106", "6.00.2800.1106"},
      {"Version with a 4.70 library: IVer rules", {"5.00.2014.0213", "103.", "1158"}, "4.70.1158", "4.70.1158"},
      {"Version without a library", {"6.00.2800.1106", std::nullopt, std::nullopt}, "n/a", "n/a"},
      {"empty Version", {"", "101.", std::nullopt}, "6.0.2900.2180", "4.40.520-NT"},
      {"IVer 100.", {std::nullopt, "100.", std::nullopt}, "n/a", "4.40.210/308"},
      {"IVer 102. with build 520", {std::nullopt, "102.", "520"}, "n/a", "4.40.520-95"},
      {"IVer 102. with another build", {std::nullopt, "102.", "521"}, "n/a", ""},
      {"IVer 103. without build", {std::nullopt, "103.", std::nullopt}, "n/a", ""},
      {"unknown IVer", {std::nullopt, "104.", "1"}, "n/a", ""},
      {"nothing", {}, "6.0.2900.2180", "n/a"},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    EXPECT_EQ(RegistryVersionOf(C.Values, C.Library), C.Expected);
  }
}

TEST(BrowserVersion, CipherStrength) {
  auto Flags = [](int Major) {
    TIEFlags F{};
    F[0] = true;
    if (Major) F[Major] = true;
    return F;
  };
  const char* SGC = "40-bit or Server Gated Cryptography (SGC)";
  const struct {
    int Major;
    const char* Description;
    const char* Expected;
  } kCases[] = {
      {3, "PCT/SSL Security Provider (Export Version)", SGC},
      {4, "PCT/SSL Security Provider (US and Canada Use Only)", "128-bit"},
      {4, "TLS / SSL Security Provider", "n/a"},
      {5, "TLS / SSL Security Provider (Export Version)", SGC},
      {5, "TLS / SSL Security Provider (US/Canada Only, Not for Export)", "128-bit"},
      {5, "TLS / SSL Security Provider", "128-bit"},
      {5, "PCT/SSL Security Provider (Export Version)", "n/a"},
      {6, "TLS / SSL Security Provider", "n/a"},
      {0, "TLS / SSL Security Provider", "n/a"},
      {5, "n/a", "n/a"},
  };
  for (const auto& C : kCases)
    EXPECT_EQ(CipherStrengthOf(Flags(C.Major), C.Description), C.Expected) << C.Major << " " << C.Description;
}

}  // namespace
