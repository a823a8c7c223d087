// The side of its form a bar of controls is docked on, asked by what opens
// beside a control there rather than below it (a flat button's drop-down
// menu: below would be the next button). The docking tool windows answer;
// the buttons need not know them.
#pragma once

#include <cstdint>

enum class TDockedSide : uint8_t { dsNone, dsLeft, dsRight };

class TDockedSideParent {
 public:
  // dsNone unless docked on a left or right dock.
  virtual TDockedSide DockedSide() const = 0;

 protected:
  ~TDockedSideParent() = default;
};
