#include "filetools/HexViews.h"

#include "filetools/DiskSectors.h"
#include "filetools/HexDump.h"
#include "filetools/HexEditor.h"
#include "filetools/HexViews_frm.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewHost.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

// Both views' bars are in one description, loaded once both views have
// added their handlers.
void LoadHexViewPanels(TViewHost& Host) { LoadViewPanel(Host, HexViewsFrm, "HexViews.frm"); }

namespace {

// The page the three views share, each bar shown or hidden as View wants.
TPanel* ShowBars(TViewHost& Host, TViewId View, bool EditorBar, bool SectorBar) {
  TControl *editorBar = nullptr, *sectorBar = nullptr;
  TPanel* page = nullptr;
  TViewBinder(Host, View)(editorBar, "Panel45")(sectorBar, "Panel46")(page, "HexEditPanel");
  editorBar->SetVisible(EditorBar);
  sectorBar->SetVisible(SectorBar);
  return page;
}

THexDumpEx* NewDump(TViewHost& Host, TViewPart<THexDumpEx>& Part, TPanel* Page) {
  auto* dump = Part.Make(Host, Page);
  // Lines of columns: a fixed-pitch face, whatever the system lacks.
  dump->Font().SetName(FixedPitchFace("FixedSys"));
  dump->SetShowCharacters(true);
  dump->SetAlign(TAlign::alClient);
  return dump;
}

}  // namespace

// ---- hex file editor --------------------------------------------------------

void THexEditorView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("BitBtn9Click", this, &THexEditorView::OpenClick);
  Host.AddHandler("BitBtn12Click", this, &THexEditorView::SaveClick);
  Host.AddHandler("sdfsdfChange", this, &THexEditorView::FontSizeChange);
  Host.AddHandler("HexEditor1StateChanged", this, &THexEditorView::StateChanged);
}

void THexEditorView::Build(TViewHost& Host) {
  FHost = &Host;
  TViewBinder(Host, TViewId::HexEditor)(FSaveButton, "BitBtn12")(FOpenDialog, "OpenDialog1")(FFontSize, "sdfsdf");
  TPanel* page = ShowBars(Host, TViewId::HexEditor, true, false);
  auto* editor = FEditor.Make(Host, page);
  editor->SetAlign(TAlign::alClient);
  editor->Font().SetName(FixedPitchFace(editor->Font().Name()));
  editor->SetAllowInsertMode(true);
  editor->OnStateChanged = Host.HandlerNamed<TNotifyEvent>("HexEditor1StateChanged");
  FSaveButton->SetEnabled(false);
  FStepsAtOpen = editor->Model().RecordedSteps();
  editor->HandleNeeded();
  StateChanged(editor);
}

bool THexEditorView::SaveDocument() {
  THexEditor* editor = Editor();
  std::string name = editor->FileName();
  if (name == "Untitled" || name == "---") {
    TSaveDialog dialog(nullptr);
    dialog.Filter = "All files|*.*";
    dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
    if (!dialog.Execute()) return false;
    name = dialog.FileName;
  }
  if (editor->SaveToFile(name)) {
    StateChanged(editor);
    return true;
  }
  MessageDlg(editor->Model().LastError(), TMsgDlgType::mtError, mbOK, 0);
  return false;
}

bool THexEditorView::SaveChangesFirst() {
  THexEditor* editor = Editor();
  if (!editor || !editor->Modified()) return true;
  // Every way out asks alike: Yes saves, No lets the edits go, Cancel
  // stays with them.
  switch (Application->MessageBox("File modified, save changes?", "Probewise XP", MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: return SaveDocument();
    case IDNO: return true;
    default: return false;
  }
}

bool THexEditorView::CanLeave(TViewHost& Host) {
  FHost = &Host;
  if (Host.ShownView() != ViewNumber(TViewId::HexEditor)) return true;
  return SaveChangesFirst();
}

void THexEditorView::OpenClick(TObject*) {
  THexEditor* editor = Editor();
  if (!editor) return;
  // Cancel, or a save that was wanted and failed, keeps the document.
  if (!SaveChangesFirst()) return;
  FOpenDialog->FileName = "*.*";
  if (FOpenDialog->Execute() && !editor->LoadFromFile(FOpenDialog->FileName) && !editor->Model().LastError().empty())
    MessageDlg(editor->Model().LastError(), TMsgDlgType::mtError, mbOK, 0);
  // Opened or not (the dialog cancelled keeps the document), Save waits for
  // the next change.
  FSaveButton->SetEnabled(false);
  FStepsAtOpen = editor->Model().RecordedSteps();
  StateChanged(editor);
}

void THexEditorView::SaveClick(TObject*) {
  THexEditor* editor = Editor();
  if (editor && editor->Modified()) SaveDocument();
}

void THexEditorView::FontSizeChange(TObject*) {
  THexEditor* editor = Editor();
  if (!editor) return;
  const int size = FFontSize->Value();
  if (size > 0) editor->Font().SetSize(size);
}

void THexEditorView::StateChanged(TObject*) {
  THexEditor* editor = Editor();
  if (!editor) return;
  FHost->SetStatusText(2, "Pos : " + std::to_string(editor->GetCursorPos()));
  if (editor->Modified() && editor->Model().RecordedSteps() != FStepsAtOpen) FSaveButton->SetEnabled(true);
  FHost->SetStatusText(3, "File: " + ExtractFileName(editor->FileName()) + " Size : " +
                              std::to_string(editor->DataSize()) + (editor->Modified() ? " [modified]" : ""));
}

// ---- disk sector viewer -----------------------------------------------------

void TSectorView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ComboBox2Change", this, &TSectorView::DriveChange);
  Host.AddHandler("DiskSectorSEChange", this, &TSectorView::SectorChange);
}

void TSectorView::Build(TViewHost& Host) {
  FHost = &Host;
  TViewBinder(Host, TViewId::SectorViewer)(FDriveList, "ComboBox2")(FSectorNumber, "DiskSectorSE");
  TPanel* page = ShowBars(Host, TViewId::SectorViewer, false, true);
  NewDump(Host, FDump, page);
  FSelected = -1;
}

void TSectorView::Fill(TViewHost&) {
  TComboBox* combo = FDriveList;
  combo->Items().Clear();
  FDrives.clear();
  for (int d = 0; d <= 255; ++d) {
    TDriveParameters p{};
    if (!GetDriveParameters(d, p)) continue;
    FDrives.push_back(d);
    combo->Items().Add(DiskListText(p.TotalSectors, (p.InfoFlags & 4) != 0));
  }
  combo->SetText("<no disk selected>");
  if (THexDumpEx* dump = FDump.get()) {
    dump->SetAddress(FSector.data());
    dump->SetDataSize(512);
    dump->SetCurrentLine(0);
  }
}

void TSectorView::DriveChange(TObject*) {
  // Bound once the view has been built: before, the list has no disks.
  if (!FDriveList) return;
  const int index = FDriveList->ItemIndex();
  // Typed text leaves no item chosen.
  if (index < 0 || index >= static_cast<int>(FDrives.size())) return;
  FSelected = FDrives[static_cast<size_t>(index)];
  if (!GetDriveParameters(FSelected, FParams)) FParams = TDriveParameters{};
  TSpinEdit* spin = FSectorNumber;
  auto change = spin->OnChange;
  spin->OnChange = nullptr;
  spin->SetValue(0);
  spin->OnChange = change;
  SectorChange(spin);
}

void TSectorView::SectorChange(TObject*) {
  if (FHost->ShownView() != ViewNumber(TViewId::SectorViewer)) return;
  if (FSelected < 0) {
    ShowMessage("Select a drive to read...");
    return;
  }
  const int64_t sector = FSectorNumber->Value();
  if (sector < 0 || static_cast<uint64_t>(sector) >= FParams.TotalSectors) return;
  // The reader leaves the question to us: a box through the UI's sink.
  const TSectorReadFailed ask = [](uint32_t Error, int Drive, uint64_t Lba, int Count) {
    switch (Application->MessageBox(SectorReadErrorText(Error, Drive, Lba, Count), "NT_read error",
                                    MB_ABORTRETRYIGNORE | MB_ICONWARNING)) {
      case IDRETRY: return TSectorReadAnswer::Retry;
      case IDIGNORE: return TSectorReadAnswer::Ignore;
      default: return TSectorReadAnswer::Abort;
    }
  };
  if (ReadSectors(FSelected, static_cast<uint64_t>(sector), 1, ask, FSector.data())) {
    if (FDump) FDump->Invalidate();
  } else {
    // Which disk and sector, and the system's reason.
    const int error = GetLastOSError();
    MessageDlg("Error reading drive " + DeviceNameForDrive(FSelected) + ", sector " + std::to_string(sector) + ":\r\n" +
                   SysErrorMessage(error),
               TMsgDlgType::mtInformation, mbOK, 0);
  }
}

// ---- ROM/BIOS dump ----------------------------------------------------------

void TRomView::Build(TViewHost& Host) {
  // Where physical memory cannot be read the buffer keeps what it held
  // (zeros the first time); the status line says so, or the bytes would
  // pass for the ROM.
  if (!ReadBiosRom(FBuffer.data()))
    Host.SetStatusText(3, Concat({"ROM/BIOS not read: ", BiosRomDevice, ": ", SysErrorMessage(GetLastOSError())}));
  THexDumpEx* dump = NewDump(Host, FDump, ShowBars(Host, TViewId::RomBios, false, false));
  dump->SetAddress(FBuffer.data());
  dump->SetDataSize(0x10000);
  dump->SetCurrentLine(0);
}
