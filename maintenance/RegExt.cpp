#include "maintenance/RegExt.h"

#include "maintenance/RegExt_frm.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"

namespace {

// A registry object for one step: HKEY_CLASSES_ROOT, read rights only.
std::unique_ptr<TRegistry> ClassesRoot() {
  auto reg = std::make_unique<TRegistry>(KEY_READ);
  reg->SetRootKey(HKEY_CLASSES_ROOT);
  return reg;
}

// The open key's default value as text; "" when it holds none (or no text).
std::string DefaultText(TRegistry& Reg) {
  TRegDataType type = Reg.GetDataType("");
  if (type != rdString && type != rdExpandString) return {};
  return Reg.ReadString("");
}

// The default value of Path; "" when the key does not open.
std::string DefaultOf(TRegistry& Reg, const std::string& Path) {
  if (!Reg.OpenKey(Path, false)) return {};
  std::string text = DefaultText(Reg);
  Reg.CloseKey();
  return text;
}

}  // namespace

TRegForm::TRegForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("lstExtensions", lstExtensions);
  BindField("edtExtName", edtExtName);
  BindField("edtExplorerName", edtExplorerName);
  BindField("lstAppActions", lstAppActions);
  BindField("lstDirActions", lstDirActions);
  BindField("edtCmdLine", edtCmdLine);
  BindField("edtDDECommand", edtDDECommand);
  BindField("edtDDEApp", edtDDEApp);
  BindField("edtDDETopic", edtDDETopic);
  BindField("BitBtn1", BitBtn1);
  BindField("BitBtn2", BitBtn2);
  Handlers().Add("FormCreate", this, &TRegForm::FormCreate);
  Handlers().Add("FormShow", this, &TRegForm::FormShow);
  Handlers().Add("BitBtn1Click", this, &TRegForm::BitBtn1Click);
  Handlers().Add("BitBtn2Click", this, &TRegForm::BitBtn2Click);
  Handlers().Add("lstExtensionsClick", this, &TRegForm::lstExtensionsClick);
  Handlers().Add("lstAppActionsClick", this, &TRegForm::lstAppActionsClick);
  Handlers().Add("lstExtensionsMouseDown", this, &TRegForm::lstExtensionsMouseDown);
  Handlers().Add("lstAppActionsMouseDown", this, &TRegForm::lstAppActionsMouseDown);
  Handlers().Add("lstDirActionsMouseDown", this, &TRegForm::lstDirActionsMouseDown);
  LoadDescriptionText(RegExtDescription, "RegExt.frm");
}

void TRegForm::FormCreate(TObject*) { FFilled = false; }

void TRegForm::FormShow(TObject*) {
  if (FFilled) return;
  FFilled = true;
  BitBtn2Click(this);
}

void TRegForm::BitBtn1Click(TObject*) { Close(); }

void TRegForm::BitBtn2Click(TObject*) {
  ClearDetails();
  TStringList names;
  {
    auto reg = ClassesRoot();
    if (reg->OpenKey("\\", false)) reg->GetKeyNames(names);
  }
  lstExtensions->Items().BeginUpdate();
  lstExtensions->Items().Clear();
  for (int i = 0; i < names.Count(); ++i)
    if (!names[i].empty() && names[i][0] == '.') lstExtensions->Items().Add(names[i].substr(1));
  lstExtensions->Items().EndUpdate();
  if (lstExtensions->Items().Count() > 0) {
    lstExtensions->SetItemIndex(0);
    ShowExtension();
  }
}

std::string TRegForm::Extension() const {
  const int i = lstExtensions->ItemIndex();
  return i < 0 ? std::string() : lstExtensions->Items()[i];
}

void TRegForm::lstExtensionsClick(TObject*) {
  if (lstExtensions->ItemIndex() >= 0) ShowExtension();
}

void TRegForm::ClearDetails() {
  for (TEdit* edit : {edtExtName, edtExplorerName, edtCmdLine, edtDDECommand, edtDDEApp, edtDDETopic}) edit->Clear();
  lstAppActions->Clear();
  lstDirActions->Clear();
}

void TRegForm::ShowExtension() {
  ClearDetails();
  const std::string ext = Extension();
  auto reg = ClassesRoot();
  if (!reg->OpenKey("\\." + ext, false)) return;
  const std::string type = DefaultText(*reg);
  reg->CloseKey();
  edtExtName->SetText(type);
  FillVerbList(lstDirActions, "\\." + ext + "\\shell");
  // An extension without a file type has no type key (not the root's).
  if (type.empty() || !reg->OpenKey("\\" + type, false)) return;
  edtExplorerName->SetText(DefaultText(*reg));
  reg->CloseKey();
  FillVerbList(lstAppActions, "\\" + type + "\\shell");
}

void TRegForm::FillVerbList(TListBox* List, const std::string& KeyPath) {
  TStringList verbs;
  {
    auto reg = ClassesRoot();
    if (!reg->OpenKey(KeyPath, false)) return;
    reg->GetKeyNames(verbs);
  }
  List->Items().Assign(verbs);
  if (List->Items().Count() == 0) return;
  List->SetItemIndex(0);
  lstAppActionsClick(List);
}

void TRegForm::lstAppActionsClick(TObject* Sender) {
  auto* list = dynamic_cast<TListBox*>(Sender);
  if (!list) return;
  TListBox* other = list == lstAppActions ? lstDirActions : lstAppActions;
  other->SetItemIndex(-1);
  if (list->ItemIndex() >= 0) ShowVerb(list);
}

void TRegForm::ShowVerb(TListBox* List) {
  for (TEdit* edit : {edtCmdLine, edtDDECommand, edtDDEApp, edtDDETopic}) edit->Clear();
  const std::string verb = List->Items()[List->ItemIndex()];
  const std::string base = List == lstDirActions ? "\\." + Extension() + "\\shell\\" + verb
                                                 : "\\" + edtExtName->Text() + "\\shell\\" + verb;
  auto reg = ClassesRoot();
  if (reg->OpenKey(base + "\\command", false)) {
    edtCmdLine->SetText(DefaultText(*reg));
    reg->CloseKey();
  }
  if (reg->OpenKey(base + "\\ddeexec", false)) {
    edtDDECommand->SetText(DefaultText(*reg));
    reg->CloseKey();
    edtDDEApp->SetText(DefaultOf(*reg, base + "\\ddeexec\\application"));
    edtDDETopic->SetText(DefaultOf(*reg, base + "\\ddeexec\\topic"));
  }
}

void TRegForm::RightClickSelects(TObject* Sender, TMouseButton Button, int32_t X, int32_t Y) {
  auto* list = dynamic_cast<TListBox*>(Sender);
  if (!list || Button != TMouseButton::mbRight) return;
  const LPARAM at = MAKELPARAM(X, Y);
  SendMessageA(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list->Handle(), WM_LBUTTONUP, 0, at);
}

void TRegForm::lstExtensionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  RightClickSelects(Sender, Button, X, Y);
}
void TRegForm::lstAppActionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  RightClickSelects(Sender, Button, X, Y);
}
void TRegForm::lstDirActionsMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  RightClickSelects(Sender, Button, X, Y);
}
