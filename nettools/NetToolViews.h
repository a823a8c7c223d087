// The views of the network and web tools: network ports, the network
// monitor, the web view, ping and trace, the port scanner, network
// resources, the offline web page catalogue and the cookie manager
// (CookieManagerView).
#pragma once

class TViewRegistry;

void RegisterNetToolViews(TViewRegistry& Registry);
