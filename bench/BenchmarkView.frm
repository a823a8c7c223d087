// The benchmark panel's choices: which tests run, the disk test's mode
// (the block and file sizes are shown only: the tests use 64 KiB blocks
// and a 10 MB file), the CPU loops' count and the math groups.
PRBWForm: TPRBWForm {
  DataPanel: TPanel {
    BenchmarkPanel: TPanel {
      Align = alClient
      BevelOuter = bvNone
      Panel92: TPanel { Align = alTop Height = 28 BevelOuter = bvNone Caption = "Select Drive" }
      BenchmarkPageControl: TPageControl {
        Align = alClient
        TabSheet8: TTabSheet {
          Caption = "Standard Tests"
          CheckBox6: TCheckBox { Left = 12 Top = 10 Width = 200 Height = 17 Caption = "Run Disk Benchmark" Checked = True }
          BenchDiskModeBox: TGroupBox {
            Left = 12 Top = 34 Width = 170 Height = 92
            RadioButton9: TRadioButton { Left = 10 Top = 20 Width = 150 Height = 17 Caption = "Read" }
            RadioButton10: TRadioButton { Left = 10 Top = 42 Width = 150 Height = 17 Caption = "Write" }
            RadioButton11: TRadioButton {
              Left = 10 Top = 64 Width = 150 Height = 17 Caption = "Both Read && Write" Checked = True
            }
          }
          BenchBlockSizeBox: TGroupBox {
            Left = 192 Top = 34 Width = 170 Height = 158 Caption = "Select block size"
            RadioButton3: TRadioButton { Left = 10 Top = 20 Width = 100 Height = 17 Caption = "512" }
            RadioButton4: TRadioButton { Left = 10 Top = 42 Width = 100 Height = 17 Caption = "1024" }
            RadioButton5: TRadioButton { Left = 10 Top = 64 Width = 100 Height = 17 Caption = "4096" }
            RadioButton6: TRadioButton { Left = 10 Top = 86 Width = 100 Height = 17 Caption = "8192" }
            RadioButton7: TRadioButton { Left = 10 Top = 108 Width = 100 Height = 17 Caption = "16384" }
            RadioButton8: TRadioButton { Left = 10 Top = 130 Width = 100 Height = 17 Caption = "65536" Checked = True }
          }
          BenchFileSizeBox: TGroupBox {
            Left = 372 Top = 34 Width = 190 Height = 92 Caption = "Select size of test file"
            RadioButton1: TRadioButton { Left = 10 Top = 20 Width = 170 Height = 17 Caption = "1  Megabyte" }
            RadioButton2: TRadioButton { Left = 10 Top = 42 Width = 170 Height = 17 Caption = "10 Megabytes" Checked = True }
            RadioButton12: TRadioButton { Left = 10 Top = 64 Width = 170 Height = 17 Caption = "20 Megabytes" }
          }
          CheckBox12: TCheckBox { Left = 12 Top = 204 Width = 200 Height = 17 Caption = "Run Whetstone Test" Checked = True }
          CheckBox34: TCheckBox { Left = 12 Top = 228 Width = 200 Height = 17 Caption = "Run Dhrystone Test" Checked = True }
          CheckBox32: TCheckBox { Left = 12 Top = 252 Width = 200 Height = 17 Caption = "Run CPU Tests" Checked = True }
          BenchCountLabel: TLabel { Left = 30 Top = 278 Caption = "Instruction count:" }
          SpinEdit1: TSpinEdit {
            Left = 130 Top = 275 Width = 90 Height = 21 MinValue = 1 MaxValue = 1000000 Value = 100
          }
          BitBtn23: TBitBtn {
            Left = 12 Top = 310 Width = 180 Height = 27 Caption = "Perform Benchmark Tests" OnClick = Button3Click
          }
        }
        TabSheet24: TTabSheet {
          Caption = "Math MIPS Tests"
          CheckBox33: TCheckBox {
            Left = 12 Top = 10 Width = 320 Height = 17 Caption = "Run Math MIPS Tests (takes several minutes)"
          }
          IntChb: TCheckBox { Left = 30 Top = 38 Width = 260 Height = 17 Caption = "Integer arithmetic" Checked = True }
          FloatChb: TCheckBox {
            Left = 30 Top = 60 Width = 260 Height = 17 Caption = "Floating point arithmetic" Checked = True
          }
          ArfChb: TCheckBox { Left = 30 Top = 82 Width = 260 Height = 17 Caption = "Square and square root" Checked = True }
          TrigChb: TCheckBox {
            Left = 30 Top = 104 Width = 260 Height = 17 Caption = "Trigonometric functions" Checked = True
          }
          LogChb: TCheckBox { Left = 30 Top = 126 Width = 260 Height = 17 Caption = "Logarithmic functions" Checked = True }
          LogicChb: TCheckBox { Left = 30 Top = 148 Width = 260 Height = 17 Caption = "Logical instructions" Checked = True }
          FactChb: TCheckBox { Left = 30 Top = 170 Width = 260 Height = 17 Caption = "Recursive factorial" Checked = True }
          SortChb: TCheckBox { Left = 30 Top = 192 Width = 260 Height = 17 Caption = "Quick sort" Checked = True }
          PrimeChb: TCheckBox { Left = 30 Top = 214 Width = 260 Height = 17 Caption = "Prime numbers" Checked = True }
        }
        TabSheet9: TTabSheet { Caption = "Results" }
      }
    }
  }
}
