// Form descriptions: the text format and its parser (portable, no windows.h).
//
//   // comment to the end of the line
//   ProgressForm: TProgressForm {         object: name, class, then a block
//     Caption = "Progress"                string: "..." with \" \\ \n \r \t \xHH
//     ClientWidth = 388                   integer: decimal, $hex or 0xhex
//     Position = poScreenCenter           identifier: enumeration, colour, boolean
//     BorderIcons = [biSystemMenu]        set: [ident, ...]
//     Items = ["one", "two"]              string list: [string, ...]
//     Font.Height = -19                   nested object property
//     OnShow = FormShow                   event: name of a handler of the form
//     Panel1: TPanel { Align = alClient } child component
//     Columns {                           collection
//       item { Caption = "Name" Width = 100 }
//     }
//   }
//
// Properties, children and collections may come in any order; they are
// applied in the order written. The parser yields a tree; ui/FormLoader
// creates the components from it.
#pragma once

#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Properties.h"

PRBW_EXCEPTION(EFormDescriptionError, Exception);

struct TDescProperty {
  std::string Path;
  TPropValue Value;
  int Line = 0;
};

struct TDescCollection;

struct TDescItem {
  int Line = 0;
  std::vector<TDescProperty> Properties;
  std::vector<TDescCollection> Collections;
};

struct TDescCollection {
  std::string Name;
  int Line = 0;
  std::vector<TDescItem> Items;
};

struct TDescObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TDescProperty> Properties;
  std::vector<TDescCollection> Collections;
  std::vector<TDescObject> Children;
};

// Parses one description holding exactly one top-level object. Raises
// EFormDescriptionError "Source line N: cause" for any malformed input.
TDescObject ParseFormDescription(const std::string& Text, const std::string& Source);
