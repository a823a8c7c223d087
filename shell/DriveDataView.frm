// The drive data panel's controls. Components the main form has are found by
// name, the others made here.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    DrivePanel: TPanel {
      tlDrive: TLabel { Left = 12 Top = 53 Caption = "Drive" }
      cbDrive: TComboBox { Left = 50 Top = 50 Width = 130 Style = csDropDownList OnChange = cbDriveChange }
      lDriveType: TLabel { Left = 190 Top = 53 }
      tlUNC: TLabel { Left = 12 Top = 81 Caption = "UNC" }
      eUNC: TEdit { Left = 100 Top = 78 Width = 340 Height = 21 ReadOnly = True }
      tlDSN: TLabel { Left = 12 Top = 107 Caption = "Serial number" }
      eDSN: TEdit { Left = 100 Top = 104 Width = 140 Height = 21 ReadOnly = True }
      lCapacity: TLabel { Left = 12 Top = 132 }
      lFree: TLabel { Left = 12 Top = 150 }
      lBPS: TLabel { Left = 250 Top = 132 }
      lSPC: TLabel { Left = 250 Top = 150 }
      lFC: TLabel { Left = 12 Top = 168 }
      lTC: TLabel { Left = 250 Top = 168 }
      // Six rows of two columns: all twelve flags without scrolling.
      clbFlags: TCheckListBox { Left = 12 Top = 188 Width = 430 Height = 124 Columns = 2 OnClickCheck = clbClickCheck }
    }
  }
}
