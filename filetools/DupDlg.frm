// The duplicate list of the disk evaluation.
DupForm: TDupForm {
  Caption = "Duplicates"
  Position = poScreenCenter
  ClientWidth = 560
  ClientHeight = 380
  Font.Name = "Tahoma"
  Font.Height = -11
  OnResize = FormResize
  TitlePanel: TPanel {
    Align = alTop
    Height = 26
    Caption = "Duplicate Files"
    Font.Style = [fsBold]
    DelBut: TBitBtn { Left = 4 Top = 2 Width = 75 Height = 22 Caption = "&Delete..." OnClick = DelButClick }
    CopyBut: TBitBtn { Left = 82 Top = 2 Width = 75 Height = 22 Caption = "&Copy" OnClick = CopyButClick }
    BitBtn1: TBitBtn { Left = 160 Top = 2 Width = 75 Height = 22 Caption = "Print" OnClick = BitBtn1Click }
  }
  FileHeader: THeaderControl {
    Align = alTop
    Height = 17
    Sections = ["File Name:150", "Size:75", "Modified:100", "Path:165"]
  }
  StatusBar1: TStatusBar { SimplePanel = True }
  ListBox1: TListBox {
    Align = alClient
    Style = lbOwnerDrawFixed
    ItemHeight = 16
    MultiSelect = True
  }
}
