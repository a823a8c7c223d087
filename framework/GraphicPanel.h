// The graphics tools' panel, shared by the icon extractor, the graphics
// viewer, the screen capture, the resource explorer and the offline web
// page catalogue: a folder side (a tree over a file list) or a second left
// side, a tool bar over the list side, the picture side (or a browser
// side) and a button bar under them.
//
// It has one owner per host, this class: the first view to ask for the
// panel, whichever view that is and whenever it installs, has its
// description loaded into the host's form, and every view takes its parts
// from here, typed, never by name. The bars a view asks for in SetUp show
// while that view is built and hide again when it is torn down, so no other
// code hides them.
#pragma once

#include <memory>

#include "framework/ViewHost.h"

class TButton;
class TPanel;
class TShownWhileBuilt;

// How a view of the graphics panel lays it out.
struct TGraphicsLayout {
  // The left side: the folder tree (FolderSide), else the second left
  // side (SecondSide).
  bool FolderSide = true;
  // The file list under the tree (FileSide), with the folder side only.
  bool FileSide = true;
  // The picture side: a scroll box with its image on Picture, the browser
  // side hidden; without it the view lays out that side itself.
  bool Picture = true;
  // The tool bar over the list side.
  bool ToolBar = false;
  // The button bar with the file button, and the folder button beside it.
  bool Buttons = false;
  bool FolderButton = false;
};

class TGraphicPanel {
 public:
  explicit TGraphicPanel(TViewHost& Host);
  ~TGraphicPanel();
  TGraphicPanel(const TGraphicPanel&) = delete;
  TGraphicPanel& operator=(const TGraphicPanel&) = delete;

  // Puts the panel's description into the host's form unless it is there
  // (again after that form is gone): the views that need the panel while
  // they install ask for it then. Every part below loads it too.
  void Load();

  TPanel* Panel();
  // The folder tree's place, and the file list's under it.
  TPanel* FolderSide();
  TPanel* FileSide();
  // The left side in the folder side's place.
  TPanel* SecondSide();
  TPanel* ToolBar();
  TPanel* ListSide();
  // The picture side and, inside it, the picture's place.
  TPanel* PictureSide();
  TPanel* Picture();
  TPanel* BrowserSide();
  TPanel* ButtonBar();
  TButton* FileButton();
  TButton* FolderButton();

  // The first step of a view's Build: the sides and bars Layout asks for,
  // and on the picture side the host's scroll box and image slots.
  void SetUp(const TGraphicsLayout& Layout);

 private:
  struct TParts;
  class TWatch;
  const TParts& Parts();
  // Shows Bar until the view being built is torn down.
  void ShowWhileBuilt(TViewPart<TShownWhileBuilt>& Part, TPanel* Bar);
  void Forget();
  TViewHost& FHost;
  std::unique_ptr<TParts> FParts;
  TViewPart<TShownWhileBuilt> FShownFileSide, FShownToolBar, FShownButtons;
  // Last, so that it goes first: no notification reaches a panel half gone.
  std::unique_ptr<TWatch> FWatch;
};
