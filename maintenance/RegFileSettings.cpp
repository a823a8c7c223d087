#include "maintenance/RegFileSettings.h"

TRegFileSettings::TRegFileSettings(TComponent* AOwner)
    : TComponent(AOwner),
      FRegistryData(std::make_unique<TStringList>()),
      FNewKeyList(std::make_unique<TStringList>()),
      FDeletedKeyList(std::make_unique<TStringList>()),
      FExistingKeyList(std::make_unique<TStringList>()) {}
