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

// The theme's sound of rows 15 to 34 (row 14 is the screen saver).
std::string TSounds::*SoundOfRow(uint32_t Number) {
  using S = TSounds;
  std::string S::*const sounds[] = {
      &S::AppGPFault,    &S::Close,          &S::Default,           &S::EmptyRecycleBin,
      &S::Maximize,      &S::MenuCommand,    &S::MenuPopup,         &S::Minimize,
      &S::Open,          &S::RestoreDown,    &S::RestoreUp,         &S::RingIn,
      &S::Ringout,       &S::SystemAsterisk, &S::SystemDefault,     &S::SystemExclamation,
      &S::SystemExit,    &S::SystemHand,     &S::SystemQuestion,    &S::SystemStart};
  if (Number < 15 || Number - 15 >= std::size(sounds)) return nullptr;
  return sounds[Number - 15];
}

// The theme's file of a row 14 to 34; nullptr for other rows.
const std::string* ThemeFileOfRow(TDesktopTheme& Theme, uint32_t Number) {
  if (Number == 14) return &Theme.ScreenSaver.ScreenSaver;
  std::string TSounds::*sound = SoundOfRow(Number);
  return sound ? &(Theme.Sounds.*sound) : nullptr;
}

// The value of a system parameter as the list shows it: a failing call
// leaves the zeroes, "False" or "0".
std::string ReadSystemParameter(const TSystemParameterRow& Row) {
  int32_t buf[3] = {};
  SystemParametersInfoA(Row.GetCode, 0, buf, 0);
  return TweakValueText(Row.Kind, buf);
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
    const std::string* f = ThemeFileOfRow(Theme, n);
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
    if (r.Kind != TTweakKind::Struct) row.Value = ReadSystemParameter(r);
    rows.push_back(std::move(row));
  }
  const auto& metrics = SystemMetricLabels();
  for (size_t i = 0; i < metrics.size(); ++i)
    rows.push_back({metrics[i], IntToStr(GetSystemMetrics(static_cast<int>(i))),
                    TweakSourceText(static_cast<uint32_t>(i), TTweakSource::SystemMetric, TTweakKind::Int), false});
  return rows;
}

namespace {

TTweakOutcome OutcomeOf(bool Done, const TTweakResult& R) {
  if (!Done) return TTweakOutcome::Refused;
  return R.InEffect == R.Asked ? TTweakOutcome::Kept : TTweakOutcome::NotKept;
}

// The SET call stores the change in the user's settings as well, so it
// outlives the session; the GET call afterwards tells what the system
// kept.
TTweakResult ApplySystemParameter(const TSystemParameterRow& Row, TTweakKind Kind, const TTweakValue& New) {
  TTweakResult result;
  const int64_t value = Kind == TTweakKind::Bool ? (New.Bool ? 1 : 0) : New.Number;
  const int32_t asked[3] = {static_cast<int32_t>(value), 0, 0};
  result.Asked = TweakValueText(Kind, asked);
  const UINT ui = Row.Slot == TTweakSlot::UiParam ? static_cast<UINT>(value) : 0;
  void* pv = Row.Slot == TTweakSlot::PvParam ? reinterpret_cast<void*>(static_cast<intptr_t>(value)) : nullptr;
  const bool done = SystemParametersInfoA(Row.SetCode, ui, pv, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  result.InEffect = ReadSystemParameter(Row);
  result.Outcome = OutcomeOf(done, result);
  return result;
}

// Screen saver and sounds: written where the theme reads them, then read
// again.
TTweakResult ApplyThemeFile(TDesktopTheme& Theme, uint32_t Number, const TTweakValue& New) {
  TTweakResult result;
  result.Asked = Trim(New.File);
  bool done = true;
  std::string TSounds::*sound = SoundOfRow(Number);
  try {
    if (sound) Theme.Sounds.Store(sound, result.Asked);
    else Theme.ScreenSaver.Store(Theme.WindowsFolder(), result.Asked);
  } catch (const Exception&) {
    done = false;
    if (sound) Theme.Sounds.Load();
    else Theme.ScreenSaver.Load(Theme.WindowsFolder());
  }
  result.InEffect = *ThemeFileOfRow(Theme, Number);
  result.Outcome = OutcomeOf(done, result);
  return result;
}

// The controller's windows: each read again before the write (the cache
// true to the window) and after it (what the window took).
TTweakResult ApplyDesktopControl(TDesktopControl& Control, uint32_t Number, const TTweakValue& New) {
  TTweakResult result;
  TDesktop& desktop = *Control.Desktop;
  if (Number == 3 || Number == 4) {
    const TColor c = static_cast<TColor>(New.Number);
    result.Asked = IntToStr(c);
    if (Number == 3) {
      desktop.ReadIconTextBG();
      desktop.SetIconTextBG(c);
      result.InEffect = IntToStr(desktop.ReadIconTextBG());
    } else {
      desktop.ReadIconText();
      desktop.SetIconText(c);
      result.InEffect = IntToStr(desktop.ReadIconText());
    }
    result.Outcome = OutcomeOf(true, result);
    return result;
  }
  bool iconRow = false;
  TShellWindowPart* part = PartOfRow(Control, Number, iconRow);
  if (!part) return result;
  result.Asked = BoolText(New.Bool);
  bool now = false;
  if (iconRow) {
    desktop.ReadIconVisible();
    desktop.SetIconVisible(New.Bool);
    now = desktop.ReadIconVisible();
  } else if (IsEnabledRow(Number)) {
    part->Enabled();
    part->SetEnabled(New.Bool);
    now = part->Enabled();
  } else {
    part->Visible();
    part->SetVisible(New.Bool);
    now = part->Visible();
  }
  result.InEffect = BoolText(now);
  result.Outcome = OutcomeOf(true, result);
  return result;
}

}  // namespace

TTweakResult ApplyTweak(const std::string& Source, const TTweakValue& New, TDesktopTheme& Theme,
                        TDesktopControl& Control) {
  uint32_t number = 0;
  TTweakSource source;
  TTweakKind kind;
  if (!ParseTweakSource(Source, number, source, kind)) return {};
  if (source == TTweakSource::SystemParameter) {
    const TSystemParameterRow* row = FindSystemParameterRow(number);
    if (!row || !row->Editable() || row->Kind != kind) return {};
    return ApplySystemParameter(*row, kind, New);
  }
  if (source != TTweakSource::Desktop) return {};
  if (kind == TTweakKind::File)
    return ThemeFileOfRow(Theme, number) ? ApplyThemeFile(Theme, number, New) : TTweakResult{};
  return ApplyDesktopControl(Control, number, New);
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
