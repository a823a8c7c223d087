// Loads a description into a form that exists already: components the
// form owns are found by name and their described properties applied,
// every other object of the description is created with the form as its
// owner and put in its parent. So one description can add the inner
// controls of a panel (or the items of a menu) that another description
// made, e.g.
//
//   CPUPanel: TPanel {                    exists: found, nothing created
//     pcCPU: TPageControl {               exists
//       tsID: TTabSheet {                 exists
//         lCPU: TLabel { Left = 8 ... }   new: owner the form, parent tsID
//       }
//     }
//   }
//
// The root object may name the form itself; a root or child the form does
// not have is made there. Events bind to the handlers of Handlers first,
// then to the form's own.
#pragma once

#include <string>

#include "rtl/Properties.h"

class TForm;
class TViewHost;

// Raises EFormDescriptionError "Source line N: cause" for a malformed
// description, an existing component of another class, an unknown class,
// property or handler, and EComponentError for an existing control that
// sits in another parent than the description's; components made before
// the error stay with the form.
void LoadPanelDescription(TForm& Form, const std::string& Text, const std::string& Source,
                          const THandlerTable& Handlers);

// A view's panel description (the controls of its design-time panel)
// loaded into the host's form when the view is installed; its events bind
// to the form's handlers, so the view adds its handlers first.
void LoadViewPanel(TViewHost& Host, const char* Description, const std::string& Source);
