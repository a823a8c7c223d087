#include "ui/ImgList.h"

#include "ui/WinUtil.h"

const TPropertyTable& TImageList::ClassProperties() {
  static const TPropertyTableOf<TImageList> t("TImageList", &TComponent::ClassProperties(), [](auto& p) {
    p.Integer("Width", [](TImageList& c) { return c.Width(); }, [](TImageList& c, int32_t v) { c.SetWidth(v); });
    p.Integer("Height", [](TImageList& c) { return c.Height(); }, [](TImageList& c, int32_t v) { c.SetHeight(v); });
    p.Boolean("Masked", [](TImageList& c) { return c.Masked(); }, [](TImageList& c, bool v) { c.SetMasked(v); });
    p.Integer("AllocBy", [](TImageList& c) { return c.AllocBy; }, [](TImageList& c, int32_t v) { c.AllocBy = v; });
  });
  return t;
}

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TImageList::~TImageList() {
  if (FHandle) ImageList_Destroy(FHandle);
}

void TImageList::Recreate() {
  if (FHandle) {
    ImageList_Destroy(FHandle);
    FHandle = nullptr;
  }
  Changed();
}

void TImageList::SetWidth(int32_t Value) {
  if (Value == FWidth || Value <= 0 || Value > 256) return;
  FWidth = Value;
  Recreate();
}

void TImageList::SetHeight(int32_t Value) {
  if (Value == FHeight || Value <= 0 || Value > 256) return;
  FHeight = Value;
  Recreate();
}

void TImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  Recreate();
}

HIMAGELIST TImageList::Handle() {
  if (!FHandle) {
    InitCommonControlsOnce();
    FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | (FMasked ? ILC_MASK : 0), AllocBy, AllocBy);
    if (!FHandle) RaiseLastWin32Error("ImageList_Create");
  }
  return FHandle;
}

int TImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

int TImageList::Add(TBitmap& Image, TBitmap* Mask) {
  int i = ImageList_Add(Handle(), Image.Handle(), Mask ? Mask->Handle() : nullptr);
  Changed();
  return i;
}

int TImageList::AddMasked(TBitmap& Image, TColor MaskColor) {
  // The list takes the mask from a device bitmap; our DIB section has to be out of any context.
  Image.FreeCanvas();
  int i = ImageList_AddMasked(Handle(), Image.Handle(), ColorToRGB(MaskColor));
  Changed();
  return i;
}

int TImageList::AddIcon(TIcon& Icon) {
  int i = ImageList_ReplaceIcon(Handle(), -1, Icon.Handle());
  Changed();
  return i;
}

void TImageList::Replace(int Index, TBitmap& Image, TBitmap* Mask) {
  ImageList_Replace(Handle(), Index, Image.Handle(), Mask ? Mask->Handle() : nullptr);
  Changed();
}

void TImageList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EListError("Image index out of range (" + std::to_string(Index) + ")");
  ImageList_Remove(FHandle, Index);
  Changed();
}

void TImageList::Clear() {
  if (FHandle) ImageList_Remove(FHandle, -1);
  Changed();
}

void TImageList::Draw(TCanvas& Canvas, int32_t X, int32_t Y, int Index, bool Enabled) {
  if (!FHandle || Index < 0 || Index >= Count() || !Canvas.Handle()) return;
  UINT style = FMasked ? ILD_TRANSPARENT : ILD_NORMAL;
  if (!Enabled) style |= ILD_BLEND50;
  ImageList_Draw(FHandle, Index, Canvas.Handle(), X, Y, style);
}

void TImageList::GetBitmap(int Index, TBitmap& Image) {
  Image.SetPixelFormat(TPixelFormat::pf24bit);
  Image.SetSize(FWidth, FHeight);
  Image.Canvas().Brush().SetColor(clWhite);
  Image.Canvas().FillRect({0, 0, FWidth, FHeight});
  Draw(Image.Canvas(), 0, 0, Index);
}

void TImageList::GetIcon(int Index, TIcon& Icon) {
  if (!FHandle || Index < 0 || Index >= Count()) return;
  Icon.SetHandle(ImageList_GetIcon(FHandle, Index, ILD_TRANSPARENT));
}
