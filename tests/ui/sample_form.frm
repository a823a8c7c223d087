// One of every control kind, for looking at (ui_sample_test keeps it up
// when PRBW_UI_SHOW_SECONDS is set, so a screenshot can be taken).
SampleForm: TSampleForm {
  Caption = "Probewise XP - control sample"
  ClientWidth = 760
  ClientHeight = 560
  Position = poScreenCenter
  Font.Name = "Tahoma"
  Font.Height = -11
  Menu = MainMenu1
  ShowHint = True
  ToolBar: TPanel {
    Align = alTop
    Height = 34
    BevelOuter = bvNone
    SpeedButton1: TSpeedButton { Left = 4 Top = 4 Width = 70 Height = 26 Caption = "Flat" Flat = True Hint = "A flat speed button" }
    SpeedButton2: TSpeedButton { Left = 78 Top = 4 Width = 70 Height = 26 Caption = "Down" GroupIndex = 1 Down = True }
    BitBtn1: TBitBtn { Left = 152 Top = 4 Width = 90 Height = 26 Caption = "Save && Exit" Kind = bkOK }
    Button1: TButton { Left = 246 Top = 4 Width = 80 Height = 26 Caption = "&Button" }
    ProgressBar1: TProgressBar { Left = 336 Top = 8 Width = 200 Height = 18 Position = 60 }
  }
  StatusBar1: TStatusBar {
    Panels {
      item { Width = 100 Text = "10:15:03" }
      item { Width = 70 Text = "cpu:12%" }
      item { Width = 70 Text = "0%" Alignment = taCenter }
      item { Width = 400 Text = "Probewise XP" }
    }
  }
  Left: TPanel {
    Align = alLeft
    Width = 250
    BevelOuter = bvLowered
    BorderWidth = 2
    GroupBox1: TGroupBox {
      Align = alTop
      Height = 150
      Caption = " Standard controls "
      Label1: TLabel { Left = 10 Top = 22 Caption = "Label:" }
      Edit1: TEdit { Left = 60 Top = 18 Width = 170 Text = "An edit" }
      CheckBox1: TCheckBox { Left = 10 Top = 46 Width = 110 Caption = "Check box" Checked = True }
      RadioButton1: TRadioButton { Left = 130 Top = 46 Width = 100 Caption = "Radio" Checked = True }
      ComboBox1: TComboBox { Left = 10 Top = 70 Width = 220 Items = ["First item", "Second item"] ItemIndex = 0 Style = csDropDownList }
      SpinEdit1: TSpinEdit { Left = 10 Top = 98 Width = 80 MinValue = 1 MaxValue = 500 Value = 30 }
      Label2: TLabel { Left = 100 Top = 96 Width = 130 WordWrap = True AutoSize = False Height = 44 Caption = "A word-wrapped label with enough text for two lines" }
    }
    RadioGroup1: TRadioGroup {
      Align = alTop
      Height = 80
      Caption = "Format"
      Columns = 2
      Items = ["Horizontal Bar", "Vertical Bar", "Pie Chart", "Needle Graph"]
      ItemIndex = 2
    }
    ListBox1: TListBox { Align = alTop Height = 60 Items = ["List box line 1", "List box line 2", "List box line 3"] MultiSelect = True }
    CheckListBox1: TCheckListBox { Align = alClient Items = ["c:\\  [SYSTEM]", "d:\\  [DATA]", "e:\\  [CD]"] }
  }
  Pages: TPageControl {
    Align = alClient
    ActivePage = TabLists
    TabLists: TTabSheet {
      Caption = "Lists"
      ListView1: TListView {
        Align = alTop
        Height = 170
        ViewStyle = vsReport
        RowSelect = True
        Columns {
          item { Caption = "Name" Width = 150 }
          item { Caption = "Port" Width = 150 }
          item { Caption = "Status" Width = 100 }
        }
      }
      Splitter: TBevel { Align = alTop Height = 6 Shape = bsTopLine }
      TreeView1: TTreeView { Align = alLeft Width = 200 }
      Memo1: TMemo { Align = alClient ScrollBars = ssBoth Font.Name = "Courier New" Lines = ["Memo line one", "Memo line two"] }
    }
    TabGauges: TTabSheet {
      Caption = "Gauges"
      Gauge1: TGauge { Left = 10 Top = 10 Width = 200 Height = 24 Kind = gkHorizontalBar ForeColor = clLime Progress = 40 }
      Gauge2: TGauge { Left = 10 Top = 44 Width = 30 Height = 150 Kind = gkVerticalBar ForeColor = clBlue Progress = 70 }
      Gauge3: TGauge { Left = 60 Top = 44 Width = 150 Height = 150 Kind = gkPie ForeColor = clLime Progress = 25 }
      Gauge4: TGauge { Left = 230 Top = 44 Width = 200 Height = 100 Kind = gkNeedle ForeColor = clRed Progress = 80 ShowText = False }
      Image1: TImage { Left = 230 Top = 160 Width = 64 Height = 64 }
      Bevel1: TBevel { Left = 310 Top = 160 Width = 120 Height = 64 }
    }
    TabMore: TTabSheet {
      Caption = "More"
      TabControl1: TTabControl {
        Align = alTop
        Height = 90
        Tabs = ["HKLM \\ Run", "HKCU \\ Run"]
        Label3: TLabel { Left = 10 Top = 34 Caption = "A tab control with its own area" }
      }
      ScrollBox1: TScrollBox {
        Align = alLeft
        Width = 180
        Panel2: TPanel { Left = 10 Top = 10 Width = 140 Height = 300 Caption = "Tall panel in a scroll box" }
      }
      RichEdit1: TRichEdit { Align = alClient ScrollBars = ssBoth Lines = ["Rich edit, plain text", "with both scroll bars"] }
      Notebook1: TNotebook {
        Align = alBottom
        Height = 40
        Page1: TPage { Caption = "Memo" Label4: TLabel { Left = 4 Top = 4 Caption = "Notebook page 'Memo'" } }
        Page2: TPage { Caption = "CheckBox" }
      }
    }
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem {
      Caption = "&File"
      Open1: TMenuItem { Caption = "&Open..." ShortCut = "Ctrl+O" }
      N1: TMenuItem { Caption = "-" }
      Close2: TMenuItem { Caption = "&Close" }
    }
    View1: TMenuItem {
      Caption = "&View"
      Showshortcutbar1: TMenuItem { Caption = "Show shortcut bar" Checked = True }
    }
    Help1: TMenuItem { Caption = "&Help" }
  }
  PopupMenu1: TPopupMenu {
    Config1: TMenuItem { Caption = "&Config" }
    Exit1: TMenuItem { Caption = "&Exit" }
  }
}
