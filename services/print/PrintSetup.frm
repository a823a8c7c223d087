// The one dialog every printout goes through: orientation, paper, margins
// and title, then Print or Preview.
PrintSetup: TPrintSetup {
  Caption = "Probewise XP Print Setup"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 470
  ClientHeight = 260
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  Panel1: TPanel {
    Align = alBottom
    Height = 30
    BevelOuter = bvNone
    Panel2: TPanel {
      Align = alRight
      Width = 199
      BevelOuter = bvNone
      BitBtn1: TBitBtn {
        Left = 2
        Top = 3
        Width = 63
        Height = 25
        Caption = "&Print"
        Default = True
        ModalResult = mrYes
        OnClick = BitBtn1Click
      }
      BitBtn3: TBitBtn {
        Left = 68
        Top = 3
        Width = 63
        Height = 25
        Caption = "P&review"
        OnClick = BitBtn3Click
      }
      BitBtn2: TBitBtn {
        Left = 134
        Top = 3
        Width = 63
        Height = 25
        Caption = "Cancel"
        Cancel = True
        ModalResult = mrCancel
      }
    }
  }
  Panel3: TPanel {
    Align = alClient
    BevelOuter = bvNone
    RadioGroup1: TRadioGroup {
      Left = 8
      Top = 6
      Width = 140
      Height = 70
      Caption = "Print Orientation"
      Items = ["Portrait", "Landscape"]
      ItemIndex = 0
    }
    RadioGroup2: TRadioGroup {
      Left = 8
      Top = 84
      Width = 140
      Height = 70
      Caption = "Paper Size"
      Items = ["Letter 8.5x11", "Legal 8.5x14"]
      ItemIndex = 0
    }
    GroupBox1: TGroupBox {
      Left = 160
      Top = 6
      Width = 300
      Height = 80
      Caption = "Margins"
      Label1: TLabel { Left = 10 Top = 22 Caption = "Left Margin:" }
      Edit1: TEdit { Left = 90 Top = 18 Width = 50 Height = 21 Text = "0.5" }
      Label2: TLabel { Left = 154 Top = 22 Caption = "Top Margin:" }
      Edit2: TEdit { Left = 240 Top = 18 Width = 50 Height = 21 Text = "0.5" }
      Label3: TLabel { Left = 10 Top = 50 Caption = "Bottom Margin:" }
      Edit3: TEdit { Left = 90 Top = 46 Width = 50 Height = 21 Text = "0.5" }
      Label4: TLabel { Left = 154 Top = 50 Caption = "Right Margin:" }
      Edit4: TEdit { Left = 240 Top = 46 Width = 50 Height = 21 Text = "0.5" }
    }
    Label5: TLabel { Left = 160 Top = 102 Caption = "Title:" }
    Edit5: TEdit { Left = 200 Top = 98 Width = 260 Height = 21 Text = "Probewise XP" }
    CheckBox1: TCheckBox {
      Left = 200
      Top = 128
      Width = 220
      Height = 17
      Caption = "Append Date and Time to Title"
      Checked = True
    }
  }
}
