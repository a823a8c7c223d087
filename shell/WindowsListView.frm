// The windows view's pages: the tree of all windows, and the selected
// window's details on three pages.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    WinPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      pc: TPageControl {
        Align = alClient
        OnChanging = pcChanging
        tsWindows: TTabSheet {
          Caption = " Windows "
          Panel41: TPanel { Align = alClient BevelOuter = bvNone }
        }
        tsProps: TTabSheet {
          Caption = " Properties "
          pcWin: TPageControl {
            Align = alClient
            tsWin: TTabSheet {
              Caption = "General"
              lClass: TLabel { Left = 12 Top = 10 Font.Name = "Tahoma" Font.Height = -13 Font.Style = [fsBold] }
              winIcon: TImage { Left = 330 Top = 8 Width = 32 Height = 32 }
              wlHandle: TLabel { Left = 12 Top = 40 Caption = "Handle      :" }
              lHandle: TLabel { Left = 90 Top = 40 }
              wlProcess: TLabel { Left = 12 Top = 58 Caption = "Process     :" }
              lProcess: TLabel { Left = 90 Top = 58 }
              wlThread: TLabel { Left = 12 Top = 76 Caption = "Thread      :" }
              lthread: TLabel { Left = 90 Top = 76 }
              wlText: TLabel { Left = 12 Top = 97 Caption = "Text          :" }
              eText: TEdit { Left = 90 Top = 94 Width = 280 Height = 21 ReadOnly = True }
              wlInst: TLabel { Left = 12 Top = 122 Caption = "Instance   :" }
              lInst: TLabel { Left = 90 Top = 122 }
              wlID: TLabel { Left = 12 Top = 140 Caption = "ID             :" }
              lID: TLabel { Left = 90 Top = 140 }
              wlProc: TLabel { Left = 12 Top = 158 Caption = "Wnd Proc :" }
              lProc: TLabel { Left = 90 Top = 158 }
              wlParent: TLabel { Left = 12 Top = 176 Caption = "Parent       :" }
              lParent: TLabel { Left = 90 Top = 176 }
              wlData: TLabel { Left = 12 Top = 194 Caption = "User Data :" }
              lData: TLabel { Left = 90 Top = 194 }
              wlRect: TLabel { Left = 12 Top = 212 Caption = "Rectangle :" }
              lRect: TLabel { Left = 90 Top = 212 }
              wlClient: TLabel { Left = 12 Top = 230 Caption = "Client Rect:" }
              lClient: TLabel { Left = 90 Top = 230 }
            }
            tsStyle: TTabSheet {
              Caption = "Styles"
              BevelPanel7: TPanel {
                Align = alTop
                Height = 150
                BevelOuter = bvNone
                lws: TLabel { Align = alTop Height = 18 }
              }
              Panel43: TPanel {
                Align = alClient
                BevelOuter = bvNone
                lwes: TLabel { Align = alTop Height = 18 }
              }
            }
            tsClass: TTabSheet {
              Caption = "Class info"
              clName: TLabel { Left = 12 Top = 13 Caption = "Class name :" }
              eCName: TEdit { Left = 100 Top = 10 Width = 270 Height = 21 ReadOnly = True }
              clAtom: TLabel { Left = 12 Top = 40 Caption = "Atom           :" }
              latom: TLabel { Left = 100 Top = 40 }
              clBytes: TLabel { Left = 12 Top = 58 Caption = "Class bytes :" }
              lcbytes: TLabel { Left = 100 Top = 58 }
              clWBytes: TLabel { Left = 12 Top = 76 Caption = "Win bytes   :" }
              lwbytes: TLabel { Left = 100 Top = 76 }
              clInst: TLabel { Left = 12 Top = 94 Caption = "Instance   :" }
              lcinst: TLabel { Left = 100 Top = 94 }
              clProc: TLabel { Left = 12 Top = 112 Caption = "Wnd Proc :" }
              lcwndproc: TLabel { Left = 100 Top = 112 }
              clBkg: TLabel { Left = 200 Top = 40 Caption = "HBackground :" }
              lhbkg: TLabel { Left = 290 Top = 40 }
              clCur: TLabel { Left = 200 Top = 58 Caption = "HCursor          :" }
              lhcur: TLabel { Left = 290 Top = 58 }
              clIcon: TLabel { Left = 200 Top = 76 Caption = "HIcon             :" }
              lhicon: TLabel { Left = 290 Top = 76 }
              BevelPanel8: TPanel {
                Align = alBottom
                Height = 150
                BevelOuter = bvNone
                lcs: TLabel { Align = alTop Height = 18 }
              }
            }
          }
        }
      }
    }
  }
}
