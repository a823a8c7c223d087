// The rows of the view-and-tweak list: what each shows, how its value is
// read and, for the rows that can be changed, which call changes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The kind of a row's value.
enum class TTweakKind { Bool, Int, DWord, ThreeInts, Struct, File };

// Where a system-parameter SET call takes the new value: in its second
// argument, or in its pointer argument as the value itself.
enum class TTweakSlot { None, UiParam, PvParam };

struct TSystemParameterRow {
  uint32_t GetCode;
  const char* Label;
  TTweakKind Kind;
  // 0 and TTweakSlot::None: read-only (no setter, or none that is safe).
  uint32_t SetCode;
  TTweakSlot Slot;
  bool Editable() const { return Slot != TTweakSlot::None; }
};

// By rising code.
const std::vector<TSystemParameterRow>& SystemParameterRows();
const TSystemParameterRow* FindSystemParameterRow(uint32_t GetCode);

// The labels of the system metrics 0 to 43.
const std::vector<const char*>& SystemMetricLabels();

// The desktop controller and theme rows 0 to 34.
struct TDesktopTweakRow {
  int Number;
  const char* Label;
  TTweakKind Kind;
};
const std::vector<TDesktopTweakRow>& DesktopTweakRows();

// Source texts: the row's number and ":systemparametersinfo: (bool)",
// ":getsystemmetrics: (int)", ":desktopcontrols: (file)" ...
enum class TTweakSource { SystemParameter, SystemMetric, Desktop };
std::string TweakSourceText(uint32_t Number, TTweakSource Source, TTweakKind Kind);
// The number before the first ":" and the kind named in a source text;
// false when the text is not one of ours.
bool ParseTweakSource(std::string_view Text, uint32_t& Number, TTweakSource& Source, TTweakKind& Kind);

// A value read into a zeroed buffer of three 32-bit integers, as text:
// "True"/"False", signed, unsigned, "a,b,c"; "" for structures.
std::string TweakValueText(TTweakKind Kind, const int32_t (&Buffer)[3]);
