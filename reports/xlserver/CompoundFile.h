// Compound files (OLE2 structured storage), version 3 with 512-byte
// sectors: the container of Excel 97-2003 workbooks. Writing only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Errors.h"

PRBW_EXCEPTION(ECompoundFileError, Exception);

// A compound file whose root storage holds one stream, Name (at most 31
// UTF-16 characters, no '/', '\', ':' or '!'). Streams under 4096 bytes go
// to the mini stream as the format requires; large ones get as many FAT
// and DIFAT sectors as they need. Raises ECompoundFileError for a bad name
// or a stream too large for 32-bit sizes.
std::vector<uint8_t> BuildCompoundFile(const std::u16string& Name, const std::vector<uint8_t>& Stream);
