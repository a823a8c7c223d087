// The network monitor's routines, one per IP Helper query: each clears
// and fills the string list and the list view it is given (either may be
// nullptr). A table is sized by its size query; a failure of the call goes
// to the string list as the system's message text, an empty table as "no
// entries." (" ARP-cache empty." for the ARP cache).
#pragma once

#include <string>
#include <vector>

class TListView;
class TStrings;

void IfTableToList(TStrings* Lines, TListView* List);
void AdaptersToList(TStrings* Lines, TListView* List);
void ArpTableToList(TStrings* Lines, TListView* List);
// Also collects the connected peers in RemoteAddressList().
void TcpTableToList(TStrings* Lines, TListView* List);
void UdpTableToList(TStrings* Lines, TListView* List);
void IpAddrTableToList(TStrings* Lines, TListView* List);
void RouteTableToList(TStrings* Lines, TListView* List);

void NetParamsToStrings(TStrings& Lines);
void TcpStatsToStrings(TStrings& Lines);
void IpStatsToStrings(TStrings& Lines);
void UdpStatsToStrings(TStrings& Lines);
void IcmpStatsToStrings(TStrings& InLines, TStrings& OutLines);

// The distinct remote addresses of the last TCP table read.
const std::vector<std::string>& RemoteAddressList();
