// The view-and-tweak tool apart from its list: reading every row's value
// and applying an edited one, through the desktop controller, the theme
// reader, SystemParametersInfo and GetSystemMetrics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/TweakRows.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TDesktopControl;
class TDesktopTheme;
class TPanel;
class TSpinEdit;
class TSpeedButton;
class TOpenDialog;

struct TTweakRow {
  std::string Label;
  std::string Value;  // "error" when reading it failed
  std::string Source;
  bool Editable = false;
};

// Desktop rows, then the system parameters by rising code, then the
// system metrics 0 to 43.
std::vector<TTweakRow> ReadTweakRows(TDesktopTheme& Theme, TDesktopControl& Control);

struct TTweakValue {
  bool Bool = false;
  int64_t Number = 0;
  std::string File;
};

// Applies New to the row of Source and reads the value back: the result
// tells what is in effect and whether the system refused the change or
// did not keep it. System parameters are stored in the user's settings;
// the screen saver and sound files become the system's settings. Nothing
// is done (NotChangeable) for a row that cannot be changed.
TTweakResult ApplyTweak(const std::string& Source, const TTweakValue& New, TDesktopTheme& Theme,
                        TDesktopControl& Control);

// TTweakForm: the editor of one row's value ("Tweak Editor").
class TTweakForm : public TForm {
 public:
  explicit TTweakForm(TComponent* AOwner);
  PRBW_CLASS(TTweakForm)

  TTweakKind Kind = TTweakKind::Bool;
  std::string Setting;
  // In: the existing value. Out, after Save: the new one.
  TTweakValue Value;
  bool Saved = false;

  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TPanel* BoolPanel = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TPanel* IntPanel = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TPanel* FilePanel = nullptr;
  TEdit* Edit1 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;

  void FormShow(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
};
