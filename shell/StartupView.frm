// The startup panel and its tabs; the view's list goes below them.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    StartupPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel21: TPanel { Align = alClient BevelOuter = bvNone }
      tcStartup: TTabControl {
        Align = alTop
        Height = 24
        Tabs = ["Startup (User)", "Startup (Common)", "HKLM \\ Run", "HKCU \\ Run", "Run Once", "WIN.INI"]
        TabIndex = 0
        OnChange = tcStartupChange
      }
    }
  }
}
