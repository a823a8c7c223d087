#include "ui/HeaderControl.h"

#include "ui/WinUtil.h"

const TPropertyTable& THeaderControl::ClassProperties() {
  // Sections as ["caption:width", ...].
  static const TPropertyTableOf<THeaderControl> t("THeaderControl", &TWinControl::ClassProperties(), [](auto& p) {
    p.Strings(
        "Sections",
        [](THeaderControl& c) {
          std::vector<std::string> v;
          for (const auto& s : c.FSections) v.push_back(s.Text + ":" + std::to_string(s.Width));
          return v;
        },
        [](THeaderControl& c, const std::vector<std::string>& v) {
          c.ClearSections();
          for (const std::string& s : v) {
            const size_t colon = s.rfind(':');
            c.AddSection(s.substr(0, colon), colon == std::string::npos ? 50 : std::stoi(s.substr(colon + 1)));
          }
        });
  });
  return t;
}

THeaderControl::THeaderControl(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 300;
  FHeight = 17;
  FAlign = TAlign::alTop;
}

void THeaderControl::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = WC_HEADERA;
  P.Style &= ~static_cast<DWORD>(WS_TABSTOP);
  P.Style |= HDS_BUTTONS | HDS_HORZ;
  P.ExStyle = 0;
}

void THeaderControl::InsertItem(int Index) {
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.fmt = HDF_LEFT | HDF_STRING;
  item.cxy = FSections[static_cast<size_t>(Index)].Width;
  item.pszText = const_cast<char*>(FSections[static_cast<size_t>(Index)].Text.c_str());
  SendMessageA(FHandle, HDM_INSERTITEMA, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&item));
}

void THeaderControl::InitWnd() {
  for (int i = 0; i < SectionCount(); ++i) InsertItem(i);
}

void THeaderControl::AddSection(const std::string& Text, int32_t Width) {
  FSections.push_back({Text, Width});
  if (FHandle) InsertItem(SectionCount() - 1);
}

void THeaderControl::ClearSections() {
  FSections.clear();
  if (FHandle)
    while (SendMessageA(FHandle, HDM_DELETEITEM, 0, 0)) {
    }
}

void THeaderControl::SetSectionWidth(int Index, int32_t Width) {
  FSections.at(static_cast<size_t>(Index)).Width = Width;
  if (FHandle) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = Width;
    SendMessageA(FHandle, HDM_SETITEMA, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&item));
  }
  if (OnSectionResize) OnSectionResize(this, Index);
}

int32_t THeaderControl::SectionLeft(int Index) const {
  int32_t left = 0;
  for (int i = 0; i < Index; ++i) left += FSections[static_cast<size_t>(i)].Width;
  return left;
}

bool THeaderControl::CNNotify(NMHDR* Header, LRESULT& Result) {
  auto* nm = reinterpret_cast<NMHEADERA*>(Header);
  const int index = nm->iItem;
  switch (Header->code) {
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
      if (OnSectionClick && index >= 0 && index < SectionCount()) OnSectionClick(this, index);
      Result = 0;
      return true;
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
      if (index >= 0 && index < SectionCount() && nm->pitem && (nm->pitem->mask & HDI_WIDTH) &&
          nm->pitem->cxy != FSections[static_cast<size_t>(index)].Width) {
        FSections[static_cast<size_t>(index)].Width = nm->pitem->cxy;
        if (OnSectionResize) OnSectionResize(this, index);
      }
      Result = 0;
      return true;
    default:
      return false;
  }
}
