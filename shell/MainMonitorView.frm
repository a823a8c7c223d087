// The main monitor's gauges on the start panel, and the panels its view lays
// out and captions. Components the main form has already are found by name
// (only the properties written here are applied to them); the others are made
// here, owned by the main form.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    ProgramStartPanel: TPanel {
      Panel47: TPanel { }
      Panel67: TPanel {
        Panel54: TPanel {
          Label108: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge2: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel61: TPanel {
          Label107: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge1: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel83: TPanel {
          Panel84: TPanel { }
          Label110: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge3: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
      }
      Panel71: TPanel {
        Panel75: TPanel { }
        Label109: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
        Gauge4: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
      }
    }
  }
}
