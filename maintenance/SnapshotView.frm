// The system change monitor's panel: the settings page (hives, drives,
// INI files), the snapshots page's buttons and the report page. The three
// lists are the view's own controls, made when it is built.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    SystemChangePanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      pcSnapshot: TPageControl {
        Align = alClient
        TabSheet3: TTabSheet {
          Caption = "Settings"
          GroupBox23: TGroupBox { Caption = "Disks to Watch" Left = 230 Top = 6 Width = 220 Height = 224 }
          GroupBox21: TGroupBox {
            Left = 6
            Top = 6
            Width = 218
            Height = 118
            Caption = "Registry Keys to Watch"
            CheckBox1: TCheckBox { Left = 10 Top = 18 Width = 190 Height = 17 Caption = "HKEY_CLASSES_ROOT" }
            CheckBox2: TCheckBox { Left = 10 Top = 36 Width = 190 Height = 17 Caption = "HKEY_CURRENT_USER" }
            CheckBox3: TCheckBox { Left = 10 Top = 54 Width = 190 Height = 17 Caption = "HKEY_LOCAL_MACHINE" }
            CheckBox4: TCheckBox { Left = 10 Top = 72 Width = 190 Height = 17 Caption = "HKEY_USERS" }
            CheckBox5: TCheckBox { Left = 10 Top = 90 Width = 190 Height = 17 Caption = "HKEY_CURRENT_CONFIG" }
          }
          GroupBox22: TGroupBox {
            Left = 6
            Top = 130
            Width = 218
            Height = 44
            Caption = "Other Items to Watch"
            IniCheckCB: TCheckBox { Left = 10 Top = 18 Width = 204 Height = 17 Caption = "Watch Windows INI files for changes" }
          }
          SnapSettingsLabel: TLabel {
            Left = 6
            Top = 238
            Caption = "Select settings for snapshot and click \"Take Snapshot\" button"
          }
          SnapSettingsBtn: TBitBtn {
            Left = 6
            Top = 258
            Width = 100
            Height = 25
            Caption = "Save Settings"
            OnClick = SnapSettingsBtnClick
          }
          BitBtn2: TBitBtn { Left = 112 Top = 258 Width = 100 Height = 25 Caption = "Take Snapshot" OnClick = BitBtn2Click }
        }
        TabSheet4: TTabSheet {
          Caption = "Snapshots"
          SnapListPanel: TPanel {
            Align = alBottom
            Height = 58
            BevelOuter = bvNone
            SnapListLabel: TLabel {
              Left = 6
              Top = 6
              Caption = "Select a snapshot to delete or check 2 snapshots for a comparison"
            }
            SnapListRefresh: TBitBtn {
              Left = 6
              Top = 26
              Width = 100
              Height = 25
              Caption = "Refresh List"
              OnClick = SnapListRefreshClick
            }
            BitBtn4: TBitBtn { Left = 112 Top = 26 Width = 110 Height = 25 Caption = "&Delete Selected" OnClick = BitBtn4Click }
            BitBtn3: TBitBtn { Left = 228 Top = 26 Width = 110 Height = 25 Caption = "Run Comparison" OnClick = BitBtn3Click }
          }
        }
        TabSheet5: TTabSheet { Caption = "Report" }
      }
    }
  }
}
