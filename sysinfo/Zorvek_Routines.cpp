#include "sysinfo/Zorvek_Routines.h"

#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>

#include <vector>

#include "rtl/Registry.h"
#include "rtl/Strings.h"

uint8_t OSVersionCode = 0;
bool IsNT = false, Is95 = false, Is95OSR2 = false, Is98 = false, Is98SE = false, Is2000 = false,
     IsME = false, IsXP = false;
bool IsWin9xPlatform = false;
std::string CurrentUserName, CurrentComputerName, OSName, DeviceClassKey;

namespace {

int InitCount = 0;

// Runs the unit's initialization when the program starts.
struct TZorvekUnit {
  TZorvekUnit() { InitializeZorvekRoutines(); }
  ~TZorvekUnit() { FinalizeZorvekRoutines(); }
} ZorvekUnit;

OSVERSIONINFOA VersionInfo() {
  OSVERSIONINFOA VI{};
  VI.dwOSVersionInfoSize = sizeof VI;
  if (!GetVersionExA(&VI)) VI = OSVERSIONINFOA{};
  return VI;
}

}  // namespace

void InitializeZorvekRoutines() {
  if (InitCount++ != 0) return;
  OSVersionCode = GetOSVersionCode();
  const uint8_t C = OSVersionCode;
  IsNT = C == 5 || C == 6 || C == 7 || C == 9;
  Is95 = C == 1;
  Is95OSR2 = C == 2;
  Is98 = C == 3;
  Is98SE = C == 4;
  Is2000 = C == 7;
  IsME = C == 8;
  IsXP = C == 9;
  IsWin9xPlatform = VersionInfo().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
  CurrentUserName = ReadUserName();
  CurrentComputerName = ReadComputerName();
  OSName = OSNameOf(C);
  DeviceClassKey = IsNT ? "SYSTEM\\CurrentControlSet\\Control\\Class"
                        : "SYSTEM\\CurrentControlSet\\Services\\Class";
}

void FinalizeZorvekRoutines() {
  if (InitCount == 0 || --InitCount != 0) return;
  CurrentUserName.clear();
  CurrentComputerName.clear();
  OSName.clear();
  DeviceClassKey.clear();
}

uint8_t GetOSVersionCode() {
  const OSVERSIONINFOA VI = VersionInfo();
  return OSVersionCodeOf(VI.dwPlatformId, VI.dwMajorVersion, VI.dwMinorVersion,
                         TextToFirstNul(VI.szCSDVersion, sizeof VI.szCSDVersion));
}

std::string ReadComputerName() {
  char Buffer[256] = {};
  DWORD Size = 255;
  std::string Name;
  if (GetComputerNameA(Buffer, &Size)) Name = TextToFirstNul(Buffer, sizeof Buffer);
  TRegistry Reg(KEY_READ);
  Reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (Reg.OpenKeyReadOnly("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName") &&
      Reg.ValueExists("ComputerName")) {
    try {
      Name = Reg.ReadString("ComputerName");
    } catch (const ERegistryException&) {
      // A value of another type keeps the system's answer.
    }
  }
  return Name;
}

std::string ReadUserName() {
  char Buffer[256] = {};
  DWORD Size = 255;
  if (!GetUserNameA(Buffer, &Size)) return "";
  return TextToFirstNul(Buffer, sizeof Buffer);
}

std::string GetWindowsFolder() {
  char Buffer[MAX_PATH + 1] = {};
  const UINT n = GetWindowsDirectoryA(Buffer, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(Buffer, n) : std::string();
}

std::string GetSpecialFolder(HWND Window, int CSIDL) {
  LPITEMIDLIST IDList = nullptr;
  std::string Path;
  if (SUCCEEDED(SHGetSpecialFolderLocation(Window, CSIDL, &IDList)) && IDList) {
    char Buffer[MAX_PATH + 1] = {};
    if (SHGetPathFromIDListA(IDList, Buffer)) Path = TextToFirstNul(Buffer, sizeof Buffer);
    CoTaskMemFree(IDList);
  }
  // Some shells name virtual folders by their class ("::{GUID}"); that is no
  // file-system path.
  if (Path.rfind("::", 0) == 0) Path.clear();
  return Path;
}

std::string GetProfileFolder() {
  const std::string Desktop = GetSpecialFolder(nullptr, CSIDL_DESKTOP);
  const size_t At = Desktop.rfind('\\');
  return At == std::string::npos ? Desktop : Desktop.substr(0, At);
}

void ReadEnvironment(TStrings& List) {
  List.Clear();
  char* Block = GetEnvironmentStringsA();
  if (!Block) return;
  // The whole block: under Wine it carries the whole Unix environment,
  // far beyond the first few kilobytes.
  for (const char* P = Block; *P; P += std::char_traits<char>::length(P) + 1) List.Add(P);
  FreeEnvironmentStringsA(Block);
}

void ReadFileVersion(const std::string& FileName, std::string& Description, std::string& Version) {
  Description.clear();
  Version.clear();
  if (FileName.empty()) return;
  DWORD Handle = 0;
  const DWORD Size = GetFileVersionInfoSizeA(FileName.c_str(), &Handle);
  if (Size == 0) return;
  std::vector<char> Data(Size);
  if (!GetFileVersionInfoA(FileName.c_str(), 0, Size, Data.data())) return;
  VS_FIXEDFILEINFO* Fixed = nullptr;
  UINT Length = 0;
  if (VerQueryValueA(Data.data(), "\\", reinterpret_cast<void**>(&Fixed), &Length) && Fixed &&
      Length >= sizeof(VS_FIXEDFILEINFO)) {
    Version = IntToStr(HIWORD(Fixed->dwFileVersionMS)) + "." + IntToStr(LOWORD(Fixed->dwFileVersionMS)) +
              "." + IntToStr(HIWORD(Fixed->dwFileVersionLS)) + "." +
              IntToStr(LOWORD(Fixed->dwFileVersionLS));
  }
  char* Text = nullptr;
  Length = 0;
  if (VerQueryValueA(Data.data(), "\\StringFileInfo\\040904E4\\FileDescription",
                     reinterpret_cast<void**>(&Text), &Length) &&
      Text && Length > 0) {
    // Length counts characters with the terminator; keep to the buffer.
    const char* End = Data.data() + Data.size();
    size_t n = 0;
    while (Text + n < End && n < Length && Text[n]) ++n;
    Description.assign(Text, n);
  }
}

HRESULT ResolveShellLink(const std::string& LinkFile, std::string& Path, std::string& Arguments) {
  HRESULT Result = CoInitialize(nullptr);
  const bool Uninit = SUCCEEDED(Result);
  if (SUCCEEDED(Result)) {
    IShellLinkA* Link = nullptr;
    Result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&Link));
    if (SUCCEEDED(Result)) {
      IPersistFile* File = nullptr;
      Result = Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&File));
      if (SUCCEEDED(Result)) {
        std::wstring WideName(LinkFile.size() + 1, L'\0');
        const int n = MultiByteToWideChar(CP_ACP, 0, LinkFile.c_str(), -1, WideName.data(),
                                          static_cast<int>(WideName.size()));
        WideName.resize(n > 0 ? n - 1 : 0);
        Result = File->Load(WideName.c_str(), STGM_READ);
        if (SUCCEEDED(Result)) Result = Link->Resolve(nullptr, SLR_NO_UI);
        if (SUCCEEDED(Result)) {
          char Buffer[MAX_PATH + 1] = {};
          WIN32_FIND_DATAA FindData{};
          Result = Link->GetPath(Buffer, MAX_PATH, &FindData, SLGP_UNCPRIORITY);
          if (SUCCEEDED(Result)) Path = TextToFirstNul(Buffer, sizeof Buffer);
        }
        if (SUCCEEDED(Result)) {
          char Buffer[256] = {};
          Result = Link->GetArguments(Buffer, 255);
          if (SUCCEEDED(Result)) Arguments = TextToFirstNul(Buffer, sizeof Buffer);
        }
        File->Release();
      }
      Link->Release();
    }
  }
  if (Uninit) CoUninitialize();
  return Result;
}

bool ShowFileProperties(HWND Window, const std::string& FileName) {
  SHELLEXECUTEINFOA Info{};
  Info.cbSize = sizeof Info;
  // No box of the shell's own on failure: the caller knows what failed.
  Info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
  Info.hwnd = Window;
  Info.lpVerb = "properties";
  Info.lpFile = FileName.c_str();
  Info.nShow = SW_SHOW;
  return ShellExecuteExA(&Info) != FALSE;
}

namespace {

struct TStyleName {
  uint32_t Bit;
  const char* Name;
};

void AddNames(uint32_t Value, const TStyleName* Table, size_t Count, TStrings& Names) {
  for (size_t i = 0; i < Count; ++i)
    if (Value & Table[i].Bit) Names.Add(Table[i].Name);
}

}  // namespace

void StyleNamesOf(uint32_t Style, TStrings& Names) {
  static const TStyleName kStyles[] = {
      {WS_BORDER, "WS_BORDER"},         {WS_CHILD, "WS_CHILD"},
      {WS_CLIPCHILDREN, "WS_CLIPCHILDREN"}, {WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
      {WS_DISABLED, "WS_DISABLED"},     {WS_DLGFRAME, "WS_DLGFRAME"},
      {WS_GROUP, "WS_GROUP"},           {WS_HSCROLL, "WS_HSCROLL"},
      {WS_MAXIMIZE, "WS_MAXIMIZE"},     {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"},
      {WS_MINIMIZE, "WS_MINIMIZE"},     {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
      {WS_POPUP, "WS_POPUP"},           {WS_SYSMENU, "WS_SYSMENU"},
      {WS_TABSTOP, "WS_TABSTOP"},       {WS_THICKFRAME, "WS_THICKFRAME"},
      {WS_VISIBLE, "WS_VISIBLE"},       {WS_VSCROLL, "WS_VSCROLL"},
  };
  AddNames(Style, kStyles, sizeof kStyles / sizeof kStyles[0], Names);
}

void ExStyleNamesOf(uint32_t ExStyle, TStrings& Names) {
  static const TStyleName kFirst[] = {
      {WS_EX_ACCEPTFILES, "WS_EX_ACCEPTFILES"},   {WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"},
      {WS_EX_NOPARENTNOTIFY, "WS_EX_NOPARENTNOTIFY"}, {WS_EX_TOPMOST, "WS_EX_TOPMOST"},
      {WS_EX_TRANSPARENT, "WS_EX_TRANSPARENT"},   {WS_EX_MDICHILD, "WS_EX_MDICHILD"},
      {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"},     {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
      {WS_EX_CLIENTEDGE, "WS_EX_CLIENTEDGE"},     {WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP"},
  };
  static const TStyleName kLast[] = {
      {WS_EX_CONTROLPARENT, "WS_EX_CONTROLPARENT"},
      {WS_EX_STATICEDGE, "WS_EX_STATICEDGE"},
      {WS_EX_APPWINDOW, "WS_EX_APPWINDOW"},
  };
  AddNames(ExStyle, kFirst, sizeof kFirst / sizeof kFirst[0], Names);
  // Each pair has one bit: set names the first, clear the second.
  Names.Add(ExStyle & WS_EX_RIGHT ? "WS_EX_RIGHT" : "WS_EX_LEFT");
  Names.Add(ExStyle & WS_EX_RTLREADING ? "WS_EX_RTLREADING" : "WS_EX_LTRREADING");
  Names.Add(ExStyle & WS_EX_LEFTSCROLLBAR ? "WS_EX_LEFTSCROLLBAR" : "WS_EX_RIGHTSCROLLBAR");
  AddNames(ExStyle, kLast, sizeof kLast / sizeof kLast[0], Names);
}

void ClassStyleNamesOf(uint32_t ClassStyle, TStrings& Names) {
  static const TStyleName kStyles[] = {
      {CS_BYTEALIGNCLIENT, "CS_BYTEALIGNCLIENT"},
      {CS_VREDRAW, "CS_VREDRAW"},
      {CS_HREDRAW, "CS_HREDRAW"},
      {0x0004, "CS_KEYCVTWINDOW"},
      {CS_DBLCLKS, "CS_DBLCLKS"},
      {CS_OWNDC, "CS_OWNDC"},
      {CS_CLASSDC, "CS_CLASSDC"},
      {CS_PARENTDC, "CS_PARENTDC"},
      {0x0100, "CS_NOKEYCVT"},
      {CS_NOCLOSE, "CS_NOCLOSE"},
      {CS_SAVEBITS, "CS_SAVEBITS"},
      {CS_BYTEALIGNWINDOW, "CS_BYTEALIGNWINDOW"},
      {CS_GLOBALCLASS, "CS_GLOBALCLASS"},
  };
  AddNames(ClassStyle, kStyles, sizeof kStyles / sizeof kStyles[0], Names);
}

std::unique_ptr<TWindow> ReadWindowDetails(HWND Window) {
  auto W = std::make_unique<TWindow>();
  char Buffer[256] = {};
  GetClassNameA(Window, Buffer, 255);
  W->ClassName = TextToFirstNul(Buffer, sizeof Buffer);
  Buffer[0] = 0;
  GetWindowTextA(Window, Buffer, 255);
  W->Text = TextToFirstNul(Buffer, sizeof Buffer);
  W->Handle = Window;
  W->Thread = GetWindowThreadProcessId(Window, &W->Process);
  W->ParentWin = GetWindowLongPtrA(Window, GWLP_HWNDPARENT);
  W->WndProc = GetWindowLongPtrA(Window, GWLP_WNDPROC);
  W->Instance = GetWindowLongPtrA(Window, GWLP_HINSTANCE);
  W->ID = GetWindowLongPtrA(Window, GWLP_ID);
  W->UserData = GetWindowLongPtrA(Window, GWLP_USERDATA);
  W->Style = GetWindowLongPtrA(Window, GWL_STYLE);
  W->ExStyle = GetWindowLongPtrA(Window, GWL_EXSTYLE);
  GetWindowRect(Window, &W->Rect);
  GetClientRect(Window, &W->ClientRect);
  W->Atom = GetClassLongPtrA(Window, GCW_ATOM);
  W->ClassExtraBytes = GetClassLongPtrA(Window, GCL_CBCLSEXTRA);
  W->WndExtraBytes = GetClassLongPtrA(Window, GCL_CBWNDEXTRA);
  W->ClassWndProc = GetClassLongPtrA(Window, GCLP_WNDPROC);
  W->ClassInstance = GetClassLongPtrA(Window, GCLP_HMODULE);
  W->Background = GetClassLongPtrA(Window, GCLP_HBRBACKGROUND);
  W->Cursor = GetClassLongPtrA(Window, GCLP_HCURSOR);
  W->Icon = GetClassLongPtrA(Window, GCLP_HICON);
  W->ClassStyle = GetClassLongPtrA(Window, GCL_STYLE);
  W->Visible = IsWindowVisible(Window) != FALSE;
  StyleNamesOf(static_cast<uint32_t>(W->Style), W->StyleNames);
  ExStyleNamesOf(static_cast<uint32_t>(W->ExStyle), W->ExStyleNames);
  ClassStyleNamesOf(static_cast<uint32_t>(W->ClassStyle), W->ClassStyleNames);
  return W;
}

bool IsMediaPresent(const std::string& Drive) {
  // No drive at all: "\" alone would name the current drive's root.
  if (Drive.empty()) return false;
  const std::string Root = Drive.substr(0, 2) + "\\";
  const UINT OldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD SectorsPerCluster, BytesPerSector, FreeClusters, TotalClusters;
  const bool Present = GetDiskFreeSpaceA(Root.c_str(), &SectorsPerCluster, &BytesPerSector,
                                         &FreeClusters, &TotalClusters) != FALSE;
  SetErrorMode(OldMode);
  return Present;
}

void GetDriveInfo(const std::string& Drive, TDiskInfo& Info) {
  Info = TDiskInfo{};
  Info.Sign = Drive.substr(0, 2);
  if (Info.Sign.empty()) return;
  const std::string Root = Info.Sign + "\\";
  Info.MediaType = MediaTypeOf(GetDriveTypeA(Root.c_str()));
  if (!IsMediaPresent(Drive)) return;

  const UINT OldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD SectorsPerCluster = 0, BytesPerSector = 0, FreeClusters = 0, TotalClusters = 0;
  if (GetDiskFreeSpaceA(Root.c_str(), &SectorsPerCluster, &BytesPerSector, &FreeClusters,
                        &TotalClusters)) {
    Info.SectorsPerCluster = SectorsPerCluster;
    Info.BytesPerSector = BytesPerSector;
    Info.FreeClusters = FreeClusters;
    Info.TotalClusters = TotalClusters;
  }
  ULARGE_INTEGER FreeToCaller{}, Total{}, TotalFree{};
  if (GetDiskFreeSpaceExA(Root.c_str(), &FreeToCaller, &Total, &TotalFree)) {
    Info.Capacity = static_cast<int64_t>(Total.QuadPart);
    Info.FreeSpace = static_cast<int64_t>(FreeToCaller.QuadPart);
  } else {
    Info.Capacity = ClusterBytes(Info.BytesPerSector, Info.SectorsPerCluster, Info.TotalClusters);
    Info.FreeSpace = ClusterBytes(Info.BytesPerSector, Info.SectorsPerCluster, Info.FreeClusters);
  }
  char Label[256] = {}, FileSystem[256] = {};
  DWORD Serial = 0, MaxComponent = 0, Flags = 0;
  if (GetVolumeInformationA(Root.c_str(), Label, 255, &Serial, &MaxComponent, &Flags, FileSystem,
                            255)) {
    Info.VolumeLabel = TextToFirstNul(Label, sizeof Label);
    Info.Serial = Serial;
    Info.FileSystem = TextToFirstNul(FileSystem, sizeof FileSystem);
    Info.SerialNumber = VolumeSerialText(Serial);
    Info.FileFlags = FileFlagsFromSystem(Flags, MaxComponent);
  }
  SetErrorMode(OldMode);
}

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
      if (IsNT) {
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

uint64_t TickCount64() {
  using TGetTickCount64 = ULONGLONG(WINAPI*)();
  static const TGetTickCount64 Fn = reinterpret_cast<TGetTickCount64>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
  return Fn ? Fn() : GetTickCount();
}
