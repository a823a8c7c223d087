TweakForm: TTweakForm {
  Caption = "Tweak Editor"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 380
  ClientHeight = 150
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  Label1: TLabel { Left = 12 Top = 12 Caption = "Existing value for: " }
  Label2: TLabel { Left = 110 Top = 12 Font.Style = [fsBold] }
  Label3: TLabel { Left = 12 Top = 32 Width = 356 }
  BoolPanel: TPanel {
    Left = 8
    Top = 54
    Width = 364
    Height = 40
    BevelOuter = bvNone
    Label4: TLabel { Left = 4 Top = 12 Caption = "New Value:" }
    RadioButton1: TRadioButton { Left = 80 Top = 10 Width = 70 Height = 17 Caption = "True" Checked = True }
    RadioButton2: TRadioButton { Left = 160 Top = 10 Width = 70 Height = 17 Caption = "False" }
  }
  IntPanel: TPanel {
    Left = 8
    Top = 54
    Width = 364
    Height = 40
    BevelOuter = bvNone
    Label5: TLabel { Left = 4 Top = 12 Caption = "New Value:" }
    SpinEdit1: TSpinEdit { Left = 80 Top = 8 Width = 120 Height = 22 }
  }
  FilePanel: TPanel {
    Left = 8
    Top = 54
    Width = 364
    Height = 40
    BevelOuter = bvNone
    Label6: TLabel { Left = 4 Top = 12 Caption = "New File:" }
    Edit1: TEdit { Left = 80 Top = 8 Width = 250 Height = 21 }
    SpeedButton1: TSpeedButton { Left = 334 Top = 7 Width = 24 Height = 23 Caption = "..." OnClick = SpeedButton1Click }
  }
  BitBtn1: TBitBtn { Left = 200 Top = 114 Width = 80 Height = 25 Caption = "&Save" Default = True OnClick = BitBtn1Click }
  BitBtn2: TBitBtn { Left = 288 Top = 114 Width = 80 Height = 25 Caption = "&Cancel" Cancel = True OnClick = BitBtn2Click }
  OpenDialog1: TOpenDialog { }
}
