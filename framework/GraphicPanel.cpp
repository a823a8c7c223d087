#include "framework/GraphicPanel.h"

#include "framework/GraphicPanel_frm.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

struct TGraphicPanel::TParts {
  TPanel *Panel = nullptr, *Left1 = nullptr, *FolderSide = nullptr, *FileSide = nullptr, *SecondSide = nullptr;
  TPanel *ToolBar = nullptr, *ListSide = nullptr, *PictureSide = nullptr, *Picture = nullptr, *BrowserSide = nullptr;
  TPanel* ButtonBar = nullptr;
  TButton *FileButton = nullptr, *FolderButton = nullptr;
};

// Told when the panel goes with its form: a host whose form is made anew
// (a test's) loads the description again instead of reading freed parts.
class TGraphicPanel::TWatch : public TComponent {
 public:
  explicit TWatch(TGraphicPanel& Owner) : TComponent(nullptr), FOwner(Owner) {}
  ~TWatch() override { Unwatch(); }
  PRBW_CLASS(TGraphicPanelWatch)
  void Watch(TComponent* Panel) {
    Unwatch();
    FPanel = Panel;
    Panel->FreeNotification(this);
  }
  void Unwatch() {
    if (FPanel) FPanel->RemoveFreeNotification(this);
    FPanel = nullptr;
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || AComponent != FPanel) return;
    FPanel = nullptr;
    FOwner.Forget();
  }

 private:
  TGraphicPanel& FOwner;
  TComponent* FPanel = nullptr;
};

TGraphicPanel::TGraphicPanel(TViewHost& Host) : FHost(Host) {}

TGraphicPanel::~TGraphicPanel() = default;

void TGraphicPanel::Forget() { FParts.reset(); }

void TGraphicPanel::Load() { Parts(); }

const TGraphicPanel::TParts& TGraphicPanel::Parts() {
  if (FParts) return *FParts;
  LoadViewPanel(FHost, GraphicPanelFrm, "GraphicPanel.frm");
  auto parts = std::make_unique<TParts>();
  TParts& p = *parts;
  TViewBinder(FHost, "the graphics panel")(p.Panel, "GraphicPanel")(p.Left1, "GraphicPanelLeft1")(
      p.FolderSide, "Panel37")(p.FileSide, "GraphicLowerPanel")(p.SecondSide, "GraphicPanelLeft2")(
      p.ToolBar, "Panel22")(p.ListSide, "Panel29")(p.PictureSide, "Panel24")(p.Picture, "Panel34")(
      p.BrowserSide, "Panel95")(p.ButtonBar, "GraphicLowerBtnPanel")(p.FileButton, "IconsInFileBtn")(
      p.FolderButton, "IconsInFolderBtn");
  if (!FWatch) FWatch = std::make_unique<TWatch>(*this);
  FWatch->Watch(p.Panel);
  FParts = std::move(parts);
  return *FParts;
}

TPanel* TGraphicPanel::Panel() { return Parts().Panel; }
TPanel* TGraphicPanel::FolderSide() { return Parts().FolderSide; }
TPanel* TGraphicPanel::FileSide() { return Parts().FileSide; }
TPanel* TGraphicPanel::SecondSide() { return Parts().SecondSide; }
TPanel* TGraphicPanel::ToolBar() { return Parts().ToolBar; }
TPanel* TGraphicPanel::ListSide() { return Parts().ListSide; }
TPanel* TGraphicPanel::PictureSide() { return Parts().PictureSide; }
TPanel* TGraphicPanel::Picture() { return Parts().Picture; }
TPanel* TGraphicPanel::BrowserSide() { return Parts().BrowserSide; }
TPanel* TGraphicPanel::ButtonBar() { return Parts().ButtonBar; }
TButton* TGraphicPanel::FileButton() { return Parts().FileButton; }
TButton* TGraphicPanel::FolderButton() { return Parts().FolderButton; }

void TGraphicPanel::ShowWhileBuilt(TViewPart<TShownWhileBuilt>& Part, TPanel* Bar) {
  // Set up twice in one build: the bar is already the view's.
  if (Part) return;
  ::ShowWhileBuilt(FHost, Part, Bar);
}

void TGraphicPanel::SetUp(const TGraphicsLayout& Layout) {
  const TParts& p = Parts();
  Application->ProcessMessages();
  if (Layout.FolderSide && Layout.FileSide) ShowWhileBuilt(FShownFileSide, p.FileSide);
  else p.FileSide->Hide();
  p.Left1->SetVisible(Layout.FolderSide);
  p.SecondSide->SetVisible(!Layout.FolderSide);
  if (Layout.ToolBar) ShowWhileBuilt(FShownToolBar, p.ToolBar);
  if (Layout.Buttons) ShowWhileBuilt(FShownButtons, p.ButtonBar);
  p.FolderButton->SetVisible(Layout.FolderButton);
  if (!Layout.Picture) return;
  auto* box = FHost.NewSlot<TScrollBox>(TViewSlot::ScrollBox);
  box->SetAutoScroll(true);
  box->SetAlign(TAlign::alClient);
  box->SetParent(p.Picture);
  auto* image = FHost.NewSlot<TImage>(TViewSlot::Image);
  image->SetBounds(0, 0, image->Width(), image->Height());
  image->SetAutoSize(true);
  image->SetStretch(false);
  image->SetParent(box);
  ShowControls({p.PictureSide, p.Picture, image}, true);
  p.BrowserSide->Hide();
}
