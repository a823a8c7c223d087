// TFileListBox: the files of one folder that match a mask, by name, for
// choosing one. The mask holds patterns separated by ";" ("*.exe;*.dll");
// folders, hidden and system files are not listed.
#pragma once

#include <string>

#include "ui/StdCtrls.h"

class TFileListBox : public TListBox {
 public:
  explicit TFileListBox(TComponent* AOwner);
  PRBW_CLASS(TFileListBox)

  // The folder listed; setting it lists it again. "" lists nothing.
  const std::string& Directory() const { return FDirectory; }
  void SetDirectory(const std::string& Value);
  const std::string& Mask() const { return FMask; }
  void SetMask(const std::string& Value);
  // Reads the folder again (files made or removed meanwhile).
  void Update();
  // The selected file's full path; "" when none is selected.
  std::string FileName() const;

 private:
  std::string FDirectory;
  std::string FMask = "*.*";
};
