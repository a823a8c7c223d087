// The network panel and its controls; the view's list boxes go into Panel14
// and Panel13.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    NetworkPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel6: TPanel { Align = alTop Height = 100 BevelOuter = bvNone }
      Panel14: TPanel {
        Align = alLeft
        Width = 220
        BevelOuter = bvNone
        tlIPFormat: TPanel { Align = alTop Height = 18 BevelOuter = bvNone Alignment = taLeftJustify Caption = " IP Format" }
      }
      Panel13: TPanel {
        Align = alClient
        BevelOuter = bvNone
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
