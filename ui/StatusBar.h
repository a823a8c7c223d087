// TStatusBar with its panels.
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

enum class TStatusPanelStyle { psText, psOwnerDraw };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel : public TCollectionItem {
 public:
  explicit TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}
  PRBW_CLASS(TStatusPanel)
  const TPropertyTable* PropertyTable() const override;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);
  // The whole text while the panel is too narrow to show it, else empty:
  // the bar shows it as the panel's tooltip.
  const std::string& Hint() const { return FHint; }

 private:
  friend class TStatusBar;
  std::string FText, FHint;
  int32_t FWidth = 50;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
  TStatusPanelStyle FStyle = TStatusPanelStyle::psText;
};

class TStatusBar;
using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRectI& Rect)>;

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;
  PRBW_CLASS(TStatusBar)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TCollection& Panels() { return *FPanels; }
  // Raises EListError for an index out of range.
  TStatusPanel* Panel(int Index) const { return FPanels->ItemAs<TStatusPanel>(Index); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  TCanvas& Canvas() { return FCanvas; }
  TDrawPanelEvent OnDrawPanel;
  bool CNDrawItem(DRAWITEMSTRUCT* Item) override;
  void UpdatePanels();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void UpdatePanelText(int Index);
  void UpdatePanelHint(int Index);
  std::unique_ptr<TCollection> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
  TCanvas FCanvas;
};
