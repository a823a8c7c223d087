// TFontListBox: a sorted, owner-drawn list box of the screen's font face
// names. It can list only TrueType faces, draw each name in its own face,
// mark TrueType faces with a small "T", and on a click give every form of
// the program the picked face.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "ui/StdCtrls.h"

class TFontListBox : public TListBox {
 public:
  // Sorted, owner-drawn with a fixed item height of twice the font size
  // in points.
  explicit TFontListBox(TComponent* AOwner);
  ~TFontListBox() override;
  PRBW_CLASS(TFontListBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Only TrueType faces; setting it lists the faces again and selects the
  // first.
  bool TTonly() const { return FTTonly; }
  void SetTTonly(bool Value);
  // Each name drawn in its own face.
  bool UseItemFont() const { return FUseItemFont; }
  void SetUseItemFont(bool Value);
  // A click gives every form of the program the picked face.
  bool UpdateAllForms = false;

  // Whether the face is a TrueType one (measured once per name).
  bool IsTrueType(const std::string& Face);
  // Whether the face draws symbols in place of letters (Marlett,
  // Wingdings): its name is then drawn in the list's own font, with the
  // face's sample beside it.
  bool IsSymbolFace(const std::string& Face);
  // The names to list: the screen's faces without "Default", only the
  // TrueType ones with TTonly.
  std::vector<std::string> FaceNames();

  void Click() override;

 protected:
  void InitWnd() override;
  void FontChanged() override;
  void DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) override;

 private:
  void ListFaces();
  void DrawMark(TColor Background);
  struct TFaceInfo {
    bool TrueType = false, Symbol = false;
  };
  const TFaceInfo& FaceInfo(const std::string& Face);
  bool FTTonly = false;
  bool FUseItemFont = false;
  TBitmap FMark;
  // For measuring faces: a memory context of the screen's kind.
  HDC FMeasureDC = nullptr;
  std::map<std::string, TFaceInfo> FFaces;
};
