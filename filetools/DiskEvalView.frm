// The disk evaluation's panel: its choosers and buttons (left) and the
// header of its file list (right), in the main form's data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    DiskEvalPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      LeftPanel: TPanel {
        Align = alLeft
        Width = 200
        BevelOuter = bvNone
        DiskEvalChooser: TPanel {
          Align = alTop
          Height = 206
          BevelOuter = bvNone
          DriveComboBox2: TDriveComboBox {
            Left = 2
            Top = 2
            Width = 194
            Hint = "Select the Drive to scan"
            ShowHint = True
            OnChange = DriveComboBox2Change
          }
          DirectoryListBox1: TDirectoryListBox { Left = 2 Top = 28 Width = 194 Height = 118 }
          ScanBut: TBitBtn {
            Left = 2
            Top = 150
            Width = 95
            Height = 25
            Caption = "&Scan Disk"
            Hint = "Scan drive for all files and directories"
            ShowHint = True
            OnClick = ScanButClick
          }
          BackBut: TBitBtn {
            Left = 101
            Top = 150
            Width = 95
            Height = 25
            Caption = "&Back"
            Hint = "Go back to the parent directory"
            ShowHint = True
            Enabled = False
            OnClick = BackButClick
          }
          BitBtn11: TBitBtn {
            Left = 2
            Top = 178
            Width = 194
            Height = 25
            Caption = "Show Duplicates"
            Enabled = False
            OnClick = BitBtn11Click
          }
        }
      }
      RightPanel: TPanel {
        Align = alClient
        BevelOuter = bvNone
        DiskEvalPathBar: TPanel {
          Align = alTop
          Height = 20
          BevelOuter = bvNone
          PathLabel: TLabel { Left = 4 Top = 3 Caption = "<No Path>" }
        }
        FileHeader: THeaderControl {
          Align = alTop
          Height = 17
          Sections = ["File:120", "Disk Space:80", "%:40", "Graph:500"]
        }
      }
    }
  }
}
