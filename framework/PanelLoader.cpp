#include "framework/PanelLoader.h"

#include "framework/ViewHost.h"
#include "ui/FormLoader.h"
#include "ui/FormText.h"

void LoadPanelDescription(TForm& Form, const std::string& Text, const std::string& Source,
                          const THandlerTable& Handlers) {
  TFormLoader::Merge(Form, ParseFormDescription(Text, Source), Source, Handlers);
}

void LoadViewPanel(TViewHost& Host, const char* Description, const std::string& Source) {
  LoadPanelDescription(Host.HostForm(), Description, Source, THandlerTable());
}
