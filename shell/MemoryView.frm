// The memory panel and its controls; the view's gauge goes into Panel87.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    MemoryPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel87: TPanel {
        Align = alTop
        Height = 40
        BevelOuter = bvNone
        BorderWidth = 8
        tlMemUtil: TLabel { Align = alLeft Layout = tlCenter Caption = " Memory utilization " }
      }
      tlPT: TLabel { Left = 12 Top = 55 Caption = "Physical Total" }
      ePT: TEdit { Left = 170 Top = 52 Width = 180 Height = 21 ReadOnly = True }
      tlPF: TLabel { Left = 12 Top = 81 Caption = "Physical Free" }
      ePF: TEdit { Left = 170 Top = 78 Width = 180 Height = 21 ReadOnly = True }
      tlFT: TLabel { Left = 12 Top = 107 Caption = "Page File Total" }
      eFT: TEdit { Left = 170 Top = 104 Width = 180 Height = 21 ReadOnly = True }
      tlFF: TLabel { Left = 12 Top = 133 Caption = "Page File Free" }
      eFF: TEdit { Left = 170 Top = 130 Width = 180 Height = 21 ReadOnly = True }
      tlVT: TLabel { Left = 12 Top = 159 Caption = "Virtual Total" }
      eVT: TEdit { Left = 170 Top = 156 Width = 180 Height = 21 ReadOnly = True }
      tlVF: TLabel { Left = 12 Top = 185 Caption = "Virtual Free" }
      eVF: TEdit { Left = 170 Top = 182 Width = 180 Height = 21 ReadOnly = True }
      tlAG: TLabel { Left = 12 Top = 211 Caption = "Allocation granularity" }
      eAG: TEdit { Left = 170 Top = 208 Width = 180 Height = 21 ReadOnly = True }
      tlAppAddr: TLabel { Left = 12 Top = 237 Caption = "Application address range" }
      eAppAddr: TEdit { Left = 170 Top = 234 Width = 250 Height = 21 ReadOnly = True }
      tlPS: TLabel { Left = 12 Top = 263 Caption = "Page size" }
      ePS: TEdit { Left = 170 Top = 260 Width = 180 Height = 21 ReadOnly = True }
    }
  }
}
