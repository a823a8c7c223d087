// The display panel and its controls; the capability buttons are told apart
// by their tags.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    DisplayPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      tlDisplay: TLabel { Left = 12 Top = 12 Caption = "Adapters" }
      cbDisplay: TComboBox { Left = 110 Top = 8 Width = 330 Style = csDropDownList }
      tlChip: TLabel { Left = 12 Top = 39 Caption = "Chip type" }
      eChip: TEdit { Left = 110 Top = 36 Width = 330 Height = 21 ReadOnly = True }
      tlDAC: TLabel { Left = 12 Top = 65 Caption = "DAC type" }
      eDAC: TEdit { Left = 110 Top = 62 Width = 330 Height = 21 ReadOnly = True }
      tlMem: TLabel { Left = 12 Top = 91 Caption = "Memory" }
      eMem: TEdit { Left = 110 Top = 88 Width = 330 Height = 21 ReadOnly = True }
      tlBIOS: TLabel { Left = 12 Top = 117 Caption = "BIOS" }
      eBIOS: TEdit { Left = 110 Top = 114 Width = 330 Height = 21 ReadOnly = True }
      lTech: TLabel { Left = 12 Top = 146 }
      lMetrics: TLabel { Left = 12 Top = 164 }
      lPixW: TLabel { Left = 12 Top = 182 }
      lPixH: TLabel { Left = 12 Top = 200 }
      lPixD: TLabel { Left = 12 Top = 218 }
      lFontRes: TLabel { Left = 12 Top = 236 }
      bCurve: TButton { Left = 300 Top = 144 Width = 140 Height = 23 Caption = "Curve..." Tag = 0 OnClick = cmCaps }
      bLine: TButton { Left = 300 Top = 170 Width = 140 Height = 23 Caption = "Line..." Tag = 1 OnClick = cmCaps }
      bPoly: TButton { Left = 300 Top = 196 Width = 140 Height = 23 Caption = "Polygon..." Tag = 2 OnClick = cmCaps }
      bRaster: TButton { Left = 300 Top = 222 Width = 140 Height = 23 Caption = "Raster..." Tag = 3 OnClick = cmCaps }
      bText: TButton { Left = 300 Top = 248 Width = 140 Height = 23 Caption = "Text..." Tag = 4 OnClick = cmCaps }
      bModes: TButton { Left = 12 Top = 262 Width = 180 Height = 25 Caption = "Supported Video Modes..." OnClick = cmModes }
    }
  }
}
