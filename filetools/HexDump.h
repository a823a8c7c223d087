// Read-only hex dumps of a memory block the caller owns: THexDump shows
// the memory address of each line, THexDumpEx the offset within the block
// (the disk sector and ROM views). Both scroll by whole lines and keep a
// current line.
#pragma once

#include <cstdint>

#include "filetools/HexDumpLayout.h"
#include "ui/Control.h"

class TPanel;

class THexDump : public TCustomControl {
 public:
  explicit THexDump(TComponent* AOwner);
  PRBW_CLASS(THexDump)

  const uint8_t* Address() const { return FAddress; }
  void SetAddress(const void* Value);
  int32_t DataSize() const { return FDataSize; }
  void SetDataSize(int32_t Value);
  int64_t CurrentLine() const { return FCurrentLine; }
  void SetCurrentLine(int64_t Value);
  int64_t TopLine() const { return FTopLine; }
  const THexDumpLayout& Layout() const { return FLayout; }
  bool ShowAddress() const { return FShowAddress; }
  void SetShowAddress(bool Value);
  bool ShowCharacters() const { return FShowCharacters; }
  void SetShowCharacters(bool Value);
  TColor AddressColor = clBlack, HexDataColor = clBlack, AnsiCharColor = clBlack;
  // The address column's text of a line.
  virtual std::string LineAddressText(int64_t Line) const;

 protected:
  THexDump(TComponent* AOwner, bool Offsets);
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Paint(TCanvas& Canvas) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void FontChanged() override;
  void Resize() override;

 private:
  void Relayout();
  void SetTop(int64_t Top);

  bool FOffsets;
  const uint8_t* FAddress = nullptr;
  int32_t FDataSize = 0;
  int64_t FTopLine = 0, FCurrentLine = 0;
  bool FShowAddress = true, FShowCharacters = true;
  int FCharW = 8, FLineH = 16;
  THexDumpLayout FLayout;
};

class THexDumpEx : public THexDump {
 public:
  explicit THexDumpEx(TComponent* AOwner) : THexDump(AOwner, true) {}
  PRBW_CLASS(THexDumpEx)
  std::string LineAddressText(int64_t Line) const override;
};

// A THexDumpEx on Panel (owner and parent): "FixedSys", characters shown,
// filling the panel.
THexDumpEx* CreateHexDumpEx(TPanel* Panel);
