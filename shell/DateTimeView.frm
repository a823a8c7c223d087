// The date and time panel and its controls, with the time server's group, in
// the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    TimePanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      TimeTopPanel: TPanel {
        Align = alTop
        Height = 214
        BevelOuter = bvNone
        tlTZ: TLabel { Left = 12 Top = 11 Caption = "Time zone" }
        eTZ: TEdit { Left = 80 Top = 8 Width = 360 Height = 21 ReadOnly = True }
        gbStd: TGroupBox {
          Left = 6
          Top = 36
          Width = 216
          Height = 78
          tlStdStart: TLabel { Left = 8 Top = 23 Caption = "Starts" }
          eStdStart: TEdit { Left = 50 Top = 20 Width = 156 Height = 21 ReadOnly = True }
          tlStdBias: TLabel { Left = 8 Top = 49 Caption = "Bias" }
          eStdBias: TEdit { Left = 50 Top = 46 Width = 60 Height = 21 ReadOnly = True }
        }
        gbDay: TGroupBox {
          Left = 228
          Top = 36
          Width = 216
          Height = 78
          tlDayStart: TLabel { Left = 8 Top = 23 Caption = "Starts" }
          edayStart: TEdit { Left = 50 Top = 20 Width = 156 Height = 21 ReadOnly = True }
          tlDayBias: TLabel { Left = 8 Top = 49 Caption = "Bias" }
          eDayBias: TEdit { Left = 50 Top = 46 Width = 60 Height = 21 ReadOnly = True }
        }
        Label102: TLabel { Left = 12 Top = 124 Caption = "System ISO Time:" }
        Label103: TLabel { Left = 110 Top = 124 Font.Name = "Tahoma" Font.Height = -11 Font.Style = [fsBold] }
        GroupBox26: TGroupBox {
          Left = 6
          Top = 146
          Width = 438
          Height = 62
          Caption = " System Time "
          ComboBox1: TComboBox {
            Left = 8
            Top = 24
            Width = 160
            Items = ["pool.ntp.org", "time.nist.gov", "ptbtime1.ptb.de"]
            Text = "pool.ntp.org"
          }
          BitBtn13: TBitBtn { Left = 176 Top = 22 Width = 120 Height = 25 Caption = "Get Atomic Time" OnClick = BitBtn13Click }
          BitBtn14: TBitBtn { Left = 302 Top = 22 Width = 128 Height = 25 Caption = "Set System to Atomic" OnClick = BitBtn14Click }
        }
      }
    }
  }
}
