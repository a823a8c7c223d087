// The graphics tools' panel, shared by the icon extractor, the graphics
// viewer, the screen capture, the resource explorer and the offline web
// page catalog. Its owner (GraphicPanel.h) loads it for the first of them
// to ask and shows the bars and sides each view lays out.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    GraphicPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      GraphicPanelLeft1: TPanel {
        Align = alLeft
        Width = 180
        BevelOuter = bvNone
        GraphicLowerPanel: TPanel { Align = alBottom Height = 120 BevelOuter = bvNone Visible = False }
        Panel37: TPanel { Align = alClient BevelOuter = bvNone }
      }
      GraphicPanelLeft2: TPanel {
        Align = alLeft
        Width = 180
        BevelOuter = bvNone
        Visible = False
      }
      Panel22: TPanel { Align = alTop Height = 30 BevelOuter = bvNone Visible = False }
      GraphicLowerBtnPanel: TPanel {
        Align = alBottom
        Height = 32
        BevelOuter = bvNone
        Visible = False
        IconsInFileBtn: TButton { Left = 8 Top = 4 Width = 130 Height = 25 }
        IconsInFolderBtn: TButton { Left = 146 Top = 4 Width = 130 Height = 25 Caption = "Show Icons in Folder" }
      }
      Panel29: TPanel { Align = alTop Height = 150 BevelOuter = bvNone }
      Panel24: TPanel {
        Align = alClient
        BevelOuter = bvNone
        Panel34: TPanel { Align = alClient BevelOuter = bvNone }
      }
      Panel95: TPanel { Align = alClient BevelOuter = bvNone Visible = False }
    }
  }
}
