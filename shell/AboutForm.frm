AboutForm: TAboutForm {
  Caption = "About this Product"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 340
  ClientHeight = 250
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  ProductName: TLabel {
    Left = 16
    Top = 14
    Caption = "ProductName"
    Font.Name = "Tahoma"
    Font.Height = -19
    Font.Style = [fsBold]
  }
  Version: TLabel { Left = 16 Top = 44 Caption = "Version" }
  Copyright: TLabel {
    Left = 16
    Top = 66
    Width = 308
    Height = 42
    AutoSize = False
    WordWrap = True
    Caption = "Copyright"
  }
  ContactPanel: TPanel {
    Left = 16
    Top = 114
    Width = 308
    Height = 88
    BevelOuter = bvLowered
    Label1: TLabel { Left = 10 Top = 8 Caption = "Brel Software" Font.Name = "Tahoma" Font.Height = -11 Font.Style = [fsBold] }
    Label2: TLabel { Left = 10 Top = 26 Caption = "P.O. Box 0000, Example City" }
    Label3: TLabel { Left = 10 Top = 44 Caption = "Web: http://www.example.com/probewise/" }
    Label4: TLabel { Left = 10 Top = 62 Caption = "Mail: probewise@example.com" }
  }
  BitBtn1: TBitBtn {
    Left = 130
    Top = 214
    Width = 80
    Height = 25
    Caption = "&Ok"
    Default = True
    Cancel = True
    OnClick = BitBtn1Click
  }
}
