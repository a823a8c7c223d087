#include "sysinfo/Zorvek_Routines.h"

#include "rtl/Registry.h"
#include "rtl/Strings.h"

void ReadClassValues(const std::string& ClassRoot, const std::string& ClassName,
                     const std::string& ValueName, std::string& ClassKey, TStrings& List) {
  ClassKey.clear();
  List.Clear();
  TRegistry Reg(KEY_READ);
  Reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!Reg.OpenKeyReadOnly(ClassRoot)) return;
  TStringList Keys;
  Reg.GetKeyNames(Keys);
  Reg.CloseKey();
  for (int i = 0; i < Keys.Count() && ClassKey.empty(); ++i) {
    if (!Reg.OpenKeyReadOnly(ClassRoot + "\\" + Keys[i])) continue;
    std::string Class;
    try {
      Class = Reg.ReadString("Class");
    } catch (const ERegistryException&) {
    }
    if (SameText(Class, ClassName)) {
      if (IsNT()) {
        ClassKey = Keys[i];
      } else {
        try {
          ClassKey = UpperCase(Reg.ReadString("Link"));
        } catch (const ERegistryException&) {
        }
        Reg.CloseKey();
        if (ClassKey.empty() || !Reg.OpenKeyReadOnly(ClassRoot + "\\" + ClassKey)) return;
      }
      Reg.CloseKey();
      break;
    }
    Reg.CloseKey();
  }
  if (ClassKey.empty()) return;
  const std::string KeyPath = ClassRoot + "\\" + ClassKey;
  if (!Reg.OpenKeyReadOnly(KeyPath)) return;
  TStringList Subkeys;
  Reg.GetKeyNames(Subkeys);
  Reg.CloseKey();
  for (int i = 0; i < Subkeys.Count(); ++i) {
    if (!Reg.OpenKeyReadOnly(KeyPath + "\\" + Subkeys[i])) continue;
    if (Reg.ValueExists(ValueName)) {
      try {
        const std::string Value = Reg.ReadString(ValueName);
        if (List.IndexOf(Value) < 0) List.Add(Value);
      } catch (const ERegistryException&) {
      }
    }
    Reg.CloseKey();
  }
}
