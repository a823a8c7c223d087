// What the inventory topic views share: the image indexes of their items,
// list and check-list helpers, and the detail dialogs their panels open.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TCheckListBox;
class TListItem;
class TListView;
class TStringList;
class TViewHost;

// Image indexes of the items (the main form's image list).
enum : int {
  imgComputer = 0,
  imgCard = 15,
  imgMedia = 19,
  imgGamePort = 21,
  imgNetwork = 22,
  imgProgram = 23,
  imgMIDI = 30,
  imgWave = 31,
  imgMixer = 32,
  imgAux = 33,
  imgDirectX = 34,
  imgPrinter = 35,
  imgNetPrinter = 37,
};

inline constexpr const char* NotAvailableText = "<info not available>";

using TCheckItems = std::vector<std::pair<std::string, bool>>;
using TRowItems = std::vector<std::pair<std::string, std::string>>;

TListItem* AddItem(TListView* List, const std::string& Caption, int Image);
// The label lines of List from FirstLine on as check items: "label=1" checked.
TCheckItems CheckItems(const TStringList& List, int FirstLine);
// Every line of List, checked.
TCheckItems AllChecked(const TStringList& Lines);
void FillCheckList(TCheckListBox* List, const TCheckItems& Items);

// The detail dialog (owned by the main form, shown by the host, freed
// afterwards) on its check-list page, or on its list-view page with one
// item per row (caption and one subitem).
void ShowCheckDialog(TViewHost& Host, const std::string& Title, const TCheckItems& Items);
void ShowRowsDialog(TViewHost& Host, const std::string& Title, const TRowItems& Rows);
