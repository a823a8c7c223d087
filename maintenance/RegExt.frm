// The file associations viewer: the extensions on the left, the chosen
// one's file type, its verbs and the chosen verb's command on the right.
RegForm: TRegForm {
  Caption = "System Registry File Extensions"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 560
  ClientHeight = 400
  Font.Name = "Tahoma"
  Font.Height = -11
  OnCreate = FormCreate
  OnShow = FormShow
  Label1: TLabel { Left = 10 Top = 8 Caption = "Extensions" }
  lstExtensions: TListBox {
    Left = 10
    Top = 24
    Width = 130
    Height = 330
    Sorted = True
    OnClick = lstExtensionsClick
    OnMouseDown = lstExtensionsMouseDown
  }
  Label2: TLabel { Left = 154 Top = 8 Caption = "Extension Name" }
  edtExtName: TEdit { Left = 154 Top = 24 Width = 396 Height = 21 ReadOnly = True }
  Label3: TLabel { Left = 154 Top = 52 Caption = " Windows Desktop Name:" }
  edtExplorerName: TEdit { Left = 154 Top = 68 Width = 396 Height = 21 ReadOnly = True }
  Label4: TLabel { Left = 154 Top = 98 Caption = "Defined Actions" }
  lstAppActions: TListBox {
    Left = 154
    Top = 114
    Width = 192
    Height = 90
    OnClick = lstAppActionsClick
    OnMouseDown = lstAppActionsMouseDown
  }
  Label5: TLabel { Left = 358 Top = 98 Caption = "Direct assigned actions" }
  lstDirActions: TListBox {
    Left = 358
    Top = 114
    Width = 192
    Height = 90
    OnClick = lstAppActionsClick
    OnMouseDown = lstDirActionsMouseDown
  }
  Label6: TLabel { Left = 154 Top = 214 Caption = "Command Line:" }
  edtCmdLine: TEdit { Left = 154 Top = 230 Width = 396 Height = 21 ReadOnly = True }
  Label7: TLabel { Left = 154 Top = 258 Caption = "DDE Command" }
  edtDDECommand: TEdit { Left = 154 Top = 274 Width = 396 Height = 21 ReadOnly = True }
  Label8: TLabel { Left = 154 Top = 302 Caption = "DDE Application" }
  edtDDEApp: TEdit { Left = 154 Top = 318 Width = 192 Height = 21 ReadOnly = True }
  Label9: TLabel { Left = 358 Top = 302 Caption = "DDE Topic" }
  edtDDETopic: TEdit { Left = 358 Top = 318 Width = 192 Height = 21 ReadOnly = True }
  BitBtn2: TBitBtn {
    Left = 384
    Top = 366
    Width = 80
    Height = 25
    Caption = "&Refresh"
    OnClick = BitBtn2Click
  }
  BitBtn1: TBitBtn {
    Left = 470
    Top = 366
    Width = 80
    Height = 25
    Caption = "&Done"
    Default = True
    Cancel = True
    OnClick = BitBtn1Click
  }
}
