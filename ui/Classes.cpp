#include "ui/Classes.h"

#include "ui/ActnList.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Gauges.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/HeaderControl.h"
#include "ui/FormLoader.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

void RegisterUIComponentClasses() {
  RegisterComponentClass<TMainMenu>("TMainMenu");
  RegisterComponentClass<TPopupMenu>("TPopupMenu");
  RegisterComponentClass<TMenuItem>("TMenuItem");
  RegisterComponentClass<TAction>("TAction");
  RegisterComponentClass<TLabel>("TLabel");
  RegisterComponentClass<TEdit>("TEdit");
  RegisterComponentClass<TMemo>("TMemo");
  RegisterComponentClass<TButton>("TButton");
  RegisterComponentClass<TCheckBox>("TCheckBox");
  RegisterComponentClass<TRadioButton>("TRadioButton");
  RegisterComponentClass<TGroupBox>("TGroupBox");
  RegisterComponentClass<TComboBox>("TComboBox");
  RegisterComponentClass<TListBox>("TListBox");
  RegisterComponentClass<TCheckListBox>("TCheckListBox");
  RegisterComponentClass<TPanel>("TPanel");
  RegisterComponentClass<TBevel>("TBevel");
  RegisterComponentClass<TSplitter>("TSplitter");
  RegisterComponentClass<TImage>("TImage");
  RegisterComponentClass<TRadioGroup>("TRadioGroup");
  RegisterComponentClass<TScrollBox>("TScrollBox");
  RegisterComponentClass<TBitBtn>("TBitBtn");
  RegisterComponentClass<TSpeedButton>("TSpeedButton");
  RegisterComponentClass<TSpinEdit>("TSpinEdit");
  RegisterComponentClass<TNotebook>("TNotebook");
  RegisterComponentClass<TPage>("TPage");
  RegisterComponentClass<TTimerComponent>("TTimer");
  RegisterComponentClass<TImageList>("TImageList");
  RegisterComponentClass<TListView>("TListView");
  RegisterComponentClass<TTreeView>("TTreeView");
  RegisterComponentClass<TPageControl>("TPageControl");
  RegisterComponentClass<TTabSheet>("TTabSheet");
  RegisterComponentClass<TTabControl>("TTabControl");
  RegisterComponentClass<TStatusBar>("TStatusBar");
  RegisterComponentClass<TProgressBar>("TProgressBar");
  RegisterComponentClass<TRichEdit>("TRichEdit");
  RegisterComponentClass<TTextViewer>("TTextViewer");
  RegisterComponentClass<TGauge>("TGauge");
  RegisterComponentClass<TOpenDialog>("TOpenDialog");
  RegisterComponentClass<TSaveDialog>("TSaveDialog");
  RegisterComponentClass<TDriveComboBox>("TDriveComboBox");
  RegisterComponentClass<TDirectoryListBox>("TDirectoryListBox");
  RegisterComponentClass<THeaderControl>("THeaderControl");
}
