// The DLL the start monitor's test program loads and unloads.
#include <windows.h>

extern "C" __declspec(dllexport) int PrbwDebugChildValue() { return 18; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
