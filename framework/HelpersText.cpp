#include "framework/HelpersText.h"

#include "rtl/Errors.h"
#include "rtl/Format.h"

std::string ZeroPadNumber(int64_t Value, int Width) {
  std::string s = Format("%*d", Width, Value);
  for (char& c : s)
    if (c == ' ') c = '0';
  return s;
}

namespace {

struct TClipName {
  uint32_t Format;
  const char* Name;
};

// Searched from the top; the first match wins.
constexpr TClipName kClipNames[] = {
    {16, "Locale"},
    {13, "Unicode"},
    {14, "Enhanced Metafile"},
    {15, "Drag-drop object"},
    {128, "Owner display format"},
    {2, "Bitmap"},
    {8, "TBITMAPINFO structure followed by a bitmap"},
    {5, "Data Interchange Format (DIF) data"},
    {130, "Bitmap representation of a private format"},
    {131, "Metafile representation of a private data format"},
    {129, "Textual representation of a private data format"},
    {3, "Metafile"},
    {7, "Text in OEM character set"},
    {9, "Colour palette"},
    {10, "Data is for pen extensions to the Windows"},
    {11, "Resource Interchange File Format (RIFF)"},
    {4, "Symbolic Link (SYLK) format"},
    {1, "Text"},
    {6, "Tag Image File Format (TIFF)"},
    {12, "Sound wave"},
};

}  // namespace

const char* StandardClipboardFormatName(uint32_t Format) {
  for (const auto& n : kClipNames)
    if (n.Format == Format) return n.Name;
  return nullptr;
}

std::string NextCaptureName(const std::string& Folder, const std::string& DateStem,
                            const std::function<bool(const std::string& Path)>& Exists) {
  // Windows names on every build: the stem follows a "\".
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::string path;
  for (int counter = 0; counter <= 99; ++counter) {
    path = folder + DateStem + ZeroPadNumber(counter, 2) + ".bmp";
    if (!Exists(path)) return path;
  }
  throw EFCreateError("Cannot create file \"" + path + "\". All capture names of the day are taken");
}
