// A small description with every construct of the format.
SampleForm: TSampleForm {
  Caption = "Sample \"quoted\"\x41"
  ClientWidth = 400
  Color = $00FF00
  Font.Height = -11
  BorderIcons = [biSystemMenu, biMinimize]
  Items = ["one", "two"]
  OnShow = FormShow
  Top: TPanel {
    Align = alTop
    Inner: TButton { Caption = "&&Go" }
  }
  List: TListView {
    Columns {
      item { Caption = "Name" Width = 100 }
      item { Caption = "Value" Width = -1 }
    }
  }
  Bar: TShortcutBar {
    Panels {
      item {
        Text = "Group"
        Buttons { item { Text = "B1" } }
      }
    }
  }
}
