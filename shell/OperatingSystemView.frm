// The operating system panel and its controls, in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    OSPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel15: TPanel { Align = alBottom Height = 150 BevelOuter = bvNone }
      lVersion: TLabel { Left = 12 Top = 8 Font.Name = "Tahoma" Font.Height = -13 Font.Style = [fsBold] }
      lCSD: TLabel { Left = 12 Top = 30 }
      lVerNo: TLabel { Left = 12 Top = 48 }
      tlRegUser: TLabel { Left = 12 Top = 73 Caption = "Registered user" }
      eRegUser: TEdit { Left = 150 Top = 70 Width = 290 Height = 21 ReadOnly = True }
      tlRegOrg: TLabel { Left = 12 Top = 99 Caption = "Registered organization" }
      eRegOrg: TEdit { Left = 150 Top = 96 Width = 290 Height = 21 ReadOnly = True }
      lDVD: TLabel { Left = 12 Top = 126 }
      bEnvironment: TButton { Left = 12 Top = 148 Width = 130 Height = 25 Caption = "Environment..." OnClick = cmEnvironment }
      bNTSpec: TButton { Left = 150 Top = 148 Width = 130 Height = 25 Caption = "Installed Suites..." OnClick = cmNTSpec }
    }
  }
}
