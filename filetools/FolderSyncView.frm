// The folder synchronisation panel: the buttons on the left, the two
// folders in the splitter's panes on the right.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    DirSynchPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel20: TPanel {
        Align = alLeft
        Width = 310
        BevelOuter = bvNone
        Synch1: TBitBtn { Left = 10 Top = 10 Width = 200 Height = 25 Caption = "Send Newer  -->" OnClick = Synch1Click }
        BitBtn10: TBitBtn { Left = 10 Top = 42 Width = 200 Height = 25 Caption = "<-- Send Newer" OnClick = BitBtn10Click }
        Button1: TButton { Left = 10 Top = 74 Width = 200 Height = 25 Caption = "Synchronize Both" OnClick = Button1Click }
        MustExistBox: TCheckBox {
          Left = 10
          Top = 108
          Width = 295
          Height = 20
          Caption = "Only Update files that exist in BOTH subdirectories"
        }
      }
      PN2: TPanel {
        Align = alClient
        BevelOuter = bvNone
        TwoPaneSplitter1: TTwoPaneSplitter {
          Align = alClient
          Orientation = soVertical
          Position = 210
          Thickness = 2
          SplitterStyle = ssCheckered
        }
      }
    }
  }
}
