// The port scanner's controls on PortScanPanel: the host by name or by
// address, the port range, whether closed ports are logged, and Scan.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetToolPanel: TPanel {
      PortScanPanel: TPanel {
        Align = alTop
        Height = 36
        BevelOuter = bvNone
        Visible = False
        PortScanHostLabel: TLabel { Left = 6 Top = 11 Caption = "Host:" }
        Edit1: TEdit { Left = 36 Top = 8 Width = 130 Height = 21 }
        PortScanIPLabel: TLabel { Left = 174 Top = 11 Caption = "IP:" }
        IPv4Edit1: TIPv4Edit { Left = 192 Top = 8 Width = 110 Height = 21 AutoSize = False Alignment = taCenter }
        PortScanFromLabel: TLabel { Left = 310 Top = 11 Caption = "From:" }
        FromPortSE: TSpinEdit { Left = 342 Top = 8 Width = 60 Height = 21 MinValue = 1 MaxValue = 65535 Value = 1 }
        PortScanToLabel: TLabel { Left = 408 Top = 11 Caption = "To:" }
        ToPortSE: TSpinEdit { Left = 428 Top = 8 Width = 60 Height = 21 MinValue = 1 MaxValue = 65535 Value = 1024 }
        ShowBadPortsCB: TCheckBox { Left = 496 Top = 10 Width = 110 Height = 17 Caption = "Show Bad Ports" }
        ScanBtn: TButton { Left = 610 Top = 6 Width = 75 Height = 25 Caption = "Scan" OnClick = ScanBtnClick }
      }
    }
  }
}
