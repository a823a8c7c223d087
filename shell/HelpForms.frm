// The help chooser: the program's own help, or the keywords searched on the web.
HelpForm: THelpForm {
  Caption = "Probewise XP Help Director"
  BorderStyle = bsDialog
  BorderIcons = []
  Position = poScreenCenter
  ClientWidth = 330
  ClientHeight = 178
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  SpeedButton2: TSpeedButton {
    Left = 12
    Top = 10
    Width = 306
    Height = 26
    Caption = "Get help from the Probewise XP help system"
    Flat = True
    OnClick = SpeedButton2Click
  }
  Label1: TLabel { Left = 12 Top = 48 Caption = "Keywords:" }
  Edit1: TEdit { Left = 70 Top = 44 Width = 248 Height = 21 }
  SpeedButton3: TSpeedButton {
    Left = 12
    Top = 74
    Width = 306
    Height = 26
    Caption = "Search for keywords on the web"
    Flat = True
    OnClick = SpeedButton3Click
  }
  SpeedButton4: TSpeedButton {
    Left = 12
    Top = 104
    Width = 306
    Height = 26
    Caption = "Search for keywords on Microsoft sites"
    Flat = True
    OnClick = SpeedButton4Click
  }
  SpeedButton1: TSpeedButton {
    Left = 12
    Top = 142
    Width = 306
    Height = 26
    Caption = "Exit"
    Flat = True
    OnClick = SpeedButton1Click
  }
}
