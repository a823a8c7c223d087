// The orphan lists' save and load buttons in the general panel's lower
// bar (shown by the DLL orphan manager's view only).
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    GeneralPanel: TPanel {
      GeneralLowerPanel: TPanel {
        GeneralLowerPanelCenter: TPanel {
          GeneralSaveBtn: TButton { Left = 0 Top = 2 Width = 100 Height = 25 Caption = "Save Lists" OnClick = GeneralSaveBtnClick }
          GeneralLoadBtn: TButton { Left = 108 Top = 2 Width = 100 Height = 25 Caption = "Load Lists" OnClick = GeneralLoadBtnClick }
        }
      }
    }
  }
}
