// The screen capture's choices and button under the capture folder.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    GraphicPanel: TPanel {
      GraphicPanelLeft2: TPanel {
        CaptureFolderLabel: TLabel { Left = 8 Top = 8 Caption = "Capture folder:" }
        CaptureFolderEdit: TEdit { Left = 8 Top = 26 Width = 164 Height = 21 }
        ScreenCaptureRG: TRadioGroup {
          Left = 8
          Top = 58
          Width = 164
          Height = 110
          Caption = "What to capture"
          Items = ["Entire Desktop", "Active Window", "Bitmap Object", "Portion of Screen"]
          ItemIndex = 0
        }
        CaptureScreenBtn: TButton {
          Left = 8
          Top = 178
          Width = 164
          Height = 25
          Caption = "Click to capture"
          OnClick = CaptureScreenBtnClick
        }
      }
    }
  }
}
