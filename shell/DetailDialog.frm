// The detail window of the topic views: a bold title, four pages of which
// the caller shows one, and an OK button that closes it.
SysInvDetailDlg: TSysInvDetailDlg {
  Caption = "Probewise"
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientWidth = 460
  ClientHeight = 340
  Font.Name = "Tahoma"
  Font.Height = -11
  OnShow = FormShow
  TitlePanel: TPanel {
    Align = alTop
    Height = 28
    BevelOuter = bvNone
    Alignment = taCenter
    Font.Name = "Tahoma"
    Font.Height = -13
    Font.Style = [fsBold]
  }
  ButtonPanel: TPanel {
    Align = alBottom
    Height = 38
    BevelOuter = bvNone
    bOK: TButton {
      Left = 190
      Top = 6
      Width = 80
      Height = 25
      Caption = "OK"
      Default = True
      Cancel = True
      ModalResult = mrOk
    }
  }
  ClientPanel: TPanel {
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 6
    Notebook: TNotebook {
      Align = alClient
      PageIndex = 0
      MemoPage: TPage {
        Caption = "Memo"
        Memo: TMemo {
          Align = alClient
          ReadOnly = True
          ScrollBars = ssBoth
          WordWrap = False
          Font.Name = "Courier New"
          Font.Height = -12
        }
      }
      CheckBoxPage: TPage {
        Caption = "CheckBox"
        clb: TCheckListBox {
          Align = alClient
          OnClickCheck = clbClickCheck
        }
      }
      ListboxPage: TPage {
        Caption = "Listbox"
        lb: TListBox { Align = alClient }
      }
      ListViewPage: TPage {
        Caption = "ListView"
        lv: TListView {
          Align = alClient
          ViewStyle = vsReport
          ReadOnly = True
          RowSelect = True
          Columns {
            item { Caption = "Variable" Width = 150 }
            item { Caption = "Value" Width = 500 }
          }
        }
      }
    }
  }
}
