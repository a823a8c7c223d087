#include "shell/PanelLoader.h"

#include "ui/FormLoader.h"
#include "ui/FormText.h"

void LoadPanelDescription(TForm& Form, const std::string& Text, const std::string& Source,
                          const THandlerTable& Handlers) {
  TFormLoader::Merge(Form, ParseFormDescription(Text, Source), Source, Handlers);
}
