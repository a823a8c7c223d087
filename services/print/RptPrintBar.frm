// The print object's progress window: caption, bar, and a Cancel button
// shown only when the print object asks for it.
PrintBarForm: TPrintBarForm {
  BorderStyle = bsNone
  BorderIcons = []
  ClientWidth = 287
  ClientHeight = 97
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Color = clMaroon
  Font.Name = "System"
  Font.Height = -13
  Font.Color = clYellow
  Panel1: TPanel {
    Align = alClient
    BevelInner = bvLowered
    BevelWidth = 3
    Color = clHighlight
    PrintCaption: TLabel {
      Left = 8
      Top = 10
      Width = 271
      Height = 18
      AutoSize = False
      Alignment = taCenter
      Transparent = True
      Caption = "Printing Report...Please Hold"
      Font.Name = "Arial"
      Font.Height = -13
      Font.Style = [fsBold]
      Font.Color = clHighlightText
    }
    Panel2: TPanel {
      Left = 16
      Top = 34
      Width = 255
      Height = 22
      BevelOuter = bvLowered
      Color = clWhite
      PrintBar: TProgressBar {
        Align = alClient
        Min = 0
        Max = 100
        Position = 50
      }
    }
    CancelBtn: TButton {
      Left = 106
      Top = 64
      Width = 75
      Height = 24
      Caption = "Cancel"
      Visible = False
      OnClick = CancelBtnClick
    }
  }
}
