// Shared helpers every subsystem calls: the exception that carries a
// Windows error code with its system text, the date-and-time text of
// reports, the next screen-capture file name, deleting a file directly or
// to the recycle bin, operations on groups of controls (with their
// children), and readable clipboard format names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "framework/HelpersText.h"

class TControl;

// "Error %d : %s" with the system's (or the network library's) text for
// the code, "Error %d" when neither has one.
class ENTException : public Exception {
 public:
  explicit ENTException(uint32_t Code);
  const char* ClassName() const override { return "ENTException"; }
  // From GetLastError.
  static ENTException CreateLastError();
  uint32_t ErrorCode = 0;
};
std::string NTErrorMessage(uint32_t Code);

// Today's date in the short date format, a blank, and the time in the long
// time format.
std::string DateTimeText();

// The full path of the first free capture bitmap of today in Folder (the
// program's folder when empty): "yymmdd" + counter 00, 01 ... 99 + ".bmp";
// EFCreateError when all hundred exist.
std::string NextCaptureFileName(const std::string& Folder);

// False when the file does not exist. Without ToRecycleBin the file is
// deleted; with it, it goes to the recycle bin silently, without asking,
// and true means the shell's operation succeeded.
bool DeleteOrRecycleFile(const std::string& FileName, bool ToRecycleBin);

// Enabled of each control and of every control inside a windowed one.
void EnableControls(const std::vector<TControl*>& Controls, bool Enabled);
// Shows or hides each control (not its children).
void ShowControls(const std::vector<TControl*>& Controls, bool Show);
// Brings each control and everything inside it to the front (ToFront) or
// sends it all to the back.
void SetControlsZOrder(const std::vector<TControl*>& Controls, bool ToFront);

// The table's name, else the name the system registered for the format,
// else "".
std::string ClipboardFormatName(uint32_t Format);

// Preferred when the system has it as a fixed-pitch face, else the first
// fixed-pitch face it has of a few common ones (any fixed-pitch TrueType
// face after those); Preferred again when there is none. The system
// quietly draws an unknown face in a proportional one, which breaks
// columns of text.
std::string FixedPitchFace(const std::string& Preferred);
// Whether Face is a face of the system and of fixed pitch.
bool IsFixedPitchFace(const std::string& Face);
