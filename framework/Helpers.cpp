#include "framework/Helpers.h"

#include "rtl/win32.h"

#include <shellapi.h>

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/Control.h"
#include "ui/Forms.h"

std::string DateTimeText() {
  const TDateTime now = Now();
  return DateToStr(now) + " " + TimeToStr(now);
}

std::string NextCaptureFileName(const std::string& Folder) {
  // The date stem in its own format rather than by swapping the program's
  // short date format: nothing else sees a changed format meanwhile.
  const std::string stem = FormatDateTime("yymmdd", Date());
  std::string folder = Folder.empty() ? ExtractFilePath(Application->ExeName()) : Folder;
  return NextCaptureName(folder, stem, [](const std::string& Path) { return FileExists(Path); });
}

bool DeleteOrRecycleFile(const std::string& FileName, bool ToRecycleBin) {
  if (!FileExists(FileName)) return false;
  if (!ToRecycleBin) return DeleteFile(FileName);
  // The shell wants a list of names ending in two NULs; the buffer holds
  // the whole path however long it is.
  const std::string full = ExpandFileName(FileName);
  std::vector<char> from(full.size() + 2, '\0');
  full.copy(from.data(), full.size());
  SHFILEOPSTRUCTA op{};
  op.hwnd = nullptr;
  op.wFunc = FO_DELETE;
  op.pFrom = from.data();
  op.fFlags = FOF_ALLOWUNDO | FOF_FILESONLY | FOF_NOCONFIRMATION | FOF_SILENT;
  return SHFileOperationA(&op) == 0;
}

namespace {

void EnableTree(TControl* Control, bool Enabled) {
  Control->SetEnabled(Enabled);
  if (auto* win = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < win->ControlCount(); ++i) EnableTree(win->Controls(i), Enabled);
}

void ZOrderTree(TControl* Control, bool ToFront) {
  if (ToFront) Control->BringToFront();
  else Control->SendToBack();
  if (auto* win = dynamic_cast<TWinControl*>(Control)) {
    // A copy: changing the z-order may reorder the child list.
    std::vector<TControl*> children;
    for (int i = 0; i < win->ControlCount(); ++i) children.push_back(win->Controls(i));
    for (TControl* c : children) ZOrderTree(c, ToFront);
  }
}

}  // namespace

void EnableControls(const std::vector<TControl*>& Controls, bool Enabled) {
  for (TControl* c : Controls)
    if (c) EnableTree(c, Enabled);
}

void ShowControls(const std::vector<TControl*>& Controls, bool Show) {
  for (TControl* c : Controls)
    if (c) c->SetVisible(Show);
}

void SetControlsZOrder(const std::vector<TControl*>& Controls, bool ToFront) {
  for (TControl* c : Controls)
    if (c) ZOrderTree(c, ToFront);
}

std::string ClipboardFormatName(uint32_t Format) {
  if (const char* name = StandardClipboardFormatName(Format)) return name;
  char buffer[256];
  int length = GetClipboardFormatNameA(Format, buffer, 255);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

bool IsFixedPitchFace(const std::string& Face) {
  TWindowDC screen(nullptr);
  TOwnedGdiObject font(CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, Face.c_str()));
  if (!font) return false;
  TSelectObject select(screen.Get(), font.Get());
  char got[LF_FACESIZE] = {};
  TEXTMETRICA tm{};
  // The bit named fixed pitch is set for variable-pitch faces.
  return GetTextFaceA(screen.Get(), LF_FACESIZE, got) > 0 && SameText(got, Face) && GetTextMetricsA(screen.Get(), &tm) &&
         !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) && tm.tmCharSet != SYMBOL_CHARSET;
}

std::string FixedPitchFace(const std::string& Preferred) {
  if (IsFixedPitchFace(Preferred)) return Preferred;
  for (const char* face : {"Courier New", "Lucida Console", "Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS"})
    if (IsFixedPitchFace(face)) return face;
  for (const std::string& face : Screen->Fonts())
    if (IsFixedPitchFace(face)) return face;
  return Preferred;
}
