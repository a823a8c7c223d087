// The ping and trace tool's host fields and buttons, on the main form's
// PingPanel (NetToolPanel holds the output box below them).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetToolPanel: TPanel {
      PingPanel: TPanel {
        Height = 62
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
