// The hex views' panel, HexEditPanel, with the bars of the hex editor
// (Panel45) and of the disk sector viewer (Panel46).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    HexEditPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel45: TPanel {
        Align = alTop
        Height = 30
        BevelOuter = bvNone
        BitBtn9: TBitBtn { Left = 4 Top = 3 Width = 100 Height = 24 Caption = "&Open file" OnClick = BitBtn9Click }
        BitBtn12: TBitBtn {
          Left = 108
          Top = 3
          Width = 100
          Height = 24
          Caption = "&Save file"
          Enabled = False
          OnClick = BitBtn12Click
        }
        Label101: TLabel { Left = 222 Top = 8 Caption = "Font:" }
        sdfsdf: TSpinEdit { Left = 254 Top = 4 Width = 50 Height = 22 Value = 12 OnChange = sdfsdfChange }
      }
      Panel46: TPanel {
        Align = alTop
        Height = 30
        BevelOuter = bvNone
        Label105: TLabel { Left = 6 Top = 8 Caption = "Disk:" }
        ComboBox2: TComboBox { Left = 38 Top = 4 Width = 250 OnChange = ComboBox2Change }
        Label106: TLabel { Left = 300 Top = 8 Caption = "Sector:" }
        DiskSectorSE: TSpinEdit { Left = 344 Top = 4 Width = 100 Height = 22 Value = 0 OnChange = DiskSectorSEChange }
      }
    }
  }
}
