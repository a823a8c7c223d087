// The disk cleaner's controls on TidyPanel. Components the main form has
// are found by name, the others made here.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    TidyPanel: TPanel {
      Panel93: TPanel {
        Width = 170
        CleanupFolderLabel: TLabel { Align = alTop Caption = "Select Folder to start search.." }
        Panel93Bottom: TPanel {
          Align = alBottom
          Height = 56
          BevelOuter = bvNone
          SearchSubdirsCB: TCheckBox { Left = 4 Top = 4 Width = 160 Height = 17 Caption = "Search all sub-folders" Checked = True }
          SaveFolderBtn: TButton { Left = 4 Top = 26 Width = 160 Height = 25 Caption = "Save settings as defaults" OnClick = SaveFolderBtnClick }
        }
      }
      pcTidy: TPageControl {
        TabSheet22: TTabSheet {
          Caption = "&Cleanup Settings"
          CleanupSearchPanel: TPanel {
            Align = alBottom
            Height = 36
            BevelOuter = bvNone
            CheckBox13: TCheckBox { Left = 6 Top = 9 Width = 210 Height = 17 Caption = "Include any file not accessed in last " }
            SpinEdit2: TSpinEdit { Left = 218 Top = 6 Width = 60 Height = 22 MinValue = 0 MaxValue = 9999 Value = 180 }
            CleanupDaysLabel: TLabel { Left = 284 Top = 10 Caption = "days" }
            BitBtn19: TBitBtn { Left = 330 Top = 5 Width = 110 Height = 25 Caption = "Start Search" OnClick = btnFindClick }
          }
          Panel97: TPanel {
            Width = 180
            FileTypeCB: TCheckBox { Align = alTop Height = 20 Caption = "File types enabled" Checked = True }
            FileTypeButtons: TPanel {
              Align = alBottom
              Height = 30
              BevelOuter = bvNone
              AddFileTypeBtn: TButton { Left = 2 Top = 3 Width = 90 Height = 24 Caption = "Add file type" OnClick = AddFileTypeBtnClick }
              DelFileTypBtn: TButton { Left = 96 Top = 3 Width = 90 Height = 24 Caption = "Delete file type" OnClick = DelFileTypBtnClick }
            }
          }
          Panel98: TPanel {
            Width = 180
            FileCB: TCheckBox { Align = alTop Height = 20 Caption = "File names enabled" Checked = True }
            FileButtons: TPanel {
              Align = alBottom
              Height = 30
              BevelOuter = bvNone
              AddFileBtn: TButton { Left = 2 Top = 3 Width = 90 Height = 24 Caption = "Add file" OnClick = AddFileBtnClick }
              DelFileBtn: TButton { Left = 96 Top = 3 Width = 90 Height = 24 Caption = "Delete file" OnClick = DelFileBtnClick }
            }
          }
          Panel1: TPanel {
            FolderCB: TCheckBox { Align = alTop Height = 20 Caption = "Folders enabled" Checked = True }
            FolderButtons: TPanel {
              Align = alBottom
              Height = 30
              BevelOuter = bvNone
              AddFolderBtn: TButton { Left = 2 Top = 3 Width = 90 Height = 24 Caption = "Add folder" OnClick = AddFolderBtnClick }
              DelFolderBtn: TButton { Left = 96 Top = 3 Width = 90 Height = 24 Caption = "Delete folder" OnClick = DelFolderBtnClick }
            }
          }
        }
        TabSheet23: TTabSheet {
          Caption = "&Results"
          CleanupResultTop: TPanel {
            Align = alTop
            Height = 28
            BevelOuter = bvNone
            CheckBox14: TCheckBox { Left = 6 Top = 6 Width = 160 Height = 17 Caption = "Delete to Recycle Bin" Checked = True }
            Panel102: TPanel { Left = 180 Top = 2 Width = 360 Height = 24 BevelOuter = bvLowered }
          }
          CleanupResultBottom: TPanel {
            Align = alBottom
            Height = 34
            BevelOuter = bvNone
            BitBtn15: TBitBtn { Left = 6 Top = 4 Width = 130 Height = 25 Caption = "Delete All Files" OnClick = BitBtn15Click }
            BitBtn16: TBitBtn { Left = 144 Top = 4 Width = 130 Height = 25 Caption = "Delete Selected Files" OnClick = BitBtn16Click }
          }
        }
      }
    }
  }
}
