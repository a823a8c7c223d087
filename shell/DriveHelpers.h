// The drive helpers of the drive map, the drive check lists and the DLL
// orphan search, and the drive map itself. Critical-error boxes ("insert a
// disk") are off while a drive is asked.
#pragma once

#include <cstdint>
#include <string>

class TRichEdit;

// The drive's total size can be read.
bool DriveReady(char Letter);
// A file cannot be made and removed in the drive's root. Letters outside
// A to Z are not drives: false.
bool DriveReadOnly(char Letter);
// "[label]" (lower-cased for a lower-case letter, else upper-cased); "[]"
// when the volume cannot be read.
std::string VolumeLabelText(char Letter);
// Drive Number (1 = A): 0 and the remote name in lower case for a drive
// mapped to a share; else 1 and "[]" for A: and B:, the lower-cased
// bracketed label for the others.
int DriveConnectionName(int Number, std::string& Name);
// Total and free bytes of the drive (Number 1 = A); -1 when unknown.
int64_t DriveTotalBytes(int Number);
int64_t DriveFreeBytes(int Number);

// The table of every logical drive into the rich edit.
void ShowDriveMap(TRichEdit& Edit);
