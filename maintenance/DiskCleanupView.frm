// The disk cleaner's panel, TidyPanel, and its controls, in the main form's
// data area.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    TidyPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel93: TPanel {
        Align = alLeft
        Width = 170
        BevelOuter = bvNone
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
        Align = alClient
        TabSheet22: TTabSheet {
          Caption = "&Cleanup Settings"
          Panel97: TPanel {
            Align = alLeft
            Width = 180
            BevelOuter = bvNone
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
            Align = alLeft
            Width = 180
            BevelOuter = bvNone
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
            Align = alClient
            BevelOuter = bvNone
            FolderCB: TCheckBox { Align = alTop Height = 20 Caption = "Folders enabled" Checked = True }
            FolderButtons: TPanel {
              Align = alBottom
              Height = 30
              BevelOuter = bvNone
              AddFolderBtn: TButton { Left = 2 Top = 3 Width = 90 Height = 24 Caption = "Add folder" OnClick = AddFolderBtnClick }
              DelFolderBtn: TButton { Left = 96 Top = 3 Width = 90 Height = 24 Caption = "Delete folder" OnClick = DelFolderBtnClick }
            }
          }
          CleanupSearchPanel: TPanel {
            Align = alBottom
            Height = 36
            BevelOuter = bvNone
            CheckBox13: TCheckBox { Left = 6 Top = 9 Width = 210 Height = 17 Caption = "Include any file not accessed in last " }
            SpinEdit2: TSpinEdit { Left = 218 Top = 6 Width = 60 Height = 22 MinValue = 0 MaxValue = 9999 Value = 180 }
            CleanupDaysLabel: TLabel { Left = 284 Top = 10 Caption = "days" }
            BitBtn19: TBitBtn { Left = 330 Top = 5 Width = 110 Height = 25 Caption = "Start Search" OnClick = btnFindClick }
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
