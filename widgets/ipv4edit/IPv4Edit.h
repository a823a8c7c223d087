// TIPv4Edit: an IPv4 address typed as four decimal octets, one borderless
// edit (TIPv4OctetEdit) each, with the frame and the dots painted between
// them. The address is kept as four bytes, as the 32-bit number Winsock
// stores (IPLong, first octet in the lowest byte) and as dotted text, in
// step; the numbers are widgets/IPv4Octets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rtl/win32.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/ipv4edit/IPv4Octets.h"

class TIPv4Edit;

class TIPv4OctetEdit : public TCustomEdit {
 public:
  explicit TIPv4OctetEdit(TComponent* AOwner);
  PRBW_CLASS(TIPv4OctetEdit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Where the text stands while the edit has not the focus; with the
  // focus it is left-aligned for typing.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The help topic, taken over from the IP edit.
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value) { FHelpContext = Value; }

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Change() override;

 private:
  // A digit is typed only while the text it makes stays below 256.
  bool KeyAllowed(char Key) const;
  // Where the text goes while the edit paints it itself, by its frame.
  TOctetMargins TextMargins(HDC DC) const;
  void PaintUnfocused();
  TIPv4Edit* Owner() const;
  // The octet edit Step places away (4 past the last: none).
  TIPv4OctetEdit* Neighbour(int Step) const;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  int32_t FHelpContext = 0;
};

class TIPv4Edit : public TCustomControl {
 public:
  explicit TIPv4Edit(TComponent* AOwner);
  PRBW_CLASS(TIPv4Edit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Octet Index (1 to 4).
  uint8_t IP(int Index) const { return FOctets[Index - 1]; }
  void SetIP(int Index, uint8_t Value);
  uint32_t IPLong() const { return FIPLong; }
  void SetIPLong(uint32_t Value);
  // The dotted address, empty while an octet edit is empty: the box then
  // holds no address. Setting it reads the text as inet_addr does: a
  // malformed address becomes 255.255.255.255 (and Text says so).
  std::string GetText() const override { return FText; }
  // Every octet edit holds a number.
  bool Complete() const;
  void SetText(const std::string& Value) override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TColor ColorDisabled() const { return FColorDisabled; }
  void SetColorDisabled(TColor Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  // The help topic of the control; the octet edits take it over.
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value);

  TIPv4OctetEdit* OctetEdit(int Index) const { return FEdits[Index - 1]; }
  // The address changed, by typing or by a setter.
  TNotifyEvent OnChange;

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Paint(TCanvas& Canvas) override;
  void Resize() override;
  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;

 private:
  friend class TIPv4OctetEdit;
  // An octet edit's text changed: the octets its four edits hold.
  void OctetEdited();
  void StoreOctet(int Index, uint8_t Value);
  void ShowOctet(int Index);
  // IPLong and Text of the octets (Text empty while one is blank).
  void Rebuild();
  void Changed();
  // The cell of one octet: "666" wide, a line of the font high.
  SIZE CellSize();
  void LayOut();

  TIPv4OctetEdit* FEdits[4] = {};
  TIPv4Octets FOctets{};
  std::array<bool, 4> FBlank{};  // an octet edit the user emptied
  uint32_t FIPLong = 0;
  std::string FText = "0.0.0.0";
  TAlignment FAlignment = TAlignment::taCenter;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TColor FColorDisabled = clBtnFace;
  bool FCtl3D = true;
  int32_t FHelpContext = 0;
  int FWriting = 0;  // > 0 while the control writes the edits' texts itself
  bool FLayingOut = false;
};
