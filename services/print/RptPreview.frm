// The print preview: a tool bar (close, print, zoom, page navigation) over
// a scroll box that holds the page image.
PreviewForm: TPreviewForm {
  Caption = "Chronquill Print Preview"
  ClientWidth = 620
  ClientHeight = 460
  Position = poScreenCenter
  WindowState = wsMaximized
  Font.Name = "MS Sans Serif"
  Font.Height = -11
  Font.Style = [fsBold]
  ShowHint = True
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnResize = FormResize
  Panel2: TPanel {
    Align = alTop
    Height = 28
    BevelOuter = bvRaised
    Color = clMenu
    BitBtn1: TBitBtn {
      Left = 4
      Top = 2
      Width = 70
      Height = 24
      Caption = "Cancel"
      Hint = "close preview"
      Cancel = True
      OnClick = BitBtn1Click
    }
    PrintBtn: TBitBtn {
      Left = 78
      Top = 2
      Width = 70
      Height = 24
      Caption = "Print"
      Hint = "print report"
      OnClick = PrintBtnClick
    }
    Label2: TLabel { Left = 160 Top = 7 Caption = "ZOOM" }
    ZoomFactor: TComboBox {
      Left = 200
      Top = 3
      Width = 70
      Style = csDropDownList
      OnChange = ZoomFactorChange
    }
    FirstPage: TSpeedButton { Left = 284 Top = 2 Width = 26 Height = 24 Caption = "|<" Hint = "first page" OnClick = FirstPageClick }
    PrevPage: TSpeedButton { Left = 310 Top = 2 Width = 26 Height = 24 Caption = "<" Hint = "Previous Page" OnClick = PrevPageClick }
    PgNumb: TEdit {
      Left = 338
      Top = 3
      Width = 35
      Text = "1"
      OnKeyPress = PgNumbKeyPress
      OnKeyDown = PgNumbKeyDown
      OnExit = PgNumbExit
    }
    NextPage: TSpeedButton { Left = 375 Top = 2 Width = 26 Height = 24 Caption = ">" Hint = "Next Page" OnClick = NextPageClick }
    LastPage: TSpeedButton { Left = 401 Top = 2 Width = 26 Height = 24 Caption = ">|" Hint = "last page" OnClick = LastPageClick }
  }
  PreviewPane: TScrollBox {
    Align = alClient
    Color = clAppWorkSpace
  }
}
