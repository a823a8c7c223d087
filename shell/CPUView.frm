// The CPU panel and its controls, in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    CPUPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      pcCPU: TPageControl {
        Align = alClient
        ActivePage = tsID
        tsID: TTabSheet {
          Caption = "Identification"
          lCPU: TLabel { Left = 12 Top = 10 Font.Name = "Tahoma" Font.Height = -13 Font.Style = [fsBold] }
          lVendor: TLabel { Left = 12 Top = 36 }
          lSerial: TLabel { Left = 12 Top = 54 }
          lTrans: TLabel { Left = 12 Top = 72 }
          lCodename: TLabel { Left = 12 Top = 90 }
          lModel: TLabel { Left = 12 Top = 108 }
          gbCache: TGroupBox {
            Left = 6
            Top = 132
            Width = 300
            Height = 96
            Caption = " Cache "
            lL1Data: TLabel { Left = 8 Top = 20 }
            lL1Code: TLabel { Left = 8 Top = 38 }
            lL1Unified: TLabel { Left = 8 Top = 56 }
            lL2Unified: TLabel { Left = 8 Top = 74 }
          }
        }
        tsFeatures: TTabSheet {
          Caption = "Features"
          Panel4: TPanel { Align = alClient BevelOuter = bvNone }
        }
      }
    }
  }
}
