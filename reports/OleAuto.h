// Late-bound COM automation: an object created by its ProgID and driven
// through IDispatch by member name, as a script drives it. The spreadsheet
// export talks to the spreadsheet application this way.
//
//   TComScope com;
//   TOleObject app = CreateOleObject("Excel.Application");
//   TOleObject books = app.GetObject(L"Workbooks");
//   app.Call(L"Quit");
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "rtl/Errors.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

#include <oaidl.h>

// A failed automation call. EOleSysError carries the system's HRESULT;
// EOleException is an error the object itself reported (its description).
PRBW_EXCEPTION(EOleError, Exception);
class EOleSysError : public EOleError {
 public:
  EOleSysError(std::string Message, HRESULT Code) : EOleError(std::move(Message)), ErrorCode(Code) {}
  const char* ClassName() const override { return "EOleSysError"; }
  HRESULT ErrorCode;
};
PRBW_EXCEPTION(EOleException, EOleSysError);

// An argument of a call: a whole number or a text (passed as a BSTR).
using TOleArg = std::variant<int32_t, std::string>;

// One reference to an automation object, released when it goes.
class TOleObject {
 public:
  TOleObject() = default;
  // Takes over a reference the caller holds.
  explicit TOleObject(IDispatch* Adopt) : FDispatch(Adopt) {}
  TOleObject(TOleObject&& Other) noexcept = default;
  TOleObject& operator=(TOleObject&& Other) noexcept = default;

  explicit operator bool() const { return static_cast<bool>(FDispatch); }
  IDispatch* Dispatch() const { return FDispatch.Get(); }
  void Release() { FDispatch.Reset(); }

  // The member called as a method or read as a property, as late binding
  // does; the result must be an object.
  TOleObject GetObject(const wchar_t* Name, std::initializer_list<TOleArg> Args = {}) const;
  // The member called as a method; its result is dropped.
  void Call(const wchar_t* Name, std::initializer_list<TOleArg> Args = {}) const;
  // The property set to a text.
  void Put(const wchar_t* Name, const std::string& Value) const;
  // The property read as text (empty for an empty value).
  std::string GetText(const wchar_t* Name) const;

 private:
  // Raises EOleError when the object has no member of that name.
  DISPID MemberId(const wchar_t* Name) const;
  void Invoke(const wchar_t* Name, WORD Flags, std::initializer_list<TOleArg> Args, const std::string* PutValue,
              VARIANT* Result) const;

  TComPtr<IDispatch> FDispatch;
};

// A new object of the class registered under ProgID. Raises EOleSysError
// naming the ProgID when no class is registered under it or the object
// cannot be created.
TOleObject CreateOleObject(const std::string& ProgID);

// ANSI text to a wide string and back, through the ANSI code page.
std::wstring AnsiToWide(const std::string& Text);
std::string WideToAnsi(const wchar_t* Text, int Length);

// The system's text for an HRESULT, or "error 0x80004005" when it has none.
std::string OleErrorText(HRESULT Code);
