// The web panel's bar (source, link tree, back to the page) above the
// browser, the main toolbar's web buttons, the address box's keys and the
// File menu's local page.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    WebPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      WebBarPanel: TPanel {
        Align = alTop
        Height = 30
        BevelOuter = bvNone
        BitBtn21: TBitBtn { Left = 4 Top = 3 Width = 95 Height = 24 Caption = "View Source" OnClick = BitBtn21Click }
        BitBtn22: TBitBtn { Left = 103 Top = 3 Width = 95 Height = 24 Caption = "Parse HTML" OnClick = BitBtn22Click }
        SpeedButton12: TSpeedButton {
          Left = 202
          Top = 3
          Width = 95
          Height = 24
          Caption = "Page"
          Hint = "Back to the page"
          ShowHint = True
          OnClick = SpeedButton12Click
        }
      }
    }
  }
  EdgeDock1: TEdgeDock {
    Maintoolbar: TDockToolbar {
      Panel86: TPanel {
        FlatToolButton4: TFlatToolButton { OnClick = FlatToolButton4Click }
        FlatToolButton5: TFlatToolButton { OnClick = FlatToolButton5Click }
        FlatToolButton6: TFlatToolButton { OnClick = FlatToolButton6Click }
        FlatToolButton7: TFlatToolButton { OnClick = FlatToolButton7Click }
        FlatToolButton8: TFlatToolButton { OnClick = FlatToolButton8Click }
      }
      Panel89: TPanel {
        URLCb: TComboBox { OnKeyDown = URLCbKeyDown }
      }
    }
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem {
      Open1: TMenuItem { OnClick = Open1Click }
    }
  }
}
