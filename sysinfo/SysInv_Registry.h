// Registry reading shared by the inventory classes: keys are opened
// read-only and never created; a missing key or value reads as empty.
#pragma once

#include <cstddef>
#include <string>

#include "rtl/Registry.h"

// Opens Path under Root read-only as the current key of Reg.
bool OpenKeyForReading(TRegistry& Reg, HKEY Root, const std::string& Path);

// Up to MaxBytes of a value read as binary data, as the registry returned
// them (Data.size() is the byte count). False for a missing value and for
// text and integer values, which are not binary data.
bool ReadBinaryValue(TRegistry& Reg, const std::string& Name, size_t MaxBytes, std::string& Data);

// Up to MaxBytes of a value of any type, as stored.
bool ReadRawValue(TRegistry& Reg, const std::string& Name, size_t MaxBytes, std::string& Data);
