// TPrintSetup: the dialog every printout of the program goes through. The
// caller hands it a list view or text lines (or both: the list first) and
// an optional subtitle and shows it modally; the user picks orientation,
// paper, margins and title and presses Print or Preview, and the form lays
// the lines out with its own print object: the title centred at the top of
// every page, "Page n of N" at the top right, one line below the other.
//
//   auto form = std::make_unique<TPrintSetup>(Application);
//   form->Subtitle = "Processes";
//   form->Lines = &ReportList;       // not owned
//   form->ShowModal();
#pragma once

#include <memory>
#include <string>

#include "ui/Forms.h"

class TBitBtn;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TListView;
class TPanel;
class TRadioGroup;
class TRptPrintObject;
class TStrings;

class TPrintSetup : public TForm {
 public:
  explicit TPrintSetup(TComponent* AOwner);
  PRBW_CLASS(TPrintSetup)

  std::string Subtitle;
  TListView* ListView = nullptr;
  TStrings* Lines = nullptr;
  float PrintableWidth = 0;  // inches, computed when printing
  TRptPrintObject* PRN = nullptr;

  void FormShow(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn3Click(TObject* Sender);
  // Lays out and outputs the report; false (with the message shown) when a
  // margin is not a number, and nothing is printed.
  bool PrintReport();

  TPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
  TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
  TRadioGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
};
