// The power panel and its controls; the view's gauge goes into Panel11.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    PowerPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel11: TPanel {
        Align = alTop
        Height = 40
        BevelOuter = bvNone
        BorderWidth = 8
        tlBatCharge: TLabel { Align = alLeft Layout = tlCenter Caption = " Battery charge " }
      }
      tlAC: TLabel { Left = 12 Top = 55 Caption = "AC Power status" }
      eAC: TEdit { Left = 160 Top = 52 Width = 280 Height = 21 ReadOnly = True }
      tlBat: TLabel { Left = 12 Top = 81 Caption = "Battery charge status" }
      eBat: TEdit { Left = 160 Top = 78 Width = 280 Height = 21 ReadOnly = True }
      tlBatFull: TLabel { Left = 12 Top = 107 Caption = "Full life time" }
      eBatFull: TEdit { Left = 160 Top = 104 Width = 280 Height = 21 ReadOnly = True }
      tlBatLife: TLabel { Left = 12 Top = 133 Caption = "Life time" }
      eBatLife: TEdit { Left = 160 Top = 130 Width = 280 Height = 21 ReadOnly = True }
    }
  }
}
