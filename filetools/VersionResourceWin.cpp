// TVersionResource's reading through version.dll.
#include <vector>

#include "filetools/VersionResource.h"
#include "rtl/Files.h"
#include "rtl/win32.h"

TVersionResource::TVersionResource(TComponent* AOwner)
    : TComponent(AOwner), FFileName(ParamStr(0)), FVersionInfo(new TVersionInfo) {
  Read();
}

TVersionResource::~TVersionResource() { delete FVersionInfo; }

void TVersionResource::SetFileName(const std::string& Value) {
  FFileName = Value;
  Changed();
}

void TVersionResource::SetLanguage(Version::TLanguage Value) {
  FLanguage = Value;
  Changed();
}

void TVersionResource::SetCharacterSet(Version::TCharacterSet Value) {
  FCharacterSet = Value;
  Changed();
}

void TVersionResource::Changed() {
  Read();
  if (OnChange) OnChange(this);
}

void TVersionResource::Read() {
  TVersionInfo& Info = *FVersionInfo;
  Info.Clear();
  DWORD Handle = 0;
  const DWORD Size = GetFileVersionInfoSizeA(FFileName.c_str(), &Handle);
  if (Size == 0) return;
  std::vector<uint8_t> Block(Size);
  if (!GetFileVersionInfoA(FFileName.c_str(), 0, Size, Block.data())) return;

  void* Value = nullptr;
  UINT Length = 0;
  if (!VerQueryValueA(Block.data(), "\\", &Value, &Length) || !Value || Length < sizeof(VS_FIXEDFILEINFO)) return;
  const auto* F = static_cast<const VS_FIXEDFILEINFO*>(Value);
  ApplyFixedVersion({F->dwFileVersionMS, F->dwFileVersionLS, F->dwProductVersionMS, F->dwProductVersionLS,
                     F->dwFileOS, F->dwFileType, F->dwFileSubtype},
                    Info);

  // Only the chosen language and code page: the file's own translation
  // list is not consulted.
  const std::string Path = VersionStringTablePath(FLanguage, FCharacterSet);
  for (const TVersionKey& K : VersionStringKeys) {
    Value = nullptr;
    Length = 0;
    if (VerQueryValueA(Block.data(), (Path + K.Key).c_str(), &Value, &Length) && Value && Length > 0)
      Info.*K.Field = std::string(static_cast<const char*>(Value), strnlen(static_cast<const char*>(Value), Length));
  }
}
