// The media panel: the devices above, the drivers below (the view makes
// both lists).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    MediaPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel5: TPanel { Align = alTop Height = 150 BevelOuter = bvNone }
      Panel18: TPanel { Align = alClient BevelOuter = bvNone }
    }
  }
}
