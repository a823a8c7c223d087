// The inner controls of the main window's topic panels, the main monitor's
// gauges, the help, about and new-version menu items and the version
// checker. Components the main form has already are found by name (only
// the properties written here are applied to them); the others are made
// here, owned by the main form.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    WkStnPanel: TPanel {
      tlWksta: TLabel { Left = 12 Top = 15 Caption = "Machine name" }
      eWksta: TEdit { Left = 130 Top = 12 Width = 310 Height = 21 ReadOnly = True }
      tlUser: TLabel { Left = 12 Top = 41 Caption = "User name" }
      eUser: TEdit { Left = 130 Top = 38 Width = 310 Height = 21 ReadOnly = True }
      gbBIOS: TGroupBox {
        Left = 6
        Top = 68
        Width = 442
        Height = 126
        Caption = " BIOS "
        tlBIOSName: TLabel { Left = 6 Top = 21 Caption = "Name" }
        eBIOSName: TEdit { Left = 124 Top = 18 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSCopy: TLabel { Left = 6 Top = 47 Caption = "Copyright" }
        eBIOSCopy: TEdit { Left = 124 Top = 44 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSDate: TLabel { Left = 6 Top = 73 Caption = "Date" }
        eBIOSDate: TEdit { Left = 124 Top = 70 Width = 308 Height = 21 ReadOnly = True }
        tlBIOSExt: TLabel { Left = 6 Top = 99 Caption = "Extended info" }
        eBIOSExt: TEdit { Left = 124 Top = 96 Width = 308 Height = 21 ReadOnly = True }
      }
      tlLastBoot: TLabel { Left = 12 Top = 207 Caption = "Last boot" }
      eLastBoot: TEdit { Left = 130 Top = 204 Width = 310 Height = 21 ReadOnly = True }
      tlSysTime: TLabel { Left = 12 Top = 233 Caption = "System Up time" }
      eSysTime: TEdit { Left = 130 Top = 230 Width = 310 Height = 21 ReadOnly = True }
    }

    OSPanel: TPanel {
      lVersion: TLabel { Left = 12 Top = 8 Font.Name = "Tahoma" Font.Height = -13 Font.Style = [fsBold] }
      lCSD: TLabel { Left = 12 Top = 30 }
      lVerNo: TLabel { Left = 12 Top = 48 }
      tlRegUser: TLabel { Left = 12 Top = 73 Caption = "Registered user" }
      eRegUser: TEdit { Left = 150 Top = 70 Width = 290 Height = 21 ReadOnly = True }
      tlRegOrg: TLabel { Left = 12 Top = 99 Caption = "Registered organization" }
      eRegOrg: TEdit { Left = 150 Top = 96 Width = 290 Height = 21 ReadOnly = True }
      lDVD: TLabel { Left = 12 Top = 126 }
      bEnvironment: TButton { Left = 12 Top = 148 Width = 130 Height = 25 Caption = "Environment..." OnClick = cmEnvironment }
      bNTSpec: TButton { Left = 150 Top = 148 Width = 130 Height = 25 Caption = "Installed Suites..." OnClick = cmNTSpec }
    }

    CPUPanel: TPanel {
      pcCPU: TPageControl {
        tsID: TTabSheet {
          lCPU: TLabel { Left = 12 Top = 10 Font.Name = "Tahoma" Font.Height = -13 Font.Style = [fsBold] }
          lVendor: TLabel { Left = 12 Top = 36 }
          lSerial: TLabel { Left = 12 Top = 54 }
          lTrans: TLabel { Left = 12 Top = 72 }
          lCodename: TLabel { Left = 12 Top = 90 }
          lModel: TLabel { Left = 12 Top = 108 }
          gbCache: TGroupBox {
            Left = 6
            Top = 132
            Width = 300
            Height = 96
            Caption = " Cache "
            lL1Data: TLabel { Left = 8 Top = 20 }
            lL1Code: TLabel { Left = 8 Top = 38 }
            lL1Unified: TLabel { Left = 8 Top = 56 }
            lL2Unified: TLabel { Left = 8 Top = 74 }
          }
        }
      }
    }

    MemoryPanel: TPanel {
      Panel87: TPanel {
        tlMemUtil: TLabel { Align = alLeft Layout = tlCenter Caption = " Memory utilization " }
      }
      tlPT: TLabel { Left = 12 Top = 55 Caption = "Physical Total" }
      ePT: TEdit { Left = 170 Top = 52 Width = 180 Height = 21 ReadOnly = True }
      tlPF: TLabel { Left = 12 Top = 81 Caption = "Physical Free" }
      ePF: TEdit { Left = 170 Top = 78 Width = 180 Height = 21 ReadOnly = True }
      tlFT: TLabel { Left = 12 Top = 107 Caption = "Page File Total" }
      eFT: TEdit { Left = 170 Top = 104 Width = 180 Height = 21 ReadOnly = True }
      tlFF: TLabel { Left = 12 Top = 133 Caption = "Page File Free" }
      eFF: TEdit { Left = 170 Top = 130 Width = 180 Height = 21 ReadOnly = True }
      tlVT: TLabel { Left = 12 Top = 159 Caption = "Virtual Total" }
      eVT: TEdit { Left = 170 Top = 156 Width = 180 Height = 21 ReadOnly = True }
      tlVF: TLabel { Left = 12 Top = 185 Caption = "Virtual Free" }
      eVF: TEdit { Left = 170 Top = 182 Width = 180 Height = 21 ReadOnly = True }
      tlAG: TLabel { Left = 12 Top = 211 Caption = "Allocation granularity" }
      eAG: TEdit { Left = 170 Top = 208 Width = 180 Height = 21 ReadOnly = True }
      tlAppAddr: TLabel { Left = 12 Top = 237 Caption = "Application address range" }
      eAppAddr: TEdit { Left = 170 Top = 234 Width = 250 Height = 21 ReadOnly = True }
      tlPS: TLabel { Left = 12 Top = 263 Caption = "Page size" }
      ePS: TEdit { Left = 170 Top = 260 Width = 180 Height = 21 ReadOnly = True }
    }

    DisplayPanel: TPanel {
      tlDisplay: TLabel { Left = 12 Top = 12 Caption = "Adapters" }
      cbDisplay: TComboBox { Left = 110 Top = 8 Width = 330 Style = csDropDownList }
      tlChip: TLabel { Left = 12 Top = 39 Caption = "Chip type" }
      eChip: TEdit { Left = 110 Top = 36 Width = 330 Height = 21 ReadOnly = True }
      tlDAC: TLabel { Left = 12 Top = 65 Caption = "DAC type" }
      eDAC: TEdit { Left = 110 Top = 62 Width = 330 Height = 21 ReadOnly = True }
      tlMem: TLabel { Left = 12 Top = 91 Caption = "Memory" }
      eMem: TEdit { Left = 110 Top = 88 Width = 330 Height = 21 ReadOnly = True }
      tlBIOS: TLabel { Left = 12 Top = 117 Caption = "BIOS" }
      eBIOS: TEdit { Left = 110 Top = 114 Width = 330 Height = 21 ReadOnly = True }
      lTech: TLabel { Left = 12 Top = 146 }
      lMetrics: TLabel { Left = 12 Top = 164 }
      lPixW: TLabel { Left = 12 Top = 182 }
      lPixH: TLabel { Left = 12 Top = 200 }
      lPixD: TLabel { Left = 12 Top = 218 }
      lFontRes: TLabel { Left = 12 Top = 236 }
      bCurve: TButton { Left = 300 Top = 144 Width = 140 Height = 23 Caption = "Curve..." Tag = 0 OnClick = cmCaps }
      bLine: TButton { Left = 300 Top = 170 Width = 140 Height = 23 Caption = "Line..." Tag = 1 OnClick = cmCaps }
      bPoly: TButton { Left = 300 Top = 196 Width = 140 Height = 23 Caption = "Polygon..." Tag = 2 OnClick = cmCaps }
      bRaster: TButton { Left = 300 Top = 222 Width = 140 Height = 23 Caption = "Raster..." Tag = 3 OnClick = cmCaps }
      bText: TButton { Left = 300 Top = 248 Width = 140 Height = 23 Caption = "Text..." Tag = 4 OnClick = cmCaps }
      bModes: TButton { Left = 12 Top = 262 Width = 180 Height = 25 Caption = "Supported Video Modes..." OnClick = cmModes }
    }

    PowerPanel: TPanel {
      Panel11: TPanel {
        tlBatCharge: TLabel { Align = alLeft Layout = tlCenter Caption = " Battery charge " }
      }
      tlAC: TLabel { Left = 12 Top = 55 Caption = "AC Power status" }
      eAC: TEdit { Left = 160 Top = 52 Width = 280 Height = 21 ReadOnly = True }
      tlBat: TLabel { Left = 12 Top = 81 Caption = "Battery charge status" }
      eBat: TEdit { Left = 160 Top = 78 Width = 280 Height = 21 ReadOnly = True }
      tlBatFull: TLabel { Left = 12 Top = 107 Caption = "Full life time" }
      eBatFull: TEdit { Left = 160 Top = 104 Width = 280 Height = 21 ReadOnly = True }
      tlBatLife: TLabel { Left = 12 Top = 133 Caption = "Life time" }
      eBatLife: TEdit { Left = 160 Top = 130 Width = 280 Height = 21 ReadOnly = True }
    }

    NetworkPanel: TPanel {
      Panel14: TPanel {
        tlIPFormat: TPanel { Align = alTop Height = 18 BevelOuter = bvNone Alignment = taLeftJustify Caption = " IP Format" }
      }
      Panel13: TPanel {
        tlMACFormat: TPanel { Align = alTop Height = 18 BevelOuter = bvNone Alignment = taLeftJustify Caption = " MAC Format" }
      }
      WinSockPanel: TPanel {
        Align = alBottom
        Height = 106
        BevelOuter = bvNone
        gbWinSock: TGroupBox {
          Left = 4
          Top = 2
          Width = 300
          Height = 100
          Caption = " Windows Sockets "
          tlWSDesc: TLabel { Left = 8 Top = 23 Caption = "Description" }
          eWSDesc: TEdit { Left = 80 Top = 20 Width = 210 Height = 21 ReadOnly = True }
          tlWSVer: TLabel { Left = 8 Top = 49 Caption = "Version" }
          eWSVer: TEdit { Left = 80 Top = 46 Width = 210 Height = 21 ReadOnly = True }
          tlWSStat: TLabel { Left = 8 Top = 75 Caption = "Status" }
          eWSStat: TEdit { Left = 80 Top = 72 Width = 210 Height = 21 ReadOnly = True }
        }
        bProto: TButton { Left = 314 Top = 10 Width = 120 Height = 25 Caption = "Protocols..." OnClick = cmProto }
        bServ: TButton { Left = 314 Top = 40 Width = 120 Height = 25 Caption = "Services..." OnClick = cmServ }
        bCli: TButton { Left = 314 Top = 70 Width = 120 Height = 25 Caption = "Clients..." OnClick = cmCli }
      }
    }

    DrivePanel: TPanel {
      tlDrive: TLabel { Left = 12 Top = 53 Caption = "Drive" }
      cbDrive: TComboBox { Left = 50 Top = 50 Width = 130 Style = csDropDownList OnChange = cbDriveChange }
      lDriveType: TLabel { Left = 190 Top = 53 }
      tlUNC: TLabel { Left = 12 Top = 81 Caption = "UNC" }
      eUNC: TEdit { Left = 100 Top = 78 Width = 340 Height = 21 ReadOnly = True }
      tlDSN: TLabel { Left = 12 Top = 107 Caption = "Serial number" }
      eDSN: TEdit { Left = 100 Top = 104 Width = 140 Height = 21 ReadOnly = True }
      lCapacity: TLabel { Left = 12 Top = 132 }
      lFree: TLabel { Left = 12 Top = 150 }
      lBPS: TLabel { Left = 250 Top = 132 }
      lSPC: TLabel { Left = 250 Top = 150 }
      lFC: TLabel { Left = 12 Top = 168 }
      lTC: TLabel { Left = 250 Top = 168 }
      // Six rows of two columns: all twelve flags without scrolling.
      clbFlags: TCheckListBox { Left = 12 Top = 188 Width = 430 Height = 124 Columns = 2 OnClickCheck = clbClickCheck }
    }

    TimePanel: TPanel {
      TimeTopPanel: TPanel {
        Align = alTop
        Height = 150
        BevelOuter = bvNone
        tlTZ: TLabel { Left = 12 Top = 11 Caption = "Time zone" }
        eTZ: TEdit { Left = 80 Top = 8 Width = 360 Height = 21 ReadOnly = True }
        gbStd: TGroupBox {
          Left = 6
          Top = 36
          Width = 216
          Height = 78
          tlStdStart: TLabel { Left = 8 Top = 23 Caption = "Starts" }
          eStdStart: TEdit { Left = 50 Top = 20 Width = 156 Height = 21 ReadOnly = True }
          tlStdBias: TLabel { Left = 8 Top = 49 Caption = "Bias" }
          eStdBias: TEdit { Left = 50 Top = 46 Width = 60 Height = 21 ReadOnly = True }
        }
        gbDay: TGroupBox {
          Left = 228
          Top = 36
          Width = 216
          Height = 78
          tlDayStart: TLabel { Left = 8 Top = 23 Caption = "Starts" }
          edayStart: TEdit { Left = 50 Top = 20 Width = 156 Height = 21 ReadOnly = True }
          tlDayBias: TLabel { Left = 8 Top = 49 Caption = "Bias" }
          eDayBias: TEdit { Left = 50 Top = 46 Width = 60 Height = 21 ReadOnly = True }
        }
        Label102: TLabel { Left = 12 Top = 124 Caption = "System ISO Time:" }
        Label103: TLabel { Left = 110 Top = 124 Font.Name = "Tahoma" Font.Height = -11 Font.Style = [fsBold] }
      }
    }

    StartupPanel: TPanel {
      tcStartup: TTabControl {
        Align = alTop
        Height = 24
        Tabs = ["Startup (User)", "Startup (Common)", "HKLM \\ Run", "HKCU \\ Run", "Run Once", "WIN.INI"]
        TabIndex = 0
        OnChange = tcStartupChange
      }
    }

    ProgramStartPanel: TPanel {
      Panel67: TPanel {
        Panel54: TPanel {
          Label108: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge2: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel61: TPanel {
          Label107: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge1: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
        Panel83: TPanel {
          Label110: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
          Gauge3: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
        }
      }
      Panel71: TPanel {
        Label109: TLabel { Align = alBottom AutoSize = False Height = 30 WordWrap = True Alignment = taCenter }
        Gauge4: TGauge { Align = alClient Kind = gkPie ForeColor = clLime BackColor = clWhite Progress = 0 }
      }
    }
  }

  MainMenu1: TMainMenu {
    Help1: TMenuItem {
      ProbewiseXPHelp1: TMenuItem { Enabled = True OnClick = ProbewiseXPHelp1Click }
      ProbewiseXPHelpTopics1: TMenuItem { Enabled = True OnClick = ProbewiseXPHelpTopics1Click }
      Checkfornewversion1: TMenuItem { Caption = "Check for new version" OnClick = Checkfornewversion1Click }
      About1: TMenuItem { Enabled = True OnClick = About1Click }
    }
  }

  VersionChecker1: TVersionChecker { }
}
