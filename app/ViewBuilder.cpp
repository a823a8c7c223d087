// The view builder: one view's controls at a time, made when the view
// opens and freed when the next one is built.
#include <any>
#include <type_traits>

#include "app/Main.h"
#include "rtl/Strings.h"
#include "rtl/Timer.h"
#include "shell/Helpers.h"
#include "shell/Lang.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Gauges.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/SortListView.h"

namespace {

// "c:\  [system]": the letter, ":\", two blanks and the volume label in
// brackets, lower-cased; "[]" when the volume cannot be read.
std::string DriveItemText(char Letter) {
  std::string root = std::string(1, Letter) + ":\\";
  char label[MAX_PATH + 1] = {};
  std::string text;
  if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) text = label;
  return root + "  [" + LowerCase(text) + "]";
}

}  // namespace

// The 24 drives "c" to "z" of the software search and snapshot views; no
// "insert a disk" box while their labels are read.
void FillDriveCheckList(TCheckListBox& List) {
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  List.Items().BeginUpdate();
  try {
    List.Items().Clear();
    for (char letter = 'c'; letter <= 'z'; ++letter) List.Items().Add(DriveItemText(letter));
  } catch (...) {
    List.Items().EndUpdate();
    SetErrorMode(oldMode);
    throw;
  }
  List.Items().EndUpdate();
  SetErrorMode(oldMode);
}

// ---- Slots ----

TSortListView* TPRBWForm::MainList() const { return static_cast<TSortListView*>(Slot(TViewSlot::MainList)); }
TRichEdit* TPRBWForm::RichEdit() const { return static_cast<TRichEdit*>(Slot(TViewSlot::RichEdit)); }
TTreeView* TPRBWForm::Tree() const { return static_cast<TTreeView*>(Slot(TViewSlot::Tree)); }
TMemo* TPRBWForm::Memo() const { return static_cast<TMemo*>(Slot(TViewSlot::Memo)); }

TWinControl* TPRBWForm::FindPanel(const std::string& Name) const {
  return dynamic_cast<TWinControl*>(FindComponent(Name));
}

TWinControl* TPRBWForm::Parent(const std::string& Name) const {
  TWinControl* p = FindPanel(Name);
  if (!p) throw EComponentError("The main form has no control " + Name);
  return p;
}

void TPRBWForm::BringPanelToFront(const std::string& Name) {
  if (TWinControl* p = FindPanel(Name)) SetControlsZOrder({p}, true);
}

template <class T>
T* TPRBWForm::NewSlot(TViewSlot Which, TWinControl* ParentControl) {
  TObject*& slot = FSlots[static_cast<size_t>(Which)];
  // A slot filled twice would lose its first object.
  if (slot) throw EComponentError("View slot in use");
  T* object;
  if constexpr (std::is_base_of_v<TComponent, T>) object = new T(Application);
  else object = new T();
  slot = object;
  if constexpr (std::is_base_of_v<TControl, T>) {
    if (ParentControl) object->SetParent(ParentControl);
  }
  return object;
}

TSortListView* TPRBWForm::NewList(TViewSlot Which, const std::string& ParentName) {
  return NewSlot<TSortListView>(Which, Parent(ParentName));
}

void TPRBWForm::TearDownView() {
  for (TObject*& slot : FSlots) {
    TObject* object = slot;
    if (!object) continue;
    slot = nullptr;
    if (auto* component = dynamic_cast<TComponent*>(object)) component->Free();
    else delete object;
  }
}

void TPRBWForm::SetupListColumns(TSortListView* List, int Align, const std::string& Caption1,
                                 const std::string& Caption2, const std::string& Caption3,
                                 const std::string& Caption4, const std::string& Caption5, int32_t Width1,
                                 int32_t Width2, int32_t Width3, int32_t Width4, int32_t Width5,
                                 bool NoReportStyle) {
  List->SetAutoSort(true);
  switch (Align) {
    case 0: List->SetAlign(TAlign::alClient); break;
    case 1: List->SetAlign(TAlign::alLeft); break;
    case 2: List->SetAlign(TAlign::alBottom); break;
    default: break;
  }
  if (!NoReportStyle) List->SetViewStyle(TViewStyle::vsReport);
  // Lists show data: whole rows selected, captions not editable in place.
  List->SetReadOnly(true);
  List->SetRowSelect(true);
  const std::string* captions[] = {&Caption1, &Caption2, &Caption3, &Caption4, &Caption5};
  const int32_t widths[] = {Width1, Width2, Width3, Width4, Width5};
  for (int i = 0; i < 5; ++i) {
    if (widths[i] == 0) continue;
    auto* column = static_cast<TListColumn*>(List->Columns().Add());
    column->SetCaption(*captions[i]);
    column->SetWidth(widths[i]);
  }
}

void TPRBWForm::SetupRichEdit() {
  TRichEdit* edit = RichEdit();
  if (!edit) return;
  edit->SetAlign(TAlign::alClient);
  edit->SetPlainText(true);
  edit->SetWordWrap(false);
  edit->SetScrollBars(TScrollStyle::ssBoth);
}

// Wires a general button to the handler of that name when the program has
// it; a button whose handler is not built stays hidden. True when wired.
void TPRBWForm::ShowGeneralButton(TButton* Button, const std::string& Caption, const std::string& Handler) {
  const std::any* found = Handlers().Find(Handler);
  const TNotifyEvent* handler = found ? std::any_cast<TNotifyEvent>(found) : nullptr;
  if (!handler) return;
  if (!Caption.empty()) Button->SetCaption(Caption);
  Button->OnClick = *handler;
  Button->Show();
  if (Button == GeneralActionBtn || Button == GeneralBtn2) GeneralLowerPanel->Show();
}

namespace {

// A handler of the form by name, or nothing.
template <class Event>
Event HandlerNamed(TForm& Form, const std::string& Name) {
  const std::any* found = Form.Handlers().Find(Name);
  const Event* handler = found ? std::any_cast<Event>(found) : nullptr;
  return handler ? *handler : Event();
}

}  // namespace

// ---- BuildView ----

void TPRBWForm::BuildView(int Id) {
  CurrentView = Id;
  SetStatusText(3, "");

  switch (ViewTitleRule(Id)) {
    case TViewTitleRule::Set: DataPanelTitle->SetCaption(FLanguage->TranslateCaption(ViewTitle(Id))); break;
    case TViewTitleRule::Default: DataPanelTitle->SetCaption(DefaultViewTitle); break;
    case TViewTitleRule::Keep: break;
  }

  ShowControls({GeneralTimerPanel, GeneralBtn2, GeneralLowerPanel, GraphicLowerPanel, GraphicLowerBtnPanel,
                GeneralLeftPanel, GeneralTopPanel, GeneralRBPanel, Panel22, GeneralLowerPanelCenter},
               false);
  EnableControls({GeneralBtn2}, true);
  GeneralBtn2->SetHint("");
  // Every view that shows a general button wires it again.
  GeneralActionBtn->OnClick = nullptr;
  GeneralBtn2->OnClick = nullptr;

  TearDownView();

  if (ViewReady(Id)) CreateViewControls(Id);

  // The two views the builder finishes itself.
  if (Id == 0) {
    if (StepReady(TNavStep::Machine)) RunStep(TNavStep::Machine);
    BringPanelToFront("WkStnPanel");
  } else if (Id == 58) {
    BringPanelToFront("ProgramStartPanel");
  }
}

bool TPRBWForm::ViewReady(int Id) const {
  if (Id < 0 || Id >= ViewCount) return true;
  switch (Id) {
    case 0: return StepReady(TNavStep::Machine);
    case 27: case 34: case 35: case 58: return true;  // nothing to make
    default: break;
  }
  // The view of a shortcut-bar button is ready when its fill is; a view
  // without a fill of its own is a tool, built with its subsystem.
  for (int g = 0; g < NavGroupCount; ++g)
    for (int b = 0; b < NavGroup(g).ButtonCount; ++b) {
      const TNavButton* button = NavButton(g, b);
      if (button->ViewId == Id) return button->Step != TNavStep::None && StepReady(button->Step);
    }
  return false;
}

void TPRBWForm::CreateViewControls(int Id) {
  auto standardList = [&](std::initializer_list<std::pair<const char*, int32_t>> Columns) {
    TSortListView* list = NewList(TViewSlot::MainList, "GeneralPanel");
    std::string c[5];
    int32_t w[5] = {};
    int i = 0;
    for (const auto& col : Columns) {
      c[i] = col.first;
      w[i] = col.second;
      ++i;
    }
    SetupListColumns(list, 0, c[0], c[1], c[2], c[3], c[4], w[0], w[1], w[2], w[3], w[4], false);
    return list;
  };
  auto list = [&](TViewSlot Which, const std::string& ParentName,
                  std::initializer_list<std::pair<const char*, int32_t>> Columns, int Align = 0) {
    TSortListView* l = NewList(Which, ParentName);
    std::string c[5];
    int32_t w[5] = {};
    int i = 0;
    for (const auto& col : Columns) {
      c[i] = col.first;
      w[i] = col.second;
      ++i;
    }
    SetupListColumns(l, Align, c[0], c[1], c[2], c[3], c[4], w[0], w[1], w[2], w[3], w[4], false);
    return l;
  };
  auto listBox = [&](TViewSlot Which, const std::string& ParentName) {
    auto* box = NewSlot<TListBox>(Which, nullptr);
    box->SetAlign(TAlign::alClient);
    box->SetParent(Parent(ParentName));
    return box;
  };
  auto richEdit = [&](const std::string& ParentName) {
    auto* edit = NewSlot<TRichEdit>(TViewSlot::RichEdit, nullptr);
    edit->SetParent(Parent(ParentName));
    SetupRichEdit();
    return edit;
  };
  auto tree = [&](const std::string& ParentName) {
    auto* t = NewSlot<TTreeView>(TViewSlot::Tree, nullptr);
    t->SetAlign(TAlign::alClient);
    t->SetParent(Parent(ParentName));
    return t;
  };
  auto gauge = [&](const std::string& ParentName) {
    auto* g = NewSlot<TGauge>(TViewSlot::Gauge, nullptr);
    g->SetKind(TGaugeKind::gkHorizontalBar);
    g->SetAlign(TAlign::alClient);
    g->SetParent(Parent(ParentName));
    return g;
  };
  auto checkList = [&](TViewSlot Which, const std::string& ParentName) {
    auto* c = NewSlot<TCheckListBox>(Which, nullptr);
    c->SetAlign(TAlign::alClient);
    c->SetMultiSelect(true);
    c->SetParent(Parent(ParentName));
    return c;
  };
  auto memo = [&](const std::string& ParentName) {
    auto* m = NewSlot<TMemo>(TViewSlot::Memo, nullptr);
    m->SetAlign(TAlign::alClient);
    m->SetScrollBars(TScrollStyle::ssBoth);
    m->SetParent(Parent(ParentName));
    return m;
  };
  auto onClick = [&](TControl* Control, const char* Handler) {
    Control->OnClick = HandlerNamed<TNotifyEvent>(*this, Handler);
  };
  auto onDblClick = [&](TControl* Control, const char* Handler) {
    Control->OnDblClick = HandlerNamed<TNotifyEvent>(*this, Handler);
  };

  switch (Id) {
    case 1: list(TViewSlot::MainList, "Panel15", {{"Folder Name", 200}, {"Location", 400}}); break;
    case 2: checkList(TViewSlot::FirstCheckList, "Panel4"); break;
    case 3: gauge("Panel87"); break;
    case 5: gauge("Panel11"); break;
    case 6:
      list(TViewSlot::MainList, "Panel5", {{"Media Devices", 400}});
      list(TViewSlot::SecondList, "Panel18", {{"Driver", 200}, {"Device", 200}});
      break;
    case 7:
      listBox(TViewSlot::FirstListBox, "Panel14");
      listBox(TViewSlot::SecondListBox, "Panel13");
      list(TViewSlot::MainList, "Panel6", {{"Adapter Name", 400}});
      break;
    case 8: {
      TTreeView* t = tree("GeneralPanel");
      t->OnChange = HandlerNamed<TTVChangedEvent>(*this, "TreeChange");
      onDblClick(t, "cmProps");
      ShowGeneralButton(GeneralActionBtn, "&Properties", "cmProps");
      break;
    }
    case 9:
      ShowGeneralButton(GeneralActionBtn, "&Properties", "cmPrintSetup");
      standardList({{"Name", 200}, {"Port", 200}});
      break;
    case 10: standardList({{"Database", 300}}); break;
    case 11: gauge("Panel10"); break;
    case 12: memo("TimePanel"); break;
    case 13:
      ShowGeneralButton(GeneralActionBtn, "&Properties", "cmProcProps");
      ShowGeneralButton(GeneralBtn2, "&Terminate", "cmTerminate");
      standardList({{"PID", 100}, {"Image Name", 200}, {"Location", 200}});
      break;
    case 14: list(TViewSlot::MainList, "Panel21", {{"Name", 150}, {"Command Line", 300}}); break;
    case 15:
      ShowGeneralButton(GeneralActionBtn, "&Uninstall", "RunUninstall");
      GeneralBtn2->SetHint("Remove installed app from Registry");
      ShowGeneralButton(GeneralBtn2, "&Remove", "RemoveUninstallEntry");
      standardList({{"Software Title", 200}, {"Uninstall String", 200}, {"Data", 200}});
      break;
    case 16:
      tree("Panel41");
      listBox(TViewSlot::FirstListBox, "BevelPanel7");
      listBox(TViewSlot::SecondListBox, "Panel43");
      listBox(TViewSlot::ThirdListBox, "BevelPanel8");
      break;
    case 17: standardList({{"Index", 50}, {"Item", 100}, {"Value", 50}, {"Hex", 50}, {"Chr", 50}}); break;
    case 18:
      richEdit("IETopPanel");
      onClick(listBox(TViewSlot::FirstListBox, "Panel19"), "CookieLBClick");
      onDblClick(listBox(TViewSlot::SecondListBox, "Panel25"), "HistoryLBDblClick");
      onDblClick(listBox(TViewSlot::ThirdListBox, "Panel26"), "UrlLBDblClick");
      break;
    case 19:
      standardList({{"Device Class", 90}, {"Device Key", 90}, {"Description", 90}, {"Port Data", 300}});
      break;
    case 20: standardList({{"Service Name", 150}, {"Service Type", 150}, {"Status", 100}}); break;
    case 21:
      FillDriveCheckList(*checkList(TViewSlot::FirstCheckList, "GroupBox15"));
      list(TViewSlot::MainList, "TabSheet2",
           {{"File", 100}, {"Company Name", 100}, {"Description", 100}, {"Version", 100}, {"Path", 300}});
      break;
    case 22:
      ShowGeneralButton(GeneralActionBtn, "&Update Ports", "ShowIconsInFileBtnClick");
      standardList({{"Protocol", 80}, {"Local Address", 120}, {"Remote Address", 120}, {"State", 120}});
      break;
    case 23:
      richEdit("TabSheet5");
      checkList(TViewSlot::FirstCheckList, "TabSheet4");
      FillDriveCheckList(*checkList(TViewSlot::SecondCheckList, "GroupBox23"));
      break;
    case 24: {
      GeneralTopPanel->Show();
      ShowGeneralButton(GeneralActionBtn, "&Start Analysis", "BitBtn6Click");
      ShowGeneralButton(GeneralBtn2, "&Delete Selection", "BitBtn5Click");
      const struct {
        TCheckBox* Box;
        const char* Caption;
        bool Checked;
      } boxes[] = {
          {GeneralCB1, "Check HKEY_Current_User", false}, {GeneralCB2, "Check HKEY_Users", false},
          {GeneralCB3, "Check HKEY_Local_Machine", true},  {GeneralCB4, "Check HKEY_Classes_Root", false},
          {GeneralCB5, "Check HKEY_Current_Config", false}, {GeneralCB6, "Explore Software Keys only", true},
      };
      for (const auto& b : boxes) {
        b.Box->SetCaption(b.Caption);
        b.Box->SetChecked(b.Checked);
      }
      standardList({{"Registry Key", 250}, {"Last Modification", 100}, {"String Value", 150},
                    {"Invalid File/Path reference", 400}});
      break;
    }
    case 25: list(TViewSlot::MainList, "TabSheet7", {{"File", 200}, {"Reference", 100}, {"Data", 300}}); break;
    case 26: richEdit("GeneralPanel"); break;
    case 28: richEdit("TabSheet9"); break;
    case 29: standardList({{"Driver", 200}, {"Device", 200}}); break;
    case 30: {
      TRichEdit* edit = richEdit("GeneralPanel");
      edit->Font().SetName("Courier");
      edit->Font().SetSize(10);
      break;
    }
    case 31: {
      TTreeView* t = tree("LeftPanel");
      t->OnChange = HandlerNamed<TTVChangedEvent>(*this, "DirTreeChange");
      TListBox* files = listBox(TViewSlot::FirstListBox, "RightPanel");
      files->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
      onDblClick(files, "FileListDblClick");
      files->OnDrawItem = HandlerNamed<TDrawItemEvent>(*this, "FileListDrawItem");
      break;
    }
    case 32:
      memo("TabSheet21")->Font().SetName("Courier");
      list(TViewSlot::MainList, "TabSheet10",
           {{"Local IP", 100}, {"Local Port", 80}, {"Remote IP", 100}, {"Remote Port", 80}, {"State", 80}});
      list(TViewSlot::SecondList, "TabSheet11", {{"Local IP", 120}, {"Local Port", 80}});
      list(TViewSlot::ThirdList, "TabSheet12",
           {{"Interface Idx", 80}, {"IP Addr", 80}, {"Subnet Mask", 80}, {"Broadcast Addr", 90}, {"Reassembly Size", 90}});
      break;
    case 33:
      richEdit("WebPanel")->Hide();
      tree("WebPanel")->Hide();
      break;
    case 38:
      GeneralTimerPanel->Show();
      GeneralTimerCB->SetCaption("Only show TrueType fonts");
      GeneralTimerCB->OnClick = HandlerNamed<TNotifyEvent>(*this, "TTOnlyCBClick");
      GeneralTimerSE->SetValue(9);
      GeneralTimerSE->OnChange = HandlerNamed<TNotifyEvent>(*this, "SpinEdit1Change");
      break;
    case 39:
      ShowGeneralButton(GeneralActionBtn, "&Refresh", "ClipUpdateBtnClick");
      ShowGeneralButton(GeneralBtn2, "&Clear Clipboard", "GeneralBtn2Click");
      standardList({{"Format Code", 100}, {"Format Description", 300}});
      break;
    case 40: {
      listBox(TViewSlot::FirstListBox, "Panel97")->SetMultiSelect(true);
      listBox(TViewSlot::SecondListBox, "Panel98")->SetMultiSelect(true);
      list(TViewSlot::SecondList, "Panel1", {{"Days", 50}, {"Folder", 200}})->SetMultiSelect(true);
      list(TViewSlot::MainList, "TabSheet23",
           {{"File", 100}, {"Last write", 80}, {"Last access", 80}, {"Size", 80}, {"Path", 200}})
          ->SetMultiSelect(true);
      break;
    }
    case 41:
    case 43: richEdit("NetToolPanel"); break;
    case 42: {
      TSortListView* l = standardList(
          {{"Debug Even", 100}, {"Info", 150}, {"DLL Size", 75}, {"DLL Date", 75}, {"DLL Version", 75}});
      for (const auto& [caption, width] : {std::pair<const char*, int32_t>{"Checksum", 75}, {"Address", 75}, {"DLL Path", 300}}) {
        auto* column = static_cast<TListColumn*>(l->Columns().Add());
        column->SetCaption(caption);
        column->SetWidth(width);
      }
      break;
    }
    case 44:
    case 45:
    case 47:
    case 49:
    case 52: {
      // The graphics set-up.
      Application->ProcessMessages();
      const bool capture = Id == 49;
      GraphicLowerPanel->SetVisible(!capture);
      GraphicPanelLeft1->SetVisible(!capture);
      GraphicPanelLeft2->SetVisible(capture);
      if (Id != 52) {
        auto* box = NewSlot<TScrollBox>(TViewSlot::ScrollBox, nullptr);
        box->SetAutoScroll(true);
        box->SetAlign(TAlign::alClient);
        box->SetParent(Parent("Panel34"));
        auto* image = NewSlot<TImage>(TViewSlot::Image, nullptr);
        image->SetBounds(0, 0, image->Width(), image->Height());
        image->SetAutoSize(true);
        image->SetStretch(false);
        image->SetParent(box);
        ShowControls({Parent("Panel24"), Parent("Panel34"), image}, true);
        ShowControls({Parent("Panel95"), FindPanel("GraphicWB")}, false);
      } else {
        IconsInFileBtn->SetCaption("Scan Subdirectories");
        ShowControls({Panel22, GraphicLowerBtnPanel, FindPanel("GraphicWB"), Parent("Panel95")}, true);
        ShowControls({Parent("Panel34"), Parent("Panel24"), IconsInFolderBtn}, false);
        richEdit("Panel95");
        tree("Panel95");
        list(TViewSlot::MainList, "Panel29", {{"Title", 150}, {"Location", 350}});
      }
      if (Id == 44) {
        IconsInFileBtn->SetCaption("Show Icons in File");
        auto* images = NewSlot<TImageList>(TViewSlot::ImageList, nullptr);
        images->SetWidth(32);
        images->SetHeight(32);
        TSortListView* icons = NewList(TViewSlot::MainList, "Panel29");
        icons->SetAlign(TAlign::alClient);
        icons->SetViewStyle(TViewStyle::vsIcon);
        icons->SetLargeImages(images);
        onClick(icons, "IconListClick");
        ShowControls({IconsInFolderBtn, GraphicLowerBtnPanel}, true);
      } else if (Id == 45 || Id == 49) {
        TImageList* images = nullptr;
        if (Id == 45) {
          IconsInFileBtn->SetCaption("List Graphics");
          images = NewSlot<TImageList>(TViewSlot::ImageList, nullptr);
          images->SetWidth(64);
          images->SetHeight(64);
        }
        auto* thumbs = NewSlot<TListView>(TViewSlot::ThumbnailList, nullptr);
        thumbs->SetAlign(TAlign::alClient);
        thumbs->SetOwnerData(true);
        thumbs->SetMultiSelect(true);
        thumbs->SetHideSelection(false);
        thumbs->SetViewStyle(TViewStyle::vsIcon);
        if (images) thumbs->SetLargeImages(images);
        thumbs->OnChange = HandlerNamed<TLVChangeEvent>(*this, "lvThumbnailsChange");
        thumbs->OnData = HandlerNamed<TLVOwnerDataEvent>(*this, "lvThumbnailsData");
        thumbs->SetParent(Parent("Panel29"));
        if (Id == 45) {
          GraphicLowerBtnPanel->Show();
          IconsInFolderBtn->Hide();
        }
      } else if (Id == 47) {
        IconsInFileBtn->SetCaption("Get Resources");
        NewSlot<TRichEdit>(TViewSlot::RichEdit, static_cast<TScrollBox*>(Slot(TViewSlot::ScrollBox)));
        SetupRichEdit();
        GraphicLowerBtnPanel->Show();
        IconsInFolderBtn->Hide();
        onClick(list(TViewSlot::MainList, "Panel29", {{"Index", 70}, {"Resource Type", 150}, {"Resource Name", 150}}),
                "ResourceListClick");
      }
      break;
    }
    case 46: tree("GeneralPanel"); break;
    case 48:
      GeneralLeftPanel->Show();
      ShowGeneralButton(GeneralActionBtn, "Start", "StartDirMonitor");
      ShowGeneralButton(GeneralBtn2, "Stop", "StopDirMonitor");
      standardList({{"Time", 70}, {"Action", 70}, {"File Name", 300}});
      break;
    case 50: standardList({{"Server", 150}, {"Prog ID", 100}, {"Class ID", 100}, {"Location", 300}}); break;
    case 51: standardList({{"Atom ID", 80}, {"Size", 80}, {"String", 300}}); break;
    case 53: {
      TSortListView* l = standardList({{"Modify? Setting", 200}, {"Value", 300}, {"Source", 200}});
      l->SetStateImages(img);
      onDblClick(l, "EditTweakSetting");
      break;
    }
    case 54:
      standardList({{"Remote Name", 150}, {"Type", 70}, {"Comment", 120}, {"Provider", 120}});
      GeneralRB1->SetCaption("Network/Servers");
      GeneralRB1->SetChecked(true);
      GeneralRB2->SetCaption("Printers");
      GeneralRB3->SetCaption("Disks");
      GeneralRBPanel->Show();
      ShowGeneralButton(GeneralActionBtn, "", "SearchNetworkResourcesClick");
      break;
    case 55: richEdit("GeneralPanel"); break;
    case 56:
      Panel45->Show();
      Panel46->Hide();
      break;
    case 57:
      Panel45->Hide();
      Panel46->Show();
      break;
    case 59:
      richEdit("GeneralPanel");
      ShowGeneralButton(GeneralActionBtn, "&Start Defrag", "DefragMemory");
      break;
    case 60:
      standardList({{"Address", 150}, {"Hits", 70}, {"Modified", 80}, {"Expires", 80}, {"Full Path", 200}});
      ShowGeneralButton(GeneralActionBtn, "Get Cookies", "GetCookiesClick");
      ShowGeneralButton(GeneralBtn2, "Delete Cookie", "DeleteCookieClick");
      break;
    case 61:
      Panel45->Hide();
      Panel46->Hide();
      break;
    case 62: GeneralLowerPanel->Hide(); break;
    case 63: {
      TSortListView* located = list(TViewSlot::SecondList, "GeneralPanel", {{"Located in file(s)", 400}}, 1);
      located->SetWidth(190);
      located->SetMultiSelect(true);
      onClick(located, "ShowOrphanDetails");
      TSortListView* dlls = list(TViewSlot::MainList, "GeneralPanel", {{"DLL Name", 140}, {"Count", 50}}, 1);
      dlls->SetWidth(200);
      dlls->SetMultiSelect(true);
      onClick(dlls, "ListOrphanImporters");
      TSortListView* importers = list(TViewSlot::FourthList, "GeneralPanel", {{"Imported By", 200}});
      importers->SetMultiSelect(true);
      onClick(importers, "ShowImporterDetails");
      GeneralLowerPanelCenter->Show();
      BringPanelToFront("GeneralPanel");
      TSortListView* details = list(TViewSlot::ThirdList, "GeneralPanel",
                                    {{"File", 120}, {"Date", 80}, {"Size", 80}, {"Ver", 80}, {"Path", 300}}, 2);
      details->SetHeight(120);
      details->SetMultiSelect(true);
      ShowGeneralButton(GeneralActionBtn, "Start Search", "SearchDllOrphans");
      ShowGeneralButton(GeneralBtn2, "Delete File", "DeleteOrphanFiles");
      NewSlot<TStringList>(TViewSlot::FirstStringList, nullptr);
      NewSlot<TStringList>(TViewSlot::SecondStringList, nullptr);
      NewSlot<TStringList>(TViewSlot::ThirdStringList, nullptr);
      break;
    }
    case 64:
      standardList({{"Module Name", 120}, {"Global Count", 80}, {"Module ID", 80}, {"Owner Process", 110},
                    {"Full Path", 300}});
      break;
    case 65:
      standardList({{"Thread ID", 80}, {"Owner Process", 150}, {"Base Priority", 80}, {"Delta Priority", 80},
                    {"Flags", 80}});
      break;
    default:
      // 0, 4, 27, 34, 35, 36, 37, 58: no controls of their own.
      break;
  }
}
