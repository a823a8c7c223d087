// The options dialog: report, language and window settings on the first
// page, the main monitor's gauges on the second.
ConfigForm: TConfigForm {
  Caption = "Setup"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 424
  ClientHeight = 344
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  Panel1: TPanel {
    Align = alBottom
    Height = 40
    BevelOuter = bvNone
    BitBtn1: TBitBtn {
      Left = 246
      Top = 8
      Width = 80
      Height = 25
      Caption = "&Save"
      Default = True
      OnClick = BitBtn1Click
    }
    BitBtn2: TBitBtn {
      Left = 334
      Top = 8
      Width = 80
      Height = 25
      Caption = "&Cancel"
      Cancel = True
      OnClick = BitBtn2Click
    }
  }
  PageControl1: TPageControl {
    Align = alClient
    TabSheet1: TTabSheet {
      Caption = "&General"
      Label1: TLabel { Left = 12 Top = 12 Caption = "Identifier Text for Reports:" }
      Edit1: TEdit { Left = 12 Top = 28 Width = 392 Height = 21 }
      Label2: TLabel { Left = 12 Top = 56 Caption = "Default report file:" }
      Edit2: TEdit { Left = 12 Top = 72 Width = 392 Height = 21 }
      CheckBox1: TCheckBox {
        Left = 12
        Top = 102
        Width = 300
        Height = 17
        Caption = "Use the following language translation file"
      }
      Label3: TLabel { Left = 12 Top = 126 Caption = "Language file:" }
      Edit3: TEdit { Left = 12 Top = 142 Width = 360 Height = 21 }
      SpeedButton1: TSpeedButton {
        Left = 376
        Top = 141
        Width = 28
        Height = 23
        Caption = "..."
        Flat = True
        OnClick = SpeedButton1Click
      }
      GroupBox1: TGroupBox {
        Left = 12
        Top = 174
        Width = 392
        Height = 72
        Caption = " Window "
        Label4: TLabel { Left = 12 Top = 22 Caption = "Left:" }
        SpinEdit2: TSpinEdit { Left = 60 Top = 18 Width = 70 Height = 21 }
        Label5: TLabel { Left = 168 Top = 22 Caption = "Top:" }
        SpinEdit1: TSpinEdit { Left = 216 Top = 18 Width = 70 Height = 21 }
        Label6: TLabel { Left = 12 Top = 46 Caption = "Width:" }
        SpinEdit4: TSpinEdit { Left = 60 Top = 42 Width = 70 Height = 21 }
        Label7: TLabel { Left = 168 Top = 46 Caption = "Height:" }
        SpinEdit3: TSpinEdit { Left = 216 Top = 42 Width = 70 Height = 21 }
      }
    }
    TabSheet2: TTabSheet {
      Caption = "Main Monitors"
      CheckBox2: TCheckBox { Left = 12 Top = 10 Width = 200 Height = 17 Caption = "Show Main Monitors" }
      Label8: TLabel { Left = 12 Top = 40 Caption = "Memory Load Threshold" }
      SpinEdit5: TSpinEdit { Left = 160 Top = 36 Width = 56 Height = 21 MinValue = 0 MaxValue = 100 Value = 95 }
      Label9: TLabel { Left = 12 Top = 68 Caption = "CPU Load Threshold" }
      SpinEdit6: TSpinEdit { Left = 160 Top = 64 Width = 56 Height = 21 MinValue = 0 MaxValue = 100 Value = 95 }
      CheckBox3: TCheckBox { Left = 12 Top = 100 Width = 120 Height = 17 Caption = "Show Monitor 3" }
      Label10: TLabel { Left = 160 Top = 101 Caption = "Threshold:" }
      SpinEdit7: TSpinEdit { Left = 218 Top = 97 Width = 56 Height = 21 MinValue = 0 MaxValue = 100 Value = 95 }
      Label11: TLabel { Left = 292 Top = 101 Caption = "Drive:" }
      Edit4: TEdit { Left = 328 Top = 97 Width = 28 Height = 21 }
      CheckBox4: TCheckBox { Left = 12 Top = 130 Width = 120 Height = 17 Caption = "Show Monitor 4" }
      Label12: TLabel { Left = 160 Top = 131 Caption = "Threshold:" }
      SpinEdit8: TSpinEdit { Left = 218 Top = 127 Width = 56 Height = 21 MinValue = 0 MaxValue = 100 Value = 95 }
      Label13: TLabel { Left = 292 Top = 131 Caption = "Drive:" }
      Edit5: TEdit { Left = 328 Top = 127 Width = 28 Height = 21 }
      RadioGroup1: TRadioGroup {
        Left = 12
        Top = 160
        Width = 190
        Height = 64
        Caption = " Monitor 4 "
        Items = ["Storage Drive", "Physical Memory"]
      }
      RadioGroup2: TRadioGroup {
        Left = 214
        Top = 160
        Width = 190
        Height = 100
        Caption = "Format"
        Items = ["Horizontal Bar", "Vertical Bar", "Pie Chart", "Needle Graph"]
      }
    }
  }
  OpenDialog1: TOpenDialog {
    Filter = "Language files (*.ini)|*.ini|All files (*.*)|*.*"
  }
}
