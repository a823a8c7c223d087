#include "sysinfo/SysInv_Registry.h"

#include <vector>

bool OpenKeyForReading(TRegistry& Reg, HKEY Root, const std::string& Path) {
  Reg.CloseKey();
  Reg.SetRootKey(Root);
  return Reg.OpenKeyReadOnly(Path);
}

namespace {

bool ReadValue(TRegistry& Reg, const std::string& Name, size_t MaxBytes, bool BinaryOnly,
               std::string& Data) {
  HKEY Key = Reg.CurrentKey();
  if (!Key) return false;
  DWORD Type = 0, Size = 0;
  if (RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS)
    return false;
  if (BinaryOnly && (Type == REG_SZ || Type == REG_EXPAND_SZ || Type == REG_DWORD)) return false;
  // The value may grow between the two calls; retry with the new size.
  std::vector<char> Buffer;
  LONG Result;
  do {
    Buffer.resize(Size);
    Result = RegQueryValueExA(Key, Name.c_str(), nullptr, &Type,
                              reinterpret_cast<BYTE*>(Buffer.data()), &Size);
  } while (Result == ERROR_MORE_DATA);
  if (Result != ERROR_SUCCESS) return false;
  Buffer.resize(Size < MaxBytes ? Size : MaxBytes);
  Data.assign(Buffer.begin(), Buffer.end());
  return true;
}

}  // namespace

bool ReadBinaryValue(TRegistry& Reg, const std::string& Name, size_t MaxBytes, std::string& Data) {
  return ReadValue(Reg, Name, MaxBytes, true, Data);
}

bool ReadRawValue(TRegistry& Reg, const std::string& Name, size_t MaxBytes, std::string& Data) {
  return ReadValue(Reg, Name, MaxBytes, false, Data);
}
