// TRegFileSettings: the .REG settings component of the main form. It holds
// the format's words and the export's defaults as published values; the
// export and import (TRegFileIO) use the format's own words and read none
// of these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/Component.h"
#include "rtl/StringList.h"

enum class TRootKeys {
  rkHKEY_CLASSES_ROOT,
  rkHKEY_CURRENT_USER,
  rkHKEY_LOCAL_MACHINE,
  rkHKEY_USERS,
  rkHKEY_CURRENT_CONFIG,
  rkHKEY_DYN_DATA,
  rkNONE
};
enum class TExpImpSource { eiFile, eiProperty };

using TRegProgressEvent =
    std::function<void(TObject* Sender, int32_t Progress, int32_t Level, int32_t MaxProgress, int32_t MaxLevel)>;

class TRegFileSettings : public TComponent {
 public:
  explicit TRegFileSettings(TComponent* AOwner);
  PRBW_CLASS(TRegFileSettings)

  std::string RegHeader = "REGEDIT4";
  std::string DataNameValueDelim = "=";
  std::string StringStartEndChar = "\"";
  std::string RootStart = "[";
  std::string RootEnd = "]";
  std::string Filename = "RegistryDump.reg";
  TRootKeys RootKey = TRootKeys::rkHKEY_CURRENT_USER;
  std::string HexIntPrefix = "dword:";
  std::string BinaryPrefix = "hex:";
  std::string KeyLevelDelim = "\\";
  bool IncludeSubKeys = true;
  std::string KeyToGet;
  TExpImpSource ExportDestination = TExpImpSource::eiFile;
  TExpImpSource ImportSource = TExpImpSource::eiFile;
  std::string AddedPrefix = "Added   : ";
  std::string RemovedPrefix = "Removed : ";
  TStringList& RegistryData() { return *FRegistryData; }
  TStringList& NewKeyList() { return *FNewKeyList; }
  TStringList& DeletedKeyList() { return *FDeletedKeyList; }
  TStringList& ExistingKeyList() { return *FExistingKeyList; }
  TRegProgressEvent OnProgressChange;

 private:
  std::unique_ptr<TStringList> FRegistryData, FNewKeyList, FDeletedKeyList, FExistingKeyList;
};
