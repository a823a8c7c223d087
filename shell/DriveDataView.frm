// The drive data panel and its controls, in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    DrivePanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel10: TPanel { Align = alTop Height = 40 BevelOuter = bvNone BorderWidth = 8 }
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
      clbFlags: TCheckListBox { Left = 12 Top = 188 Width = 430 Height = 124 Columns = 2 OnClickCheck = clbClickCheck }
    }
  }
}
