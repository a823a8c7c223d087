// TAboutForm: the about box (product, version and the maker's notice).
#pragma once

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TAboutForm : public TForm {
 public:
  explicit TAboutForm(TComponent* AOwner);
  PRBW_CLASS(TAboutForm)

  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;
  TBitBtn* BitBtn1 = nullptr;

  void FormShow(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
};

// The maker's notice shown under the version.
inline constexpr const char* AboutNoticeText =
    "Copyright (c) 2002 Brel Software. This program is freeware: use and pass it on freely, "
    "but do not sell it or change it.";
