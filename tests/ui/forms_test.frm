// Nested aligned panels, a button bound by name, a menu with a shortcut.
LayoutForm: TLayoutForm {
  Caption = "Layout"
  BorderStyle = bsSizeable
  ClientWidth = 400
  ClientHeight = 300
  Font.Name = "Tahoma"
  Font.Height = -11
  Menu = MainMenu1
  OnCreate = FormCreate
  Top: TPanel {
    Align = alTop
    Height = 40
    BevelOuter = bvNone
    Go: TButton {
      Left = 8
      Top = 8
      Caption = "&Go"
      OnClick = GoClick
    }
  }
  Bottom: TPanel { Align = alBottom Height = 30 BevelOuter = bvNone }
  Left: TPanel { Align = alLeft Width = 100 BevelOuter = bvNone }
  Client: TPanel {
    Align = alClient
    BevelOuter = bvRaised
    BevelWidth = 2
    BorderWidth = 3
    Inner: TPanel { Align = alClient BevelOuter = bvNone }
    InnerTop: TPanel { Align = alTop Height = 20 BevelOuter = bvNone }
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem {
      Caption = "&File"
      Close1: TMenuItem { Caption = "&Close" ShortCut = "Ctrl+Q" OnClick = CloseClick }
    }
  }
}
