#include "sysinfo/BrowserVersionText.h"

#include <algorithm>

namespace {

#define MSIE "Microsoft\xAE Internet Explorer"
#define MSWIN "Microsoft\xAE Windows\xAE"
#define MSOFFICE "Microsoft\xAE Office\xAE"
#define BETA "\xDF" "eta"

struct TRelease {
  const char* Version;
  const char* Text;
};

const TRelease kIE2[] = {
    {"4.40.520-95", MSIE " 2.0 (" MSWIN " 95)"},
    {"4.40.520-NT", MSIE " 2.0 (" MSWIN " NT)"},
};

const TRelease kIE3[] = {
    {"4.70.1155", MSIE " 3.0"},
    {"4.70.1158", MSIE " 3.0 (OSR2)"},
    {"4.70.1215", MSIE " 3.01"},
    {"4.70.1300", MSIE " 3.02(a)"},
};

const TRelease kIE4[] = {
    {"4.71.1008.3", MSIE " 4.0 PP2"},
    {"4.71.1712.5", MSIE " 4.0"},
    {"4.72.2106.7", MSIE " 4.01"},
    {"4.72.3110.3", MSIE " 4.01 SP1"},
    {"4.72.3612.1707", MSIE " 4.01 SP2"},
    {"4.72.3711.2900", MSIE " 4.x (\"Server-Side Page Reference Redirect\" Issue Update Installed.)"},
};

// Build parts of 5.0 versions.
const TRelease kIE50[] = {
    {"0518.5", MSIE " 5 Developer Preview (" BETA " 1)"},
    {"0910.1308", MSIE " 5 " BETA " (" BETA " 2)"},
    {"2014.0213", MSIE " 5"},
    {"2014.213", MSIE " 5"},
    {"2314.1000", MSIE " 5 (" MSOFFICE " 2000)"},
    {"2516.1900", MSIE " 5.01 (" MSWIN " 2000 " BETA " 3, Build 5.00.2031)"},
    {"2614.3500", MSIE " 5 (" MSWIN " 98 SE)"},
    {"2717.2000", MSIE " 5 (\"Malformed Favorites Icon\" Security Issue Update Installed.)"},
    {"2721.1400", MSIE " 5 (\"PeImport Favorites()\" Security Issue Update Installed.)"},
    {"2723.2900", MSIE " 5.0 (\"Server-Side Page Reference Redirect\" Issue Update Installed.)"},
    {"2919.0800", MSIE " 5.01 (" MSWIN " 2000 RC1, Build 5.00.2072)"},
    {"2919.800", MSIE " 5.01 (" MSWIN " 2000 RC1, Build 5.00.2072)"},
    {"2919.3800", MSIE " 5.01 (" MSWIN " 2000 RC2, Build 5.00.2128)"},
    {"2919.6307", MSIE " 5.01 (" MSOFFICE " 2000 SR-1)"},
    {"2919.6400", MSIE " 5.01 (\"Server-side Page Reference Redirect\" Issue Update Installed.)"},
    {"2920.0000", MSIE " 5.01 (" MSWIN " 2000, Build 5.00.2195)"},
    {"2920.0", MSIE " 5.01 (" MSWIN " 2000, Build 5.00.2195)"},
    {"3103.1000", MSIE " 5.01 SP1 (" MSWIN " 2000)"},
    {"3105.0106", MSIE " 5.01 SP1 (" MSWIN " 95/98 or NT 4.0)"},
    {"3105.106", MSIE " 5.01 SP1 (" MSWIN " 95/98 or NT 4.0)"},
};

const TRelease kIE55[] = {
    {"5.50.3825.1300", MSIE " 5.5 Developer Preview (" BETA ")"},
    {"5.50.4030.2400", MSIE " 5.5 & Internet Tools " BETA},
    {"5.50.4134.0100", MSIE " 5.5 (" MSWIN " Me, Build 4.90.3000)"},
    {"5.50.4134.100", MSIE " 5.5 (" MSWIN " Me, Build 4.90.3000)"},
    {"5.50.4134.0600", MSIE " 5.5"},
    {"5.50.4134.600", MSIE " 5.5"},
    {"5.50.4308.2900", MSIE " 5.5 Advanced Security Privacy " BETA},
    {"5.50.4522.1800", MSIE " 5.5 SP 1"},
};

// Build parts of 6.0 versions.
const TRelease kIE60[] = {
    {"2462.0000", MSIE " 6 Public Preview (" BETA ")"},
    {"2462.0", MSIE " 6 Public Preview (" BETA ")"},
};

template <size_t N>
std::string ReleaseText(const TRelease (&Table)[N], std::string_view V, const char* Default) {
  for (const TRelease& R : Table)
    if (V == R.Version) return R.Text;
  return Default;
}

// The build part of a 5.0 or 6.0 version: after "x.00." or "x.0.".
std::string_view BuildPart(std::string_view V) {
  const std::string_view Copy4 = V.substr(0, 4);
  if (Copy4.size() == 4 && Copy4.substr(1) == ".00") return V.substr(std::min<size_t>(5, V.size()));
  if (Copy4.size() == 4 && Copy4.substr(1) == ".0.") return V.substr(4);
  return V;
}

}  // namespace

TIEVersionMatch MatchIEVersion(std::string_view V) {
  if (V == IENotAvailable) return {IENotAvailable, 0};
  auto At = [V](size_t i) { return i < V.size() ? V[i] : '\0'; };
  const std::string_view Copy4 = V.substr(0, 4);
  if (V == "4.40.210/308") return {MSIE " 1.0 (" MSWIN " 95 Plus! (" BETA "))", 1};
  if (V.substr(0, 8) == "4.40.520") return {ReleaseText(kIE2, V, ""), 2};
  if (Copy4 == "4.70") return {ReleaseText(kIE3, V, MSIE " 3"), 3};
  if (Copy4 == "4.71" || Copy4 == "4.72") return {ReleaseText(kIE4, V, MSIE " 4"), 4};
  if (At(0) == '5' && At(2) == '0') return {ReleaseText(kIE50, BuildPart(V), MSIE " 5"), 5};
  if (At(0) == '5') return {ReleaseText(kIE55, V, MSIE " 5.5"), 5};
  if (At(0) == '6' && At(2) == '0') return {ReleaseText(kIE60, BuildPart(V), MSIE " 6"), 6};
  if (At(0) == '6') return {MSIE " 6.x", 6};
  return {"", 0};
}

std::string RegistryVersionOf(const TIERegistryValues& Values, const std::string& LibraryVersion) {
  if (Values.Version && !Values.Version->empty() && LibraryVersion != IENotAvailable &&
      LibraryVersion.substr(0, 4) != "4.70")
    return *Values.Version;
  if (!Values.IVer) return IENotAvailable;
  const std::string& IVer = *Values.IVer;
  if (IVer == "100.") return "4.40.210/308";
  if (IVer == "101.") return "4.40.520-NT";
  if (Values.Build) {
    if (IVer == "102." && *Values.Build == "520") return "4.40.520-95";
    if (IVer == "103.") return "4.70." + *Values.Build;
  }
  return "";
}

std::string CipherStrengthOf(const TIEFlags& Flags, const std::string& FileDescription) {
  const char* Export = "40-bit or Server Gated Cryptography (SGC)";
  if (Flags[3] || Flags[4]) {
    if (FileDescription == "PCT/SSL Security Provider (Export Version)") return Export;
    if (FileDescription == "PCT/SSL Security Provider (US and Canada Use Only)") return "128-bit";
  } else if (Flags[5]) {
    if (FileDescription == "TLS / SSL Security Provider (Export Version)") return Export;
    if (FileDescription == "TLS / SSL Security Provider (US/Canada Only, Not for Export)" ||
        FileDescription == "TLS / SSL Security Provider")
      return "128-bit";
  }
  return IENotAvailable;
}
