// TDirectX: the installed DirectX version and the Direct3D drivers,
// DirectPlay services and DirectMusic synthesizers from the registry.
#pragma once

#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"

class TDirectX : public TPersistent {
 public:
  PRBW_CLASS(TDirectX)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  std::string Version;
  TStringList Direct3D;
  TStringList DirectPlay;
  TStringList DirectMusic;
};
