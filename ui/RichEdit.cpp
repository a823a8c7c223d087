#include "ui/RichEdit.h"

#include <richedit.h>

#include "ui/WinUtil.h"

// ---- TRichEdit ----

const TPropertyTable& TRichEdit::ClassProperties() {
  static const TPropertyTableOf<TRichEdit> t("TRichEdit", &TMemo::ClassProperties(), [](auto& p) {
    p.Boolean("PlainText", [](TRichEdit& c) { return c.PlainText(); }, [](TRichEdit& c, bool v) { c.SetPlainText(v); });
    p.Boolean("HideSelection", [](TRichEdit& c) { return c.HideSelection(); }, [](TRichEdit& c, bool v) { c.SetHideSelection(v); });
  });
  return t;
}

TRichEdit::TRichEdit(TComponent* AOwner) : TMemo(AOwner) {}

void TRichEdit::CreateParams(TCreateParams& P) {
  TMemo::CreateParams(P);
  static HMODULE lib = LoadLibraryA("riched20.dll");
  if (!lib) RaiseLastWin32Error("Loading riched20.dll for TRichEdit");
  P.WinClassName = RICHEDIT_CLASSA;
  if (!FHideSelection) P.Style |= ES_NOHIDESEL;
}

void TRichEdit::InitWnd() {
  // The control's default limit is 32 KB of text.
  SendMessageA(FHandle, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
  if (FPlainText) {
    // The text mode can only change while the control is empty.
    std::string text = GetText();
    SetWindowTextA(FHandle, "");
    SendMessageA(FHandle, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    SetWindowTextA(FHandle, text.c_str());
  }
  SendMessageA(FHandle, EM_SETBKGNDCOLOR, 0, ColorToRGB(Color()));
  SendMessageA(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE);
  TMemo::InitWnd();
}

void TRichEdit::SetHideSelection(bool Value) {
  FHideSelection = Value;
  UpdateStyle(Value ? 0 : ES_NOHIDESEL, ES_NOHIDESEL);
}
