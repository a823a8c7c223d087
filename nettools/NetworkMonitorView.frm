// The network monitor's panel, NetMonPanel, and its tabs: the parameters,
// connections and addresses (whose lists the view makes), and the lists and
// memos of the other tables and statistics, with the refresh button above
// them.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetMonPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      pcNetMon: TPageControl {
        Align = alClient
        TabSheet21: TTabSheet { Caption = "Net Params" }
        TabSheet10: TTabSheet { Caption = "TCP Conn." }
        TabSheet11: TTabSheet { Caption = "UDP Conn." }
        TabSheet12: TTabSheet { Caption = "IP Address Tbl" }
        NetMonAdaptersSheet: TTabSheet {
          Caption = "Adapters"
          AdaptLV: TSortListView {
            Align = alClient
            ViewStyle = vsReport
            ReadOnly = True
            RowSelect = True
            Columns {
              item { Caption = "Description" Width = 160 }
              item { Caption = "Index" Width = 70 }
              item { Caption = "Type" Width = 70 }
              item { Caption = "MAC Address" Width = 120 }
              item { Caption = "DHCP" Width = 40 }
              item { Caption = "IP Address" Width = 100 }
              item { Caption = "Gateway" Width = 100 }
              item { Caption = "DHCP Server" Width = 100 }
            }
          }
        }
        NetMonInterfacesSheet: TTabSheet {
          Caption = "Interfaces"
          IfLV: TSortListView {
            Align = alClient
            ViewStyle = vsReport
            ReadOnly = True
            RowSelect = True
            Columns {
              item { Caption = "Adapter Idx" Width = 80 }
              item { Caption = "Type" Width = 40 }
              item { Caption = "MAC Address" Width = 120 }
              item { Caption = "MTU(Bytes)" Width = 70 }
              item { Caption = "Speed(bps)" Width = 90 }
              item { Caption = "Status" Width = 50 }
              item { Caption = "Description" Width = 200 }
            }
          }
        }
        NetMonArpSheet: TTabSheet {
          Caption = "ARP Cache"
          ArpLV: TSortListView {
            Align = alClient
            ViewStyle = vsReport
            ReadOnly = True
            RowSelect = True
            Columns {
              item { Caption = "Adapter Idx" Width = 80 }
              item { Caption = "MAC Address" Width = 120 }
              item { Caption = "IP Address" Width = 110 }
              item { Caption = "Type" Width = 80 }
            }
          }
        }
        NetMonRoutingSheet: TTabSheet {
          Caption = "Routing"
          IPRoutingLV: TSortListView {
            Align = alClient
            ViewStyle = vsReport
            ReadOnly = True
            RowSelect = True
            Columns {
              item { Caption = "Destination" Width = 100 }
              item { Caption = "Mask" Width = 100 }
              item { Caption = "Next Hop" Width = 100 }
              item { Caption = "Interface" Width = 70 }
              item { Caption = "Type" Width = 60 }
              item { Caption = "Next Hop AS" Width = 80 }
              item { Caption = "Protocol" Width = 70 }
              item { Caption = "Metric" Width = 50 }
            }
          }
        }
        NetMonStatsSheet: TTabSheet {
          Caption = "Statistics"
          NetMonStatsLeft: TPanel {
            Align = alLeft
            Width = 330
            BevelOuter = bvNone
            TCPStatMemo: TMemo {
              Align = alClient
              ReadOnly = True
              ScrollBars = ssBoth
              WordWrap = False
              Font.Name = "Courier"
            }
            UDPStatsMemo: TMemo {
              Align = alBottom
              Height = 100
              ReadOnly = True
              ScrollBars = ssBoth
              WordWrap = False
              Font.Name = "Courier"
            }
          }
          IPStatsMemo: TMemo {
            Align = alClient
            ReadOnly = True
            ScrollBars = ssBoth
            WordWrap = False
            Font.Name = "Courier"
          }
        }
        NetMonIcmpSheet: TTabSheet {
          Caption = "ICMP"
          ICMPInMemo: TMemo {
            Align = alLeft
            Width = 330
            ReadOnly = True
            ScrollBars = ssBoth
            WordWrap = False
            Font.Name = "Courier"
          }
          ICMPOutMemo: TMemo {
            Align = alClient
            ReadOnly = True
            ScrollBars = ssBoth
            WordWrap = False
            Font.Name = "Courier"
          }
        }
      }
      NetMonTopPanel: TPanel {
        Align = alTop
        Height = 34
        BevelOuter = bvNone
        RefreshNetMonBtn: TButton {
          Left = 6
          Top = 4
          Width = 110
          Height = 25
          Caption = "Refresh Now"
          OnClick = RefreshNetMonBtnClick
        }
      }
    }
  }
}
