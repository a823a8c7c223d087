// The catalogue's page buttons on the graphics panel's top bar.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    GraphicPanel: TPanel {
      Panel22: TPanel {
        BitBtn17: TBitBtn { Left = 4 Top = 3 Width = 95 Height = 24 Caption = "Show Page" OnClick = BitBtn17Click }
        BitBtn18: TBitBtn { Left = 103 Top = 3 Width = 95 Height = 24 Caption = "Parse HTML" OnClick = BitBtn18Click }
        BitBtn20: TBitBtn { Left = 202 Top = 3 Width = 95 Height = 24 Caption = "View Source" OnClick = BitBtn20Click }
      }
    }
  }
}
