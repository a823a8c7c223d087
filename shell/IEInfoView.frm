// The Internet Explorer panel: the summary on top, the cookies, the history
// and the typed addresses side by side below (the view makes their boxes).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    IEPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      IETopPanel: TPanel { Align = alTop Height = 120 BevelOuter = bvNone }
      Panel19: TPanel { Align = alLeft Width = 150 BevelOuter = bvNone }
      Panel25: TPanel { Align = alLeft Width = 150 BevelOuter = bvNone }
      Panel26: TPanel { Align = alClient BevelOuter = bvNone }
    }
  }
}
