// TResourceModule: every resource of a program file (loaded as data) or of
// a compiled resource file (".RES"), each kept as a copy of its bytes in a
// resource object of its type's class. The resource explorer lists them
// and shows the picture, the strings or the bytes of one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ResourceFormat.h"
#include "rtl/Component.h"
#include "rtl/Streams.h"

class TBitmap;
class TIcon;
class TResourceModule;
class TStrings;

// A .RES file whose entries stop making sense part way; the resources
// before that point stay listed.
PRBW_EXCEPTION(EResourceModuleError, Exception);

class TResource : public TObject {
 public:
  TResource(TResourceModule* Module, TResId Type, TResId Name, const void* Data, size_t Size);
  PRBW_CLASS(TResource)

  TResourceModule* Module() const { return FModule; }
  const TResId& Type() const { return FType; }
  const TResId& Name() const { return FName; }
  TMemoryStream& Data() { return FData; }
  const uint8_t* Bytes() const { return static_cast<const uint8_t*>(FData.Memory()); }
  size_t Size() const { return static_cast<size_t>(const_cast<TMemoryStream&>(FData).Size()); }
  // The ordinal, or 0xFFFF for a named type.
  uint16_t TypeId() const { return ResTypeId(FType); }
  std::string TypeName() const;
  std::string NameText() const;

 private:
  TResourceModule* FModule;
  TResId FType, FName;
  TMemoryStream FData;
};

class TCursorResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TCursorResource)
  // Raises EInvalidGraphic for a picture that does not fit its bytes.
  void AssignToIcon(TIcon& Icon) const;
};

class TBitmapResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TBitmapResource)
  // Raises EInvalidGraphic for a picture that does not fit its bytes.
  void AssignToBitmap(TBitmap& Bitmap) const;
};

class TIconResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TIconResource)
  // Raises EInvalidGraphic for a picture that does not fit its bytes.
  void AssignToIcon(TIcon& Icon) const;
};

class TStringsResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TStringsResource)
  // Adds every non-empty string with its id as the object; a table cut
  // short gives the strings before the cut.
  void GetStrings(TStrings& List) const;
};

class TRCDataResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TRCDataResource)
};

class TPackageResource : public TRCDataResource {
 public:
  TPackageResource(TResourceModule* Module, TResId Type, TResId Name, const void* Data, size_t Size);
  PRBW_CLASS(TPackageResource)
  const TPackageInfo& Info() const { return FInfo; }

 private:
  TPackageInfo FInfo;
};

class TGroupResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TGroupResource)
};

class TCursorGroupResource : public TGroupResource {
 public:
  using TGroupResource::TGroupResource;
  PRBW_CLASS(TCursorGroupResource)
};

class TIconGroupResource : public TGroupResource {
 public:
  using TGroupResource::TGroupResource;
  PRBW_CLASS(TIconGroupResource)
};

class TVersionInfoResource : public TResource {
 public:
  using TResource::TResource;
  PRBW_CLASS(TVersionInfoResource)
  std::vector<std::string> Entries;
};

using TOnAddResource = std::function<void(TObject* Sender, TResource* Resource)>;

class TResourceModule : public TComponent {
 public:
  explicit TResourceModule(TComponent* AOwner);
  ~TResourceModule() override;
  PRBW_CLASS(TResourceModule)

  const std::string& FileName() const { return FFileName; }
  // A different name (compared exactly) is stored and read; the same name
  // again does nothing.
  void SetFileName(const std::string& Value);
  // Lists the file's resources afresh. A program file is read by the PE
  // reader first: one that cannot be opened, is no program file or is
  // damaged (headers, sections or resource directory past its end) is
  // refused before the system loads it. That, a file the system cannot
  // load, or a resource of it that cannot be found, loaded or does not fit
  // the mapped file raises ENTException "Cannot read the resources of
  // "<file>". <reason>". A .RES file that cannot be opened raises
  // EFOpenError, one with a malformed entry EResourceModuleError. The
  // resources added before a failure stay listed.
  void Reload();

  int Count() const { return static_cast<int>(FResources.size()); }
  TResource* Resources(int Index) const;
  TOnAddResource OnAddResource;

 private:
  void Clear();
  void LoadModule();
  void LoadResFile();
  void Add(TResId Type, TResId Name, const void* Data, size_t Size);

  std::string FFileName;
  std::vector<std::unique_ptr<TResource>> FResources;
  bool FDestroying = false;
};

// A wide resource name in the ANSI code page.
std::string ResourceNameAnsi(const std::u16string& Name);
