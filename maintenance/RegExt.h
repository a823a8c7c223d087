// TRegForm: the file associations viewer, a modal dialog. It lists every
// file extension of HKEY_CLASSES_ROOT and shows, for the chosen one, its
// file type, the type's name, the verbs of the type and those of the
// extension itself, and for the chosen verb its command line and DDE
// settings. It only reads the registry; keys that do not open leave their
// fields empty.
#pragma once

#include <string>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TRegForm : public TForm {
 public:
  explicit TRegForm(TComponent* AOwner);
  PRBW_CLASS(TRegForm)

  TListBox* lstExtensions = nullptr;
  TEdit* edtExtName = nullptr;
  TEdit* edtExplorerName = nullptr;
  TListBox* lstAppActions = nullptr;
  TListBox* lstDirActions = nullptr;
  TEdit* edtCmdLine = nullptr;
  TEdit* edtDDECommand = nullptr;
  TEdit* edtDDEApp = nullptr;
  TEdit* edtDDETopic = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;

  void FormCreate(TObject* Sender);
  // Fills the list at the first showing only.
  void FormShow(TObject* Sender);
  // Refresh: the extensions read again, the first one shown.
  void BitBtn2Click(TObject* Sender);
  // Done.
  void BitBtn1Click(TObject* Sender);
  void lstExtensionsClick(TObject* Sender);
  // Either verb list: the other one loses its selection.
  void lstAppActionsClick(TObject* Sender);
  // A right click selects as a left click does.
  void lstExtensionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void lstAppActionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void lstDirActionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

 private:
  void ShowExtension();
  void ClearDetails();
  void FillVerbList(TListBox* List, const std::string& KeyPath);
  void ShowVerb(TListBox* List);
  static void RightClickSelects(TObject* Sender, TMouseButton Button, int32_t X, int32_t Y);
  // The extension chosen, without its dot; "" when none.
  std::string Extension() const;
  bool FFilled = false;
};
