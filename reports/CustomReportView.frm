// The Custom Report panel's controls: the title, one check box per topic,
// the output and the two buttons, all inside the data area of the window's
// first size (465 pixels wide).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    CustomReportPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      CustomReportTitleLabel: TLabel { Left = 16 Top = 16 Caption = "Title:" }
      Edit2: TEdit { Left = 56 Top = 12 Width = 400 Height = 21 }
      CheckBox7: TCheckBox { Left = 16 Top = 48 Width = 130 Height = 17 Caption = "Workstation" }
      CheckBox8: TCheckBox { Left = 16 Top = 70 Width = 130 Height = 17 Caption = "Operating System" }
      CheckBox9: TCheckBox { Left = 16 Top = 92 Width = 130 Height = 17 Caption = "CPU" }
      CheckBox10: TCheckBox { Left = 16 Top = 114 Width = 130 Height = 17 Caption = "Memory" }
      CheckBox11: TCheckBox { Left = 16 Top = 136 Width = 130 Height = 17 Caption = "Display" }
      CheckBox15: TCheckBox { Left = 16 Top = 158 Width = 130 Height = 17 Caption = "Power" }
      CheckBox16: TCheckBox { Left = 16 Top = 180 Width = 130 Height = 17 Caption = "Media" }
      CheckBox17: TCheckBox { Left = 16 Top = 202 Width = 130 Height = 17 Caption = "Network" }
      CheckBox18: TCheckBox { Left = 152 Top = 48 Width = 130 Height = 17 Caption = "Devices" }
      CheckBox19: TCheckBox { Left = 152 Top = 70 Width = 130 Height = 17 Caption = "Database Engines" }
      CheckBox20: TCheckBox { Left = 152 Top = 92 Width = 130 Height = 17 Caption = "DirectX" }
      CheckBox21: TCheckBox { Left = 152 Top = 114 Width = 130 Height = 17 Caption = "Storage Devices" }
      CheckBox22: TCheckBox { Left = 152 Top = 136 Width = 130 Height = 17 Caption = "Processes" }
      CheckBox23: TCheckBox { Left = 152 Top = 158 Width = 130 Height = 17 Caption = "Printers" }
      CheckBox24: TCheckBox { Left = 152 Top = 180 Width = 130 Height = 17 Caption = "Startup Actions" }
      CheckBox25: TCheckBox { Left = 288 Top = 48 Width = 170 Height = 17 Caption = "Installed Software" }
      CheckBox26: TCheckBox { Left = 288 Top = 70 Width = 170 Height = 17 Caption = "Global Atoms" }
      CheckBox27: TCheckBox { Left = 288 Top = 92 Width = 170 Height = 17 Caption = "DCom Servers" }
      CheckBox28: TCheckBox { Left = 288 Top = 114 Width = 170 Height = 17 Caption = "CMOS Values" }
      CheckBox29: TCheckBox { Left = 288 Top = 136 Width = 170 Height = 17 Caption = "Internet Explorer Settings" }
      CheckBox30: TCheckBox { Left = 288 Top = 158 Width = 170 Height = 17 Caption = "Hardware Port Info" }
      CheckBox31: TCheckBox { Left = 288 Top = 180 Width = 170 Height = 17 Caption = "NT Services" }
      RadioGroup1: TRadioGroup {
        Left = 16
        Top = 236
        Width = 442
        Height = 48
        Caption = "Output"
        Columns = 4
        Items = ["Text", "HTML", "Excel", "XML"]
        ItemIndex = 0
      }
      BitBtn5: TBitBtn { Left = 16 Top = 300 Width = 130 Height = 28 Caption = "Build Report" OnClick = BuildReportBtnClick }
      BitBtn6: TBitBtn { Left = 156 Top = 300 Width = 130 Height = 28 Caption = "Save as Default" OnClick = SaveCustomReport }
    }
  }
}
