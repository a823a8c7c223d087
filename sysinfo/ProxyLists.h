// The proxy and bypass texts of the Internet settings as lists.
#pragma once

#include <string>
#include <string_view>

class TStrings;

// Every blank replaced by a comma.
std::string BlanksToCommas(std::string_view Text);

// Proxies: the entries of the proxy text (host:port or protocol=host:port),
// split at blanks and commas. ProxyBypass: the entries of the bypass text,
// less every entry that names one of the proxies' addresses (host:port,
// compared without regard to case); the rest keep their order.
void SetProxyLists(std::string_view ProxyText, std::string_view BypassText, TStrings& Proxies,
                   TStrings& ProxyBypass);
