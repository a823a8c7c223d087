// The startup panel's tabs; the view's list goes below them. Components the
// main form has already are found by name (only the properties written here are
// applied to them); the others are made here, owned by the main form.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    StartupPanel: TPanel {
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
