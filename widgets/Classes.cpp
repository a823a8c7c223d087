#include "widgets/Classes.h"

#include "ui/FormLoader.h"
#include "widgets/FlatBtns.h"
#include "widgets/FlatMenuStyler.h"
#include "widgets/FontListBox.h"
#include "widgets/FthSBar.h"
#include "widgets/IPv4Edit.h"
#include "widgets/SortListView.h"
#include "widgets/TrayIcon.h"
#include "widgets/TwoPaneSplitter.h"

void RegisterWidgetComponentClasses() {
  RegisterComponentClass<TFlatMenuStyler>("TFlatMenuStyler");
  RegisterComponentClass<TFlatToolButton>("TFlatToolButton");
  RegisterComponentClass<TFontListBox>("TFontListBox");
  RegisterComponentClass<TFourthShortcutBar>("TFourthShortcutBar");
  RegisterComponentClass<TIPv4Edit>("TIPv4Edit");
  RegisterComponentClass<TIPv4OctetEdit>("TIPv4OctetEdit");
  RegisterComponentClass<TSortListView>("TSortListView");
  RegisterComponentClass<TTrayIcon>("TTrayIcon");
  RegisterComponentClass<TTwoPaneSplitter>("TTwoPaneSplitter");
  RegisterComponentClass<TSplitPane>("TSplitPane");
}
