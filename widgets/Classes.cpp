#include "widgets/Classes.h"

#include "ui/FormLoader.h"
#include "widgets/flatbtns/FlatBtns.h"
#include "widgets/flatmenu/FlatMenuStyler.h"
#include "widgets/FontListBox.h"
#include "widgets/fthsbar/FthSBar.h"
#include "widgets/ipv4edit/IPv4Edit.h"
#include "widgets/sortlist/SortListView.h"
#include "widgets/TrayIcon.h"
#include "widgets/splitter/TwoPaneSplitter.h"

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
