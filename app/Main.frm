// The main window: menu, the toolbar docks on its four edges (the main
// toolbar on the top one), shortcut bar on the left, status bar below, and
// the data area: a title over the general panels the views share. Each
// view's own panel is described with the view (its .frm beside it, loaded
// when the view is installed); navigation brings one panel to the front,
// and the view builder adds each view's controls at run time.
PRBWForm: TPRBWForm {
  Caption = "Probewise XP"
  Left = 50
  Top = 50
  ClientWidth = 601
  ClientHeight = 416
  Font.Name = "Tahoma"
  Font.Height = -11
  Menu = MainMenu1
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnDestroy = FormDestroy
  OnResize = FormResize
  EdgeDock1: TEdgeDock {
    Width = 601
    Height = 31
    Maintoolbar: TDockToolbar {
      Caption = "Main toolbar"
      DockRow = 0
      DockPos = 0
      Panel86: TPanel {
        Left = 0
        Top = 0
        Width = 233
        Height = 27
        BevelOuter = bvNone
        FlatToolButton1: TFlatToolButton {
          Left = 4
          Top = 2
          Width = 23
          Height = 23
          Hint = "Close Probewise XP"
          ShowHint = True
          OnClick = Close2Click
        }
        FlatToolButton2: TFlatToolButton {
          Left = 32
          Top = 2
          Width = 23
          Height = 23
          Hint = "Print the current information"
          ShowHint = True
          OnClick = Print1Click
        }
        FlatToolButton3: TFlatToolButton {
          Left = 60
          Top = 2
          Width = 23
          Height = 23
          Hint = "EMail the current information"
          ShowHint = True
          OnClick = Emailthisdata1Click
        }
        FlatToolButton4: TFlatToolButton {
          Left = 88
          Top = 2
          Width = 23
          Height = 23
          Hint = "Switch between the Web display and the Data display"
          ShowHint = True
        }
        FlatToolButton5: TFlatToolButton {
          Left = 116
          Top = 2
          Width = 23
          Height = 23
          Hint = "Browse to the previous entry in the URL history list"
          ShowHint = True
        }
        FlatToolButton6: TFlatToolButton {
          Left = 144
          Top = 2
          Width = 23
          Height = 23
          Hint = "Browse to the next entry in the URL history list"
          ShowHint = True
        }
        FlatToolButton7: TFlatToolButton {
          Left = 172
          Top = 2
          Width = 23
          Height = 23
          Hint = "Refresh the current URL"
          ShowHint = True
        }
        FlatToolButton8: TFlatToolButton {
          Left = 200
          Top = 2
          Width = 23
          Height = 23
          Hint = "Stop the current browser operation"
          ShowHint = True
        }
      }
      Panel89: TPanel {
        Left = 233
        Top = 0
        Width = 348
        Height = 27
        BevelOuter = bvNone
        URLCb: TComboBox { Left = 0 Top = 3 Width = 348 }
      }
    }
  }
  EdgeDock2: TEdgeDock { Position = dpLeft Width = 9 }
  EdgeDock4: TEdgeDock { Position = dpRight Width = 9 }
  OutlookBar1: TFourthShortcutBar {
    Align = alLeft
    Width = 136
    SmallImages = img
    Panels {
      item {
        Text = "Explore System"
        SmallImages = True
        Buttons {
          item { Text = "Main Monitor" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Machine" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "CPU" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Memory" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Printers" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Display" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Power" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Media" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Drive Map" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Drive Data" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Devices" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "CMOS" ImageIndex = 0 OnClick = OutlookButtonClick }
          item { Text = "Hardware Ports" ImageIndex = 0 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Explore Windows"
        SmallImages = True
        Buttons {
          item { Text = "Operating System" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Date / Time Info" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Processes" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Startup" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Database" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "DirectX" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Windows List" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "IE Info" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Associations" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Installed Fonts" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Clipboard" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "DCom servers" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Global Atoms" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Loaded Modules" ImageIndex = 2 OnClick = OutlookButtonClick }
          item { Text = "Running Threads" ImageIndex = 2 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "NT/2000/XP Specific"
        SmallImages = True
        Buttons {
          item { Text = "NT Services" ImageIndex = 1 OnClick = OutlookButtonClick }
          item { Text = "Performance Data" ImageIndex = 1 OnClick = OutlookButtonClick }
          item { Text = "File Monitor" ImageIndex = 1 OnClick = OutlookButtonClick }
          item { Text = "Disk Sector Viewer" ImageIndex = 1 OnClick = OutlookButtonClick }
          item { Text = "ROM/BIOS Dump" ImageIndex = 1 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Software/File Tools"
        SmallImages = True
        Buttons {
          item { Text = "Installed Software" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Software Search" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Software Exports" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Software Debug" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "SW Resource Explorer" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Hex File Editor" ImageIndex = 26 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Network Tools"
        SmallImages = True
        Buttons {
          item { Text = "Network Info" ImageIndex = 27 OnClick = OutlookButtonClick }
          item { Text = "Network Ports" ImageIndex = 27 OnClick = OutlookButtonClick }
          item { Text = "Network Trace" ImageIndex = 27 OnClick = OutlookButtonClick }
          item { Text = "Ping / Trace" ImageIndex = 27 OnClick = OutlookButtonClick }
          item { Text = "Port Scanner" ImageIndex = 27 OnClick = OutlookButtonClick }
          item { Text = "List Network Resources" ImageIndex = 27 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "System Tools"
        SmallImages = True
        Buttons {
          item { Text = "System Change Monitor" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "Benchmark Tests" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "Disk Evaluation" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "Folder Syncronization" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "View && Tweak UI" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "Registry Browser" ImageIndex = 24 OnClick = OutlookButtonClick }
          item { Text = "DLL Orphan Manager" ImageIndex = 24 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Clean && Repair"
        SmallImages = True
        Buttons {
          item { Text = "Registry Cleanup" ImageIndex = 35 OnClick = OutlookButtonClick }
          item { Text = "Disk Cleanup" ImageIndex = 35 OnClick = OutlookButtonClick }
          item { Text = "Memory Defrag" ImageIndex = 35 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Web Tools"
        SmallImages = True
        Buttons {
          item { Text = "Offline Web Page Catalog" ImageIndex = 23 OnClick = OutlookButtonClick }
          item { Text = "Cookie Manager" ImageIndex = 23 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Graphics Tools"
        SmallImages = True
        Buttons {
          item { Text = "Icon Extractor" ImageIndex = 29 OnClick = OutlookButtonClick }
          item { Text = "Graphics Viewer" ImageIndex = 29 OnClick = OutlookButtonClick }
          item { Text = "Screen Capture" ImageIndex = 29 OnClick = OutlookButtonClick }
        }
      }
      item {
        Text = "Reports"
        SmallImages = True
        Buttons {
          item { Text = "Text Report" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Export to HTML" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Export to Excel" ImageIndex = 26 OnClick = OutlookButtonClick }
          item { Text = "Custom Report" ImageIndex = 26 OnClick = OutlookButtonClick }
        }
      }
    }
  }
  StatusBar1: TStatusBar {
    Align = alBottom
    Panels {
      item { Width = 100 }
      item { Width = 70 }
      item { Width = 150 }
      item { Width = 400 }
    }
  }
  EdgeDock3: TEdgeDock { Position = dpBottom Height = 9 }
  DataPanel: TPanel {
    Align = alClient
    BevelOuter = bvNone
    DataPanelTitle: TPanel {
      Align = alTop
      Height = 24
      BevelOuter = bvLowered
      Alignment = taLeftJustify
      Color = clBtnShadow
      Font.Color = clWhite
      Font.Height = -13
      Font.Style = [fsBold]
      Caption = "Probewise XP"
    }
    GeneralPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      GeneralTopPanel: TPanel {
        Align = alTop
        Height = 48
        BevelOuter = bvNone
        Visible = False
        GeneralCB1: TCheckBox { Left = 8 Top = 4 Width = 190 Height = 17 }
        GeneralCB2: TCheckBox { Left = 200 Top = 4 Width = 190 Height = 17 }
        GeneralCB3: TCheckBox { Left = 392 Top = 4 Width = 190 Height = 17 }
        GeneralCB4: TCheckBox { Left = 8 Top = 26 Width = 190 Height = 17 }
        GeneralCB5: TCheckBox { Left = 200 Top = 26 Width = 190 Height = 17 }
        GeneralCB6: TCheckBox { Left = 392 Top = 26 Width = 190 Height = 17 }
      }
      GeneralRBPanel: TPanel {
        Align = alTop
        Height = 28
        BevelOuter = bvNone
        Visible = False
        GeneralRB1: TRadioButton { Left = 8 Top = 6 Width = 130 Height = 17 Caption = "Network/Servers" Checked = True }
        GeneralRB2: TRadioButton { Left = 140 Top = 6 Width = 100 Height = 17 Caption = "Printers" }
        GeneralRB3: TRadioButton { Left = 244 Top = 6 Width = 100 Height = 17 Caption = "Disks" }
      }
      GeneralTimerPanel: TPanel {
        Align = alTop
        Height = 30
        BevelOuter = bvNone
        Visible = False
        GeneralTimerCB: TCheckBox { Left = 8 Top = 7 Width = 200 Height = 17 }
        GeneralTimerSE: TSpinEdit { Left = 216 Top = 4 Width = 56 Height = 22 MinValue = 1 MaxValue = 72 Value = 9 }
      }
      GeneralLowerPanel: TPanel {
        Align = alBottom
        Height = 34
        BevelOuter = bvNone
        Visible = False
        GeneralActionBtn: TButton { Left = 8 Top = 5 Width = 110 Height = 25 Caption = "&Start Search" }
        GeneralBtn2: TButton { Left = 126 Top = 5 Width = 110 Height = 25 Visible = False }
        GeneralLowerPanelCenter: TPanel {
          Left = 244
          Top = 3
          Width = 216
          Height = 28
          BevelOuter = bvNone
          Visible = False
        }
      }
      GeneralLeftPanel: TPanel {
        Align = alLeft
        Width = 180
        BevelOuter = bvNone
        Visible = False
      }
    }
  }
  img: TImageList { Width = 16 Height = 16 }
  Timer1: TTimer { Enabled = False Interval = 1000 OnTimer = Timer1Timer }
  TrayIcon1: TTrayIcon {
    Hint = "Probewise XP"
    PopupMenu = PopupMenu1
    AutoShow = True
    Enabled = True
    OnLeftBtnClick = TrayIcon1LeftBtnClick
  }
  PopupMenu1: TPopupMenu {
    Config1: TMenuItem { Caption = "&Config" OnClick = Configure1Click }
    Exit1: TMenuItem { Caption = "&Exit" OnClick = Close2Click }
  }
  OpenDialog1: TOpenDialog { }
  MainMenu1: TMainMenu {
    File1: TMenuItem {
      Caption = "&File"
      Open1: TMenuItem { Caption = "&Open local HTML file" }
      Print1: TMenuItem { Caption = "&Print" OnClick = Print1Click }
      N1: TMenuItem { Caption = "-" }
      Configure1: TMenuItem { Caption = "C&onfigure" OnClick = Configure1Click }
      N2: TMenuItem { Caption = "-" }
      Close2: TMenuItem { Caption = "&Close" OnClick = Close2Click }
    }
    Data1: TMenuItem {
      Caption = "&Data"
      Refresh1: TMenuItem { Caption = "&Refresh" OnClick = Refresh1Click }
      N5: TMenuItem { Caption = "-" }
      SavereportasText1: TMenuItem {
        Caption = "&Save report as Text"
        SaveAllTopics1: TMenuItem { Caption = "Save &All Topics" OnClick = SaveAllTopics1Click }
        SaveCurrentTopic1: TMenuItem { Caption = "Save &Current Topic" OnClick = SaveCurrentTopic1Click }
        CopytoClipboard1: TMenuItem { Caption = "Copy &to Clipboard" OnClick = CopytoClipboard1Click }
      }
      Emailthisdata1: TMenuItem { Caption = "&Email this data" OnClick = Emailthisdata1Click }
    }
    View1: TMenuItem {
      Caption = "&View"
      Showshortcutbar1: TMenuItem { Caption = "Show &shortcut bar" Checked = True OnClick = Showshortcutbar1Click }
      Showmaintoolbar1: TMenuItem { Caption = "Show main &toolbar" Checked = True OnClick = Showmaintoolbar1Click }
      ProbewiseOptions1: TMenuItem {
        Caption = "Probewise Options"
        ExploreSystem1: TMenuItem {
          Caption = "&Explore System"
          ViewMainmonitor1: TMenuItem { Caption = "&Main monitor" Tag = 0 OnClick = DoMenuButtonClick }
          ViewMachine1: TMenuItem { Caption = "M&achine" Tag = 1 OnClick = DoMenuButtonClick }
          ViewCPU1: TMenuItem { Caption = "&CPU" Tag = 2 OnClick = DoMenuButtonClick }
          ViewDrivemap1: TMenuItem { Caption = "Dri&ve map" Tag = 3 OnClick = DoMenuButtonClick }
          ViewMemory1: TMenuItem { Caption = "M&emory" Tag = 4 OnClick = DoMenuButtonClick }
          ViewPrinters1: TMenuItem { Caption = "&Printers" Tag = 5 OnClick = DoMenuButtonClick }
          ViewDisplay1: TMenuItem { Caption = "&Display" Tag = 6 OnClick = DoMenuButtonClick }
          ViewPower1: TMenuItem { Caption = "P&ower" Tag = 7 OnClick = DoMenuButtonClick }
          ViewMedia1: TMenuItem { Caption = "Med&ia" Tag = 8 OnClick = DoMenuButtonClick }
          ViewDrivedata1: TMenuItem { Caption = "Driv&e data" Tag = 9 OnClick = DoMenuButtonClick }
          ViewDevices1: TMenuItem { Caption = "Devi&ces" Tag = 10 OnClick = DoMenuButtonClick }
          ViewCMOS1: TMenuItem { Caption = "CM&OS" Tag = 11 OnClick = DoMenuButtonClick }
          ViewHardwareports1: TMenuItem { Caption = "&Hardware ports" Tag = 12 OnClick = DoMenuButtonClick }
        }
        ExploreWindows1: TMenuItem {
          Caption = "Explore &Windows"
          ViewOperatingsystem1: TMenuItem { Caption = "&Operating system" Tag = 13 OnClick = DoMenuButtonClick }
          ViewDateTimeinfo1: TMenuItem { Caption = "&Date/Time info" Tag = 14 OnClick = DoMenuButtonClick }
          ViewProcesses1: TMenuItem { Caption = "&Processes" Tag = 15 OnClick = DoMenuButtonClick }
          ViewStartup1: TMenuItem { Caption = "&Startup" Tag = 16 OnClick = DoMenuButtonClick }
          ViewDatabase1: TMenuItem { Caption = "D&atabase" Tag = 17 OnClick = DoMenuButtonClick }
          ViewDirectX1: TMenuItem { Caption = "D&irectX" Tag = 18 OnClick = DoMenuButtonClick }
          ViewWindowsList1: TMenuItem { Caption = "&Windows List" Tag = 19 OnClick = DoMenuButtonClick }
          ViewIEinfo1: TMenuItem { Caption = "I&E info" Tag = 20 OnClick = DoMenuButtonClick }
          ViewAssociations1: TMenuItem { Caption = "Asso&ciations" Tag = 21 OnClick = DoMenuButtonClick }
          ViewInstalledfonts1: TMenuItem { Caption = "I&nstalled fonts" Tag = 22 OnClick = DoMenuButtonClick }
          ViewClipboard1: TMenuItem { Caption = "C&lipboard" Tag = 23 OnClick = DoMenuButtonClick }
          ViewDCOMservers1: TMenuItem { Caption = "DCO&M servers" Tag = 24 OnClick = DoMenuButtonClick }
          ViewGlobalatoms1: TMenuItem { Caption = "Glo&bal atoms" Tag = 25 OnClick = DoMenuButtonClick }
        }
        NTSpecific1: TMenuItem {
          Caption = "&NT/2000/XP Specific"
          ViewNTservices1: TMenuItem { Caption = "&NT services" Tag = 26 OnClick = DoMenuButtonClick }
          ViewPerformancedata1: TMenuItem { Caption = "&Performance data" Tag = 27 OnClick = DoMenuButtonClick }
          ViewFilemonitor1: TMenuItem { Caption = "&File monitor" Tag = 28 OnClick = DoMenuButtonClick }
          ViewDisksectorviewer1: TMenuItem { Caption = "&Disk sector viewer" Tag = 29 OnClick = DoMenuButtonClick }
        }
      }
    }
    Help1: TMenuItem {
      Caption = "&Help"
      ProbewiseXPHelp1: TMenuItem { Caption = "&Probewise XP Help Index" }
      ProbewiseXPHelpTopics1: TMenuItem { Caption = "Get Help on the visible data" ShortCut = "F1" }
      N3: TMenuItem { Caption = "-" }
      SendEmailtoBrelSoftware1: TMenuItem { Caption = "&Send Email to Brel Software" OnClick = SendEmailtoBrelSoftware1Click }
      BrelSoftwareontheWeb1: TMenuItem { Caption = "Brel Software on the &Web" OnClick = BrelSoftwareontheWeb1Click }
      N4: TMenuItem { Caption = "-" }
      About1: TMenuItem { Caption = "&About" }
    }
  }
  FlatMenuStyler1: TFlatMenuStyler {
    Font.Name = "Tahoma"
    Font.Height = -11
    Color = clBtnFace
    IconBackColor = clBtnFace
    MenuBarColor = clBtnFace
    SelectColor = clBtnFace
    SelectBorderColor = clBtnFace
    SelectFontColor = clMenuText
    DisabledColor = clInactiveCaption
    SeparatorColor = clBtnFace
    CheckedColor = clHighlight
    IconWidth = 24
    DrawSelect = True
    Gradient = True
    Active = True
  }
}
