// The main monitor's panel, the start panel (the associations view shows its
// dialog over it too), with the gauges and the panels its view lays out and
// captions.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    ProgramStartPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel47: TPanel { Align = alTop Height = 110 BevelOuter = bvNone }
      Panel67: TPanel {
        Align = alTop
        Height = 120
        BevelOuter = bvNone
        Panel54: TPanel {
          Align = alLeft
          Width = 150
          BevelOuter = bvNone
          Panel55: TPanel { Align = alTop Height = 20 Caption = "CPU Load" }
          Label108: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge2: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel61: TPanel {
          Align = alLeft
          Width = 150
          BevelOuter = bvNone
          Panel63: TPanel { Align = alTop Height = 20 Caption = "Memory Load" }
          Label107: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge1: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel83: TPanel {
          Align = alLeft
          Width = 150
          BevelOuter = bvNone
          Panel84: TPanel { Align = alTop Height = 20 Caption = "G3" }
          Label110: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge3: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
      }
      Panel71: TPanel {
        Align = alLeft
        Width = 150
        BevelOuter = bvNone
        Panel75: TPanel { Align = alTop Height = 20 Caption = "G4" }
        Label109: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
        Gauge4: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
      }
    }
  }
}
