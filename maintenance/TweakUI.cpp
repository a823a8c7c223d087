#include "maintenance/TweakUI.h"

#include "maintenance/DesktopControl.h"
#include "maintenance/DesktopTheme.h"
#include "maintenance/TweakUI_frm.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"

namespace {

std::string BoolText(bool Value) { return Value ? "True" : "False"; }

// The theme's screen saver (row 14) and sound files (rows 15 to 34).
std::string* ThemeFileOfRow(TDesktopTheme& Theme, uint32_t Number) {
  TSounds& s = Theme.Sounds;
  std::string* const files[] = {&Theme.ScreenSaver.ScreenSaver,
                                &s.AppGPFault,
                                &s.Close,
                                &s.Default,
                                &s.EmptyRecycleBin,
                                &s.Maximize,
                                &s.MenuCommand,
                                &s.MenuPopup,
                                &s.Minimize,
                                &s.Open,
                                &s.RestoreDown,
                                &s.RestoreUp,
                                &s.RingIn,
                                &s.Ringout,
                                &s.SystemAsterisk,
                                &s.SystemDefault,
                                &s.SystemExclamation,
                                &s.SystemExit,
                                &s.SystemHand,
                                &s.SystemQuestion,
                                &s.SystemStart};
  if (Number < 14 || Number - 14 >= std::size(files)) return nullptr;
  return files[Number - 14];
}

// The switch of a boolean desktop row (0, 1, 2, 5 to 13).
TShellWindowPart* PartOfRow(TDesktopControl& C, uint32_t Number, bool& IconRow) {
  IconRow = Number == 1;
  switch (Number) {
    case 0:
    case 1:
    case 2: return C.Desktop.get();
    case 5: return C.Taskbar.get();
    case 6:
    case 7: return C.Taskbar->AppSwitchBar.get();
    case 8:
    case 9: return C.Taskbar->QuickLaunch.get();
    case 10:
    case 11: return C.Taskbar->StartButton.get();
    case 12: return C.Taskbar->TrayNotify.get();
    case 13: return C.Taskbar->TrayNotify->TrayClock.get();
  }
  return nullptr;
}

// Rows 0, 5, 6, 8, 10 and 12 switch Enabled; the others Visible.
bool IsEnabledRow(uint32_t Number) {
  return Number == 0 || Number == 5 || Number == 6 || Number == 8 || Number == 10 || Number == 12;
}

std::string DesktopValue(TDesktopTheme& Theme, TDesktopControl& C, const TDesktopTweakRow& Row) {
  const uint32_t n = static_cast<uint32_t>(Row.Number);
  if (Row.Kind == TTweakKind::File) {
    std::string* f = ThemeFileOfRow(Theme, n);
    return f ? *f : std::string();
  }
  if (n == 3) return IntToStr(C.Desktop->IconTextBG());
  if (n == 4) return IntToStr(C.Desktop->IconText());
  bool iconRow = false;
  TShellWindowPart* part = PartOfRow(C, n, iconRow);
  if (iconRow) return BoolText(C.Desktop->IconVisible());
  if (!part) return "error";
  return BoolText(IsEnabledRow(n) ? part->Enabled() : part->Visible());
}

}  // namespace

std::vector<TTweakRow> ReadTweakRows(TDesktopTheme& Theme, TDesktopControl& Control) {
  std::vector<TTweakRow> rows;
  for (const TDesktopTweakRow& r : DesktopTweakRows()) {
    TTweakRow row{r.Label, {}, TweakSourceText(r.Number, TTweakSource::Desktop, r.Kind), true};
    try {
      row.Value = DesktopValue(Theme, Control, r);
    } catch (const Exception&) {
      row.Value = "error";
    }
    rows.push_back(std::move(row));
  }
  for (const TSystemParameterRow& r : SystemParameterRows()) {
    TTweakRow row{r.Label, {}, TweakSourceText(r.GetCode, TTweakSource::SystemParameter, r.Kind), r.Editable()};
    if (r.Kind != TTweakKind::Struct) {
      // A failing call leaves the zeroes: "False" or "0".
      int32_t buf[3] = {};
      SystemParametersInfoA(r.GetCode, 0, buf, 0);
      row.Value = TweakValueText(r.Kind, buf);
    }
    rows.push_back(std::move(row));
  }
  const auto& metrics = SystemMetricLabels();
  for (size_t i = 0; i < metrics.size(); ++i)
    rows.push_back({metrics[i], IntToStr(GetSystemMetrics(static_cast<int>(i))),
                    TweakSourceText(static_cast<uint32_t>(i), TTweakSource::SystemMetric, TTweakKind::Int), false});
  return rows;
}

bool ApplyTweak(const std::string& Source, const TTweakValue& New, TDesktopTheme& Theme, TDesktopControl& Control,
                std::string& ValueText) {
  uint32_t number = 0;
  TTweakSource source;
  TTweakKind kind;
  if (!ParseTweakSource(Source, number, source, kind)) return false;
  if (source == TTweakSource::SystemParameter) {
    const TSystemParameterRow* row = FindSystemParameterRow(number);
    if (!row || !row->Editable()) return false;
    const int64_t value = kind == TTweakKind::Bool ? (New.Bool ? 1 : 0) : New.Number;
    const UINT ui = row->Slot == TTweakSlot::UiParam ? static_cast<UINT>(value) : 0;
    void* pv = row->Slot == TTweakSlot::PvParam ? reinterpret_cast<void*>(static_cast<intptr_t>(value)) : nullptr;
    if (!SystemParametersInfoA(row->SetCode, ui, pv, SPIF_SENDCHANGE)) return false;
    ValueText = kind == TTweakKind::Bool    ? BoolText(New.Bool)
                : kind == TTweakKind::DWord ? IntToStr(static_cast<uint32_t>(New.Number))
                                            : IntToStr(static_cast<int32_t>(New.Number));
    return true;
  }
  if (source != TTweakSource::Desktop) return false;
  if (kind == TTweakKind::File) {
    std::string* f = ThemeFileOfRow(Theme, number);
    if (!f) return false;
    *f = New.File;
    ValueText = New.File;
    return true;
  }
  if (number == 3 || number == 4) {
    const TColor c = static_cast<TColor>(New.Number);
    if (number == 3) Control.Desktop->SetIconTextBG(c);
    else Control.Desktop->SetIconText(c);
    ValueText = IntToStr(c);
    return true;
  }
  bool iconRow = false;
  TShellWindowPart* part = PartOfRow(Control, number, iconRow);
  if (!part) return false;
  if (iconRow) Control.Desktop->SetIconVisible(New.Bool);
  else if (IsEnabledRow(number)) {
    part->Enabled();  // the cache true to the window before the write
    part->SetEnabled(New.Bool);
  } else {
    part->Visible();
    part->SetVisible(New.Bool);
  }
  ValueText = BoolText(New.Bool);
  return true;
}

TTweakForm::TTweakForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("Label2", Label2);
  BindField("Label3", Label3);
  BindField("BoolPanel", BoolPanel);
  BindField("RadioButton1", RadioButton1);
  BindField("RadioButton2", RadioButton2);
  BindField("IntPanel", IntPanel);
  BindField("SpinEdit1", SpinEdit1);
  BindField("FilePanel", FilePanel);
  BindField("Edit1", Edit1);
  BindField("SpeedButton1", SpeedButton1);
  BindField("OpenDialog1", OpenDialog1);
  Handlers().Add("FormShow", this, &TTweakForm::FormShow);
  Handlers().Add("BitBtn1Click", this, &TTweakForm::BitBtn1Click);
  Handlers().Add("BitBtn2Click", this, &TTweakForm::BitBtn2Click);
  Handlers().Add("SpeedButton1Click", this, &TTweakForm::SpeedButton1Click);
  LoadDescriptionText(TweakFormDescription, "TweakUI.frm");
}

void TTweakForm::FormShow(TObject*) {
  const bool isBool = Kind == TTweakKind::Bool;
  const bool isFile = Kind == TTweakKind::File;
  BoolPanel->SetVisible(isBool);
  IntPanel->SetVisible(!isBool && !isFile);
  FilePanel->SetVisible(isFile);
  Label2->SetCaption(Setting);
  if (isBool) {
    Label3->SetCaption(BoolText(Value.Bool));
    RadioButton1->SetChecked(Value.Bool);
    RadioButton2->SetChecked(!Value.Bool);
  } else if (isFile) {
    Label3->SetCaption(Value.File);
    Edit1->SetText(Value.File);
  } else {
    Label3->SetCaption(Kind == TTweakKind::DWord ? IntToStr(static_cast<uint32_t>(Value.Number))
                                                 : IntToStr(Value.Number));
    SpinEdit1->SetValue(static_cast<int32_t>(Value.Number));
  }
  Saved = false;
}

void TTweakForm::BitBtn1Click(TObject*) {
  Saved = true;
  Value.Bool = RadioButton1->Checked();
  Value.Number = Kind == TTweakKind::DWord ? static_cast<int64_t>(static_cast<uint32_t>(SpinEdit1->Value()))
                                           : SpinEdit1->Value();
  Value.File = Edit1->Text();
  SetModalResult(mrOk);
}

void TTweakForm::BitBtn2Click(TObject*) {
  Saved = false;
  SetModalResult(mrCancel);
}

void TTweakForm::SpeedButton1Click(TObject*) {
  OpenDialog1->FileName = "*.*";
  if (OpenDialog1->Execute()) Edit1->SetText(OpenDialog1->FileName);
}
