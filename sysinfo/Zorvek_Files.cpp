#include "sysinfo/Zorvek_Routines.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "rtl/Strings.h"
#include "rtl/WinScope.h"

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
  const TComScope Com;
  HRESULT Result = Com.Status();
  if (SUCCEEDED(Result)) {
    TComPtr<IShellLinkA> Link;
    Result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, Link.PutVoid());
    if (SUCCEEDED(Result)) {
      TComPtr<IPersistFile> File;
      Result = Link->QueryInterface(IID_IPersistFile, File.PutVoid());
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
      }
    }
  }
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
