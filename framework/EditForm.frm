EditForm: TEditForm {
  Caption = "Probewise XP"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 360
  ClientHeight = 132
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  Label1: TLabel { Left = 12 Top = 12 Caption = "Label1" }
  Edit1: TEdit { Left = 12 Top = 30 Width = 336 Height = 21 }
  Label2: TLabel { Left = 12 Top = 66 Caption = "Days to keep in folder:" }
  SpinEdit1: TSpinEdit { Left = 140 Top = 62 Width = 60 Height = 21 MinValue = 1 MaxValue = 500 Value = 30 }
  BitBtn2: TBitBtn {
    Left = 180
    Top = 98
    Width = 80
    Height = 25
    Caption = "&Ok"
    Default = True
    ModalResult = mrOk
    OnClick = BitBtn2Click
  }
  BitBtn1: TBitBtn {
    Left = 268
    Top = 98
    Width = 80
    Height = 25
    Caption = "&Cancel"
    Cancel = True
    ModalResult = mrCancel
  }
}
