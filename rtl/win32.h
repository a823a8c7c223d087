// The one way our code includes the Windows headers.
//
// The program is ANSI throughout and calls the ...A entry points by name.
// The generic-name macros below would rename our own routines and methods
// (Application.MessageBox, TCanvas::TextOut, GetTempPath, DeleteFile ...)
// in files that see windows.h but not in portable files that don't, so
// they are removed here. Add a name to this list when a new one collides.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
// Winsock 2 before windows.h, which would otherwise bring Winsock 1.1's
// header in first: every file then sees the same socket declarations,
// whichever of them it includes itself.
#include <winsock2.h>
#include <windows.h>

#undef CopyFile
#undef CreateDirectory
#undef CreateFont
#undef CreateWindow
#undef DeleteFile
#undef DrawText
#undef FindText
#undef FindWindow
#undef GetClassName
#undef GetComputerName
#undef GetCurrentDirectory
#undef GetModuleFileName
#undef GetObject
#undef GetTempFileName
#undef GetTempPath
#undef GetUserName
#undef GetWindowText
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef RemoveDirectory
#undef SetCurrentDirectory
#undef SetWindowText
#undef TextOut
#undef GetProp
#undef SetProp
#undef RemoveProp
#undef ExtractIcon
#undef FormatMessage
#undef ShellExecute
#undef GetFileAttributes
#undef GetDriveType
#undef GetDiskFreeSpace
#undef GetVolumeInformation
#undef GetWindowsDirectory
#undef GetSystemDirectory
#undef ExpandEnvironmentStrings
#undef GetEnvironmentStrings
#undef GetEnvironmentVariable
#undef SetEnvironmentVariable
#undef GetFullPathName
#undef FindFirstFile
#undef FindNextFile
#undef CreateFile
#undef LoadLibrary
#undef GetVersionEx
#undef PostMessage
#undef SendMessage
#undef GetMessage
#undef PeekMessage
#undef DispatchMessage
#undef RegisterClass
#undef UnregisterClass
#undef CreateEvent
#undef CreateMutex
#undef OpenEvent
#undef Yield
#undef FillMemory
