// The shared progress window: Cancel and the activity gauge on top, the
// product name, the progress line in the middle, the title line below.
ProgressForm: TProgressForm {
  Caption = "Probewise XP"
  BorderStyle = bsSingle
  BorderIcons = []
  ClientWidth = 388
  ClientHeight = 133
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Font.Name = "MS Sans Serif"
  Font.Height = -11
  OnShow = FormShow
  OnHide = FormHide
  Panel1: TPanel {
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    Panel2: TPanel {
      Align = alTop
      Height = 29
      BevelOuter = bvNone
      BitBtn1: TBitBtn {
        Left = 4
        Top = 3
        Width = 80
        Height = 23
        Caption = "&Cancel"
        OnClick = BitBtn1Click
      }
      Progressbar1: TGauge {
        Left = 92
        Top = 6
        Width = 286
        Height = 17
        ForeColor = clBlue
        BackColor = clBtnFace
        ShowText = False
        Progress = 0
      }
    }
    ProductLabel: TLabel {
      Align = alTop
      AutoSize = False
      Height = 26
      Alignment = taCenter
      Layout = tlCenter
      Caption = "Probewise XP"
      Font.Height = -19
      Font.Style = [fsBold]
    }
    TitleText: TLabel {
      Align = alBottom
      AutoSize = False
      Height = 24
      Alignment = taCenter
      Layout = tlCenter
    }
    ProgressText: TLabel {
      Align = alClient
      AutoSize = False
      Alignment = taCenter
      Layout = tlCenter
      WordWrap = True
      Caption = "Probewise XP, system information and utilities"
    }
  }
  Timer1: TTimer {
    Enabled = False
    OnTimer = Timer1Timer
  }
}
