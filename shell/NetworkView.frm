// The network panel's controls; the view's list boxes go into Panel14 and
// Panel13. Components the main form has are found by name, the others made
// here.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetworkPanel: TPanel {
      Panel14: TPanel {
        tlIPFormat: TPanel { Align = alTop Height = 18 BevelOuter = bvNone Alignment = taLeftJustify Caption = " IP Format" }
      }
      Panel13: TPanel {
        tlMACFormat: TPanel { Align = alTop Height = 18 BevelOuter = bvNone Alignment = taLeftJustify Caption = " MAC Format" }
      }
      WinSockPanel: TPanel {
        Align = alBottom
        Height = 106
        BevelOuter = bvNone
        gbWinSock: TGroupBox {
          Left = 4
          Top = 2
          Width = 300
          Height = 100
          Caption = " Windows Sockets "
          tlWSDesc: TLabel { Left = 8 Top = 23 Caption = "Description" }
          eWSDesc: TEdit { Left = 80 Top = 20 Width = 210 Height = 21 ReadOnly = True }
          tlWSVer: TLabel { Left = 8 Top = 49 Caption = "Version" }
          eWSVer: TEdit { Left = 80 Top = 46 Width = 210 Height = 21 ReadOnly = True }
          tlWSStat: TLabel { Left = 8 Top = 75 Caption = "Status" }
          eWSStat: TEdit { Left = 80 Top = 72 Width = 210 Height = 21 ReadOnly = True }
        }
        bProto: TButton { Left = 314 Top = 10 Width = 120 Height = 25 Caption = "Protocols..." OnClick = cmProto }
        bServ: TButton { Left = 314 Top = 40 Width = 120 Height = 25 Caption = "Services..." OnClick = cmServ }
        bCli: TButton { Left = 314 Top = 70 Width = 120 Height = 25 Caption = "Clients..." OnClick = cmCli }
      }
    }
  }
}
