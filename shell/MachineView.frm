// The machine panel and its controls, in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    WkStnPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      tlWksta: TLabel { Left = 12 Top = 15 Caption = "Machine name" }
      eWksta: TEdit { Left = 130 Top = 12 Width = 310 Height = 21 ReadOnly = True }
      tlUser: TLabel { Left = 12 Top = 41 Caption = "User name" }
      eUser: TEdit { Left = 130 Top = 38 Width = 310 Height = 21 ReadOnly = True }
      gbBIOS: TGroupBox {
        Left = 6
        Top = 68
        Width = 442
        Height = 126
        Caption = " BIOS "
        tlBIOSName: TLabel { Left = 6 Top = 21 Caption = "Name" }
        eBIOSName: TEdit { Left = 124 Top = 18 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSCopy: TLabel { Left = 6 Top = 47 Caption = "Copyright" }
        eBIOSCopy: TEdit { Left = 124 Top = 44 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSDate: TLabel { Left = 6 Top = 73 Caption = "Date" }
        eBIOSDate: TEdit { Left = 124 Top = 70 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSExt: TLabel { Left = 6 Top = 99 Caption = "Extended info" }
        eBIOSExt: TEdit { Left = 124 Top = 96 Width = 308 Height = 21 ReadOnly = True }
      }
      tlLastBoot: TLabel { Left = 12 Top = 207 Caption = "Last boot" }
      eLastBoot: TEdit { Left = 130 Top = 204 Width = 310 Height = 21 ReadOnly = True }
      tlSysTime: TLabel { Left = 12 Top = 233 Caption = "System Up time" }
      eSysTime: TEdit { Left = 130 Top = 230 Width = 310 Height = 21 ReadOnly = True }
    }
  }
}
