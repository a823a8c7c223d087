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

// What became of an edited value.
enum class TTweakOutcome {
  NotChangeable,  // the text names no row that can be changed: nothing done
  Refused,        // the system's call failed
  NotKept,        // the call went through, but another value is in effect
  Kept,
};

struct TTweakResult {
  TTweakOutcome Outcome = TTweakOutcome::NotChangeable;
  std::string Asked;     // the new value, as the list shows values
  std::string InEffect;  // read back from the system after the change
  // The Value column after the edit: the value in effect, followed by
  // TweakNotKeptNote unless it was kept.
  std::string Shown() const;
};

inline constexpr const char* TweakNotKeptNote = " (change not kept)";
// A Value column's text without the note.
std::string TweakValueInEffect(std::string_view Shown);

// The box for a refused change, and for one the system took but did not
// keep.
inline constexpr const char* TweakRefusedMessage =
    "Failure during update of value\r\n\r\nSystem may not allow update of this parameter";
std::string TweakNotKeptMessage(std::string_view Label, std::string_view Asked, std::string_view InEffect);
