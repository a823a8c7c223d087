#include "filetools/ResourceModule.h"

#include "services/PEFileInfo.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "ui/Graphics.h"

std::string ResourceNameAnsi(const std::u16string& Name) {
  if (Name.empty()) return "";
  const auto* wide = reinterpret_cast<const wchar_t*>(Name.data());
  const int length = static_cast<int>(Name.size());
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return AsciiText(Name);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, s.data(), n, nullptr, nullptr);
  return s;
}

// ---- TResource and its classes ----

TResource::TResource(TResourceModule* Module, TResId Type, TResId Name, const void* Data, size_t Size)
    : FModule(Module), FType(std::move(Type)), FName(std::move(Name)) {
  if (Size) FData.Write(Data, static_cast<int64_t>(Size));
  FData.SetPosition(0);
}

std::string TResource::TypeName() const { return ResTypeName(FType, ResourceNameAnsi(FType.Name)); }
std::string TResource::NameText() const { return ResNameText(FName, ResourceNameAnsi(FName.Name)); }

namespace {

void AssignIconData(const TResource& Resource, TIcon& Icon, bool IsIcon) {
  // Checked first: the system would read colour tables and bits wherever
  // the header's counts point.
  CheckIconResource(Resource.Bytes(), Resource.Size(), !IsIcon);
  HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(Resource.Bytes()), static_cast<DWORD>(Resource.Size()),
                                        IsIcon, 0x30000, 0, 0, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidGraphic("Invalid resource picture: the system refused it");
  Icon.SetHandle(icon);
}

}  // namespace

void TCursorResource::AssignToIcon(TIcon& Icon) const { AssignIconData(*this, Icon, false); }
void TIconResource::AssignToIcon(TIcon& Icon) const { AssignIconData(*this, Icon, true); }

void TBitmapResource::AssignToBitmap(TBitmap& Bitmap) const {
  const std::vector<uint8_t> file = BitmapResourceToBmpFile(Bytes(), Size());
  TMemoryStream stream;
  stream.Write(file.data(), static_cast<int64_t>(file.size()));
  stream.SetPosition(0);
  Bitmap.LoadFromStream(stream);
}

void TStringsResource::GetStrings(TStrings& List) const {
  // A named block has no number: its ids count from block 0.
  const TStringTable table = DecodeStringTable(Bytes(), Size(), Name().IsName ? 0 : Name().Ordinal);
  for (const TResString& s : table.Strings)
    List.AddObject(ResourceNameAnsi(s.Text), reinterpret_cast<TObject*>(static_cast<intptr_t>(s.Id)));
}

TPackageResource::TPackageResource(TResourceModule* Module, TResId Type, TResId Name, const void* Data, size_t Size)
    : TRCDataResource(Module, std::move(Type), std::move(Name), Data, Size),
      FInfo(DecodePackageInfo(Bytes(), this->Size())) {}

// ---- TResourceModule ----

TResourceModule::TResourceModule(TComponent* AOwner) : TComponent(AOwner) {}

TResourceModule::~TResourceModule() {
  FDestroying = true;
  Clear();
}

TResource* TResourceModule::Resources(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FResources[static_cast<size_t>(Index)].get();
}

void TResourceModule::SetFileName(const std::string& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  Reload();
}

void TResourceModule::Clear() { FResources.clear(); }

void TResourceModule::Reload() {
  Clear();
  if (UpperCase(ExtractFileExt(FFileName)) == ".RES") LoadResFile();
  else LoadModule();
}

void TResourceModule::Add(TResId Type, TResId Name, const void* Data, size_t Size) {
  std::unique_ptr<TResource> r;
  const uint16_t id = ResTypeId(Type);
  switch (id) {
    case rtCursor: r = std::make_unique<TCursorResource>(this, std::move(Type), std::move(Name), Data, Size); break;
    case rtBitmap: r = std::make_unique<TBitmapResource>(this, std::move(Type), std::move(Name), Data, Size); break;
    case rtIcon: r = std::make_unique<TIconResource>(this, std::move(Type), std::move(Name), Data, Size); break;
    case rtString: r = std::make_unique<TStringsResource>(this, std::move(Type), std::move(Name), Data, Size); break;
    case rtGroupCursor:
      r = std::make_unique<TCursorGroupResource>(this, std::move(Type), std::move(Name), Data, Size);
      break;
    case rtGroupIcon:
      r = std::make_unique<TIconGroupResource>(this, std::move(Type), std::move(Name), Data, Size);
      break;
    case rtVersion:
      r = std::make_unique<TVersionInfoResource>(this, std::move(Type), std::move(Name), Data, Size);
      break;
    default:
      if (id == rtRCData && Name.IsName && Name.Name == u"PACKAGEINFO")
        r = std::make_unique<TPackageResource>(this, std::move(Type), std::move(Name), Data, Size);
      else r = std::make_unique<TResource>(this, std::move(Type), std::move(Name), Data, Size);
  }
  FResources.push_back(std::move(r));
  if (!FDestroying && OnAddResource) OnAddResource(this, FResources.back().get());
}

namespace {

TResId IdOf(LPCWSTR Id) {
  if (IS_INTRESOURCE(Id)) return TResId::OfOrdinal(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(Id)));
  return TResId::OfName(reinterpret_cast<const char16_t*>(Id));
}

// The ids as the system needs them back: an ordinal as a pseudo-pointer.
std::wstring WideOf(const TResId& Id) { return std::wstring(Id.Name.begin(), Id.Name.end()); }
LPCWSTR AsParam(const TResId& Id, const std::wstring& Name) {
  return Id.IsName ? Name.c_str() : MAKEINTRESOURCEW(Id.Ordinal);
}

BOOL CALLBACK CollectType(HMODULE, LPWSTR Type, LONG_PTR List) {
  reinterpret_cast<std::vector<TResId>*>(List)->push_back(IdOf(Type));
  return TRUE;
}
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR Name, LONG_PTR List) {
  reinterpret_cast<std::vector<TResId>*>(List)->push_back(IdOf(Name));
  return TRUE;
}

}  // namespace

namespace {

// A failure of the program file, named: the code stays the system's (or
// the one it would give), the message names the file and the reason.
[[noreturn]] void Refuse(uint32_t Code, const std::string& FileName, const std::string& Reason) {
  ENTException e(Code);
  e.Message = "Cannot read the resources of \"" + FileName + "\". " + Reason;
  throw e;
}

// The system's text for Code with its "%1" filled in; Fallback when the
// system set no error at all.
std::string SystemReason(uint32_t Code, const std::string& FileName, const std::string& Fallback) {
  if (Code == ERROR_SUCCESS) return Fallback;
  std::string text = NTErrorMessage(Code);
  for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + FileName.size()))
    text.replace(at, 2, FileName);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The bytes the system mapped for a module loaded as a data file: every
// resource it hands out must lie inside them.
struct TMappedView {
  uintptr_t Start = 0, End = 0;
  bool Holds(const void* Data, uint64_t Size) const {
    const auto at = reinterpret_cast<uintptr_t>(Data);
    return at >= Start && at <= End && Size <= End - at;
  }
};

TMappedView MappedViewOf(HMODULE Module) {
  // The low bits of a data file's handle mark it; the view starts below.
  const auto base = reinterpret_cast<uintptr_t>(Module) & ~uintptr_t{3};
  TMappedView view;
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(reinterpret_cast<void*>(base), &info, sizeof info) || info.State != MEM_COMMIT) return view;
  const auto allocation = info.AllocationBase;
  view.Start = reinterpret_cast<uintptr_t>(allocation);
  uintptr_t at = view.Start;
  while (VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) && info.AllocationBase == allocation &&
         info.State == MEM_COMMIT && info.RegionSize) {
    at = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
  }
  view.End = at;
  return view;
}

std::string ResourceText(const TResId& Type, const TResId& Name) {
  return ResTypeName(Type, ResourceNameAnsi(Type.Name)) + " " + ResNameText(Name, ResourceNameAnsi(Name.Name));
}

}  // namespace

void TResourceModule::LoadModule() {
  // The file is checked before the system's loader sees it, and no one
  // may write it until its resources are copied.
  int error = 0;
  std::unique_ptr<TFileStream> file = TFileStream::Open(FFileName, fmOpenRead | fmShareDenyWrite, error);
  if (!file) Refuse(static_cast<uint32_t>(error), FFileName, SysErrorMessage(error));
  {
    const TPEFileInfo pe(*file);
    if (!pe.Damage().empty()) Refuse(ERROR_BAD_EXE_FORMAT, FFileName, pe.Damage());
  }
  TOwnedModule module(LoadLibraryExA(FFileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module) {
    const DWORD code = GetLastError();
    Refuse(code, FFileName, SystemReason(code, FFileName, "The system cannot load it as a program file"));
  }
  const TMappedView view = MappedViewOf(module.Get());
  // Names are gathered first and read afterwards: an exception must not
  // pass through the system's enumeration.
  std::vector<TResId> types;
  EnumResourceTypesW(module.Get(), CollectType, reinterpret_cast<LONG_PTR>(&types));
  for (const TResId& type : types) {
    const std::wstring typeName = WideOf(type);
    std::vector<TResId> names;
    EnumResourceNamesW(module.Get(), AsParam(type, typeName), CollectName, reinterpret_cast<LONG_PTR>(&names));
    for (const TResId& name : names) {
      const std::wstring nameText = WideOf(name);
      SetLastError(ERROR_SUCCESS);
      HRSRC info = FindResourceW(module.Get(), AsParam(name, nameText), AsParam(type, typeName));
      if (!info) {
        const DWORD code = GetLastError();
        Refuse(code ? code : ERROR_RESOURCE_NAME_NOT_FOUND, FFileName,
               "Resource " + ResourceText(type, name) + " cannot be found: " +
                   SystemReason(code, FFileName, "the system lists it but does not find it"));
      }
      const DWORD size = SizeofResource(module.Get(), info);
      HGLOBAL loaded = LoadResource(module.Get(), info);
      const void* data = loaded ? LockResource(loaded) : nullptr;
      if (!data && size) {
        const DWORD code = GetLastError();
        Refuse(code ? code : ERROR_RESOURCE_DATA_NOT_FOUND, FFileName,
               "Resource " + ResourceText(type, name) + " cannot be loaded: " +
                   SystemReason(code, FFileName, "the system gives no data for it"));
      }
      // The size is the file's word: it must fit the bytes the system mapped.
      if (size && !view.Holds(data, size))
        Refuse(ERROR_BAD_EXE_FORMAT, FFileName,
               "The file is damaged: resource " + ResourceText(type, name) + " claims " + std::to_string(size) +
                   " bytes, past the end of the mapped file");
      Add(type, name, data, size);
    }
  }
}

void TResourceModule::LoadResFile() {
  std::vector<uint8_t> bytes;
  {
    TFileStream file(FFileName, fmOpenRead | fmShareDenyWrite);
    bytes.resize(static_cast<size_t>(file.Size()));
    if (!bytes.empty()) file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  TResFileWalk walk = WalkResFile(bytes.data(), bytes.size());
  for (TResFileEntry& e : walk.Entries)
    Add(std::move(e.Type), std::move(e.Name), bytes.data() + e.DataOffset, e.DataSize);
  if (!walk.Complete())
    throw EResourceModuleError("Resource file \"" + FFileName + "\" is damaged at offset " +
                               std::to_string(walk.ErrorOffset) + ": " + walk.Error);
}
