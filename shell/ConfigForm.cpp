#include "shell/ConfigForm.h"

#include "shell/ConfigForm_frm.h"

#include "rtl/Files.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "shell/MonitorRules.h"
#include "shell/ShellText.h"

TConfigForm::TConfigForm(TComponent* AOwner) : TForm(AOwner) {
  ProgramFolder = ExtractFilePath(Application->ExeName());
  BindField("PageControl1", PageControl1);
  BindField("Edit1", Edit1);
  BindField("Edit2", Edit2);
  BindField("CheckBox1", CheckBox1);
  BindField("Edit3", Edit3);
  BindField("SpeedButton1", SpeedButton1);
  BindField("SpinEdit1", SpinEdit1);
  BindField("SpinEdit2", SpinEdit2);
  BindField("SpinEdit3", SpinEdit3);
  BindField("SpinEdit4", SpinEdit4);
  BindField("CheckBox2", CheckBox2);
  BindField("SpinEdit5", SpinEdit5);
  BindField("SpinEdit6", SpinEdit6);
  BindField("CheckBox3", CheckBox3);
  BindField("SpinEdit7", SpinEdit7);
  BindField("Edit4", Edit4);
  BindField("CheckBox4", CheckBox4);
  BindField("SpinEdit8", SpinEdit8);
  BindField("Edit5", Edit5);
  BindField("RadioGroup1", RadioGroup1);
  BindField("RadioGroup2", RadioGroup2);
  BindField("BitBtn1", BitBtn1);
  BindField("BitBtn2", BitBtn2);
  BindField("OpenDialog1", OpenDialog1);
  Handlers().Add("FormShow", this, &TConfigForm::FormShow);
  Handlers().Add("BitBtn1Click", this, &TConfigForm::BitBtn1Click);
  Handlers().Add("BitBtn2Click", this, &TConfigForm::BitBtn2Click);
  Handlers().Add("SpeedButton1Click", this, &TConfigForm::SpeedButton1Click);
  LoadDescriptionText(ConfigFormDescription, "ConfigForm.frm");
}

void TConfigForm::FormShow(TObject*) {
  TConfigSettings c;
  TMonitorSettings m;
  {
    auto store = OpenSettingsStore();
    c = ReadConfigSettings(*store, ProgramFolder, TConfigReader::crOptionsForm);
    m = ReadMonitorSettings(*store, ProgramFolder, TConfigReader::crOptionsForm);
  }
  Edit1->SetText(c.IdText);
  Edit2->SetText(c.HTMLPath);
  CheckBox1->SetChecked(c.UseLanguageFile);
  Edit3->SetText(c.LanguageFile);
  SpinEdit2->SetValue(c.Geometry.Left);
  SpinEdit1->SetValue(c.Geometry.Top);
  SpinEdit4->SetValue(c.Geometry.Width);
  SpinEdit3->SetValue(c.Geometry.Height);
  CheckBox2->SetChecked(m.ShowMainMonitors);
  SpinEdit5->SetValue(m.G1THold);
  SpinEdit6->SetValue(m.G2THold);
  CheckBox3->SetChecked(m.ShowG3);
  SpinEdit7->SetValue(m.G3THold);
  Edit4->SetText(m.G3Drive.substr(0, 1));
  CheckBox4->SetChecked(m.ShowG4);
  SpinEdit8->SetValue(m.G4THold);
  Edit5->SetText(m.G4Drive.substr(0, 1));
  RadioGroup1->SetItemIndex(m.G4Type);
  RadioGroup2->SetItemIndex(m.MonitorType);
  Saved = true;
}

void TConfigForm::BitBtn1Click(TObject*) {
  using namespace Config;
  {
    auto store = OpenSettingsStore();
    store->WriteString(Section, sIdText, Edit1->Text());
    store->WriteString(Section, sHTMLPath, Edit2->Text());
    store->WriteBool(Section, bUseLanguageFile, CheckBox1->Checked());
    store->WriteString(Section, sLanguageFile, Edit3->Text());
    store->WriteInteger(Section, iLeft, SpinEdit2->Value());
    store->WriteInteger(Section, iTop, SpinEdit1->Value());
    store->WriteInteger(Section, iWidth, SpinEdit4->Value());
    store->WriteInteger(Section, iHeight, SpinEdit3->Value());
    store->WriteBool(Section, bShowMainMonitors, CheckBox2->Checked());
    store->WriteInteger(Section, iG1THold, SpinEdit5->Value());
    store->WriteInteger(Section, iG2THold, SpinEdit6->Value());
    store->WriteBool(Section, bShowG3, CheckBox3->Checked());
    store->WriteInteger(Section, iG3THold, SpinEdit7->Value());
    store->WriteString(Section, sG3Drive, MonitorDriveText(Edit4->Text(), ProgramFolder));
    store->WriteBool(Section, bShowG4, CheckBox4->Checked());
    store->WriteInteger(Section, iG4THold, SpinEdit8->Value());
    store->WriteString(Section, sG4Drive, MonitorDriveText(Edit5->Text(), ProgramFolder));
    store->WriteInteger(Section, iG4Type, RadioGroup1->ItemIndex());
    store->WriteInteger(Section, iMonitorType, RadioGroup2->ItemIndex());
  }
  Close();
}

void TConfigForm::BitBtn2Click(TObject*) {
  Saved = false;
  Close();
}

void TConfigForm::SpeedButton1Click(TObject*) {
  OpenDialog1->FileName = "*.ini";
  if (OpenDialog1->Execute()) Edit3->SetText(OpenDialog1->FileName);
}
