// TClipboard: text, pictures and raw formats on the system clipboard.
#pragma once

#include <string>

#include "rtl/Object.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"

PRBW_EXCEPTION(EClipboardException, Exception);

class TClipboard : public TPersistent {
 public:
  TClipboard();
  ~TClipboard() override;
  PRBW_CLASS(TClipboard)
  // Nested; raises EClipboardException "Cannot open clipboard" when another program holds it.
  void Open();
  void Close();
  void Clear();
  bool HasFormat(UINT Format);
  int FormatCount();
  UINT Formats(int Index);
  std::string AsText();
  void SetAsText(const std::string& Value);
  // Takes TBitmap, TPicture (with a registered clipboard format) or TGraphic.
  void Assign(const TPersistent& Source) override;
  // Fills a picture or bitmap from the clipboard's bitmap.
  void AssignTo(TPersistent& Dest) const override;
  HANDLE GetAsHandle(UINT Format);
  // The clipboard owns Value afterwards.
  void SetAsHandle(UINT Format, HANDLE Value);

 private:
  HWND FWindow = nullptr;
  int FOpenRefCount = 0;
  bool FEmptied = false;
};

// The program's clipboard object.
TClipboard& Clipboard();
