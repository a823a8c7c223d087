// The view-and-tweak view: every user-interface setting the tool knows in
// one list; a double click on a changeable row opens the editor.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TDesktopControl;
class TDesktopTheme;
class TObject;

class TTweakUIView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  void EditTweakSetting(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  // The readers and writers of the settings, while the view is built.
  TViewPart<TDesktopTheme> FTheme;
  TViewPart<TDesktopControl> FControl;
};

// The state image of a row that can be changed.
inline constexpr int TweakEditableState = 4;
