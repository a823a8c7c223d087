// The help, new-version and about items of the main menu and the version
// checker. Components the main form has are found by name, the others made
// here.
PRBWForm: TPRBWForm {
  MainMenu1: TMainMenu {
    Help1: TMenuItem {
      ProbewiseXPHelp1: TMenuItem { OnClick = ProbewiseXPHelp1Click }
      ProbewiseXPHelpTopics1: TMenuItem { OnClick = ProbewiseXPHelpTopics1Click }
      Checkfornewversion1: TMenuItem { Caption = "Check for new version" OnClick = Checkfornewversion1Click }
      About1: TMenuItem { OnClick = About1Click }
    }
  }

  VersionChecker1: TVersionChecker { }
}
