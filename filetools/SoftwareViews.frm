// The software search's panel with its options (SWSearchPanel) and the
// sniffer's with its choices (SWExportPanel), in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    SWSearchPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      GroupBox15: TGroupBox { Align = alLeft Width = 150 Caption = "Disks to Examine" }
      pcSWSearch: TPageControl {
        Align = alClient
        TabSheet2: TTabSheet { Caption = "Results" }
        TabSheet1: TTabSheet {
          Caption = "Options"
          CompanyNameCB: TCheckBox { Left = 12 Top = 16 Width = 260 Height = 17 Caption = "Search for word in Company name:" }
          CompanyNameEdit: TEdit { Left = 30 Top = 38 Width = 240 Height = 21 }
          FileDescCB: TCheckBox { Left = 12 Top = 72 Width = 260 Height = 17 Caption = "Search for word in File description:" }
          FileDescEdit: TEdit { Left = 30 Top = 94 Width = 240 Height = 21 }
          BitBtn1: TBitBtn { Left = 30 Top = 134 Width = 120 Height = 25 Caption = "Start Search" OnClick = BitBtn1Click }
        }
      }
    }
    SWExportPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel36: TPanel { Align = alLeft Width = 200 BevelOuter = bvNone }
      pcSWExport: TPageControl {
        Align = alClient
        TabSheet6: TTabSheet {
          Caption = "Files"
          SnifferOptionsPanel: TPanel {
            Align = alBottom
            Height = 84
            BevelOuter = bvNone
            msdosheadercb: TCheckBox { Left = 6 Top = 4 Width = 110 Height = 17 Caption = "MS-DOS header" Checked = True }
            peheadercb: TCheckBox { Left = 120 Top = 4 Width = 100 Height = 17 Caption = "PE header" Checked = True }
            peoptionalcb: TCheckBox { Left = 6 Top = 24 Width = 110 Height = 17 Caption = "Optional header" Checked = True }
            importcb: TCheckBox { Left = 120 Top = 24 Width = 70 Height = 17 Caption = "Imports" Checked = True }
            exportcb: TCheckBox { Left = 196 Top = 24 Width = 70 Height = 17 Caption = "Exports" Checked = True }
            BitBtn7: TBitBtn { Left = 6 Top = 50 Width = 120 Height = 25 Caption = "Examine Folder" OnClick = BitBtn7Click }
            BitBtn8: TBitBtn { Left = 132 Top = 50 Width = 120 Height = 25 Caption = "Examine File" OnClick = BitBtn8Click }
          }
        }
        TabSheet7: TTabSheet { Caption = "Results" }
      }
    }
  }
}
