// The views of the network and web tools: network ports, the network
// monitor, the web view, ping and trace, the port scanner, network
// resources, the offline web page catalogue and the cookie manager
// (CookieManagerView). Tools still to come have their views' controls
// only, and navigation says they are not available.
#pragma once

class TViewRegistry;

void RegisterNetToolViews(TViewRegistry& Registry);
