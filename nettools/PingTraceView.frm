// The network tools' panel, NetToolPanel (its output box is made by the
// view shown), and the ping and trace tool's bar on it, PingPanel: the
// host fields and buttons. The port scanner adds its own bar.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetToolPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      PingPanel: TPanel {
        Align = alTop
        Height = 62
        BevelOuter = bvNone
        Visible = False
        PingNameLabel: TLabel { Left = 4 Top = 9 Caption = "Domain Name:" }
        NameED: TEdit { Left = 78 Top = 6 Width = 150 Height = 21 }
        PingIpLabel: TLabel { Left = 236 Top = 9 Caption = "IP Address:" }
        IpED: TIPv4Edit { Left = 300 Top = 6 Width = 120 Height = 21 AutoSize = False Alignment = taCenter }
        PingBtn: TButton { Left = 4 Top = 33 Width = 75 Height = 25 Caption = "Ping" OnClick = PingBtnClick }
        TraceBtn: TButton { Left = 84 Top = 33 Width = 75 Height = 25 Caption = "Trace" OnClick = TraceBtnClick }
        PingTimeoutLabel: TLabel { Left = 236 Top = 38 Caption = "timeout (ms):" }
        SpinEdit3: TSpinEdit { Left = 300 Top = 34 Width = 70 Height = 21 MaxValue = 600000 Increment = 100 Value = 1000 }
      }
    }
  }
}
