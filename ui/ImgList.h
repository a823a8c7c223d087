// TImageList over the common controls' image lists (HIMAGELIST): small,
// large and state images of list and tree views, 16x16 up to 64x64.
#pragma once

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"

#include <commctrl.h>

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner);
  ~TImageList() override;
  PRBW_CLASS(TImageList)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // A new size empties the list.
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  int32_t AllocBy = 4;

  HIMAGELIST Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  int Count() const;
  // The image is copied; the index of the new image, -1 on failure.
  int Add(TBitmap& Image, TBitmap* Mask);
  // Pixels of MaskColor become transparent.
  int AddMasked(TBitmap& Image, TColor MaskColor);
  int AddIcon(TIcon& Icon);
  void Replace(int Index, TBitmap& Image, TBitmap* Mask);
  void Delete(int Index);
  void Clear();
  void Draw(TCanvas& Canvas, int32_t X, int32_t Y, int Index, bool Enabled = true);
  void GetBitmap(int Index, TBitmap& Image);
  void GetIcon(int Index, TIcon& Icon);
  TNotifyEvent OnChange;

 protected:
  virtual void Changed() { FireEvent(OnChange, this); }

 private:
  void Recreate();
  HIMAGELIST FHandle = nullptr;
  int32_t FWidth = 16, FHeight = 16;
  bool FMasked = true;
};
