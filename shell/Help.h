// The HTML Help entry points: the contents of the application's help file,
// a topic by context id, and the context help of a view (the help chooser
// and what it leads to).
#pragma once

#include <functional>
#include <string>

#include "rtl/Component.h"

// hhctrl.ocx is bound when first needed. When the application's help file
// is missing, a folder or no help file, or the viewer is missing or shows
// nothing, both say so in a box naming the file and return false.
bool ShowHelpContents();
bool ShowHelpContext(int Context);

// Where the platform lays out no page, the viewer's topic pane stays blank:
// the pages of the help file are written to a folder of the temporary
// folder for the system's browser, and the page of help context Context
// is returned; "" after a box like the two above when the file or the
// page cannot be read.
std::string WriteHelpPage(int Context);

// What the context help's choices lead to. Browse gets a web address: the
// main form builds its web view and navigates its browser there.
struct TContextHelpTargets {
  std::function<bool(int Context)> ShowContext = ShowHelpContext;
  std::function<void(const std::string& URL)> Browse;
};

// The context help of the view ViewId whose title is Title: the help
// chooser with the title as keywords, then the chosen help. Returns the
// choice (THelpForm::hcExit ...).
int ContextHelp(TComponent* Owner, int ViewId, const std::string& Title, const TContextHelpTargets& Targets);
