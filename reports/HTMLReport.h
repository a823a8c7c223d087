// The HTML output: the report list as one page (ReportFormats.h) with the
// identification text of the settings and the date and time it was made.
#pragma once

#include <string>

class TStrings;

// Writes Report to FileName as an HTML page; an empty report writes no
// file. Raises EFCreateError or EWriteError naming the file, which then
// keeps its earlier content.
void WriteHTMLReport(const TStrings& Report, const std::string& FileName);
