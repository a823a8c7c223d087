// The print job above the report engine and its preview: the engine
// records and prints, the preview shows, and EndReport chooses between them.
#pragma once

class TRptPrintObject;

// Ends the report open on PrintObject: finishes its last page, shows the
// pages in the preview form when its Preview is on or else sends them to
// the printer, and releases them. A cancelled report only releases.
void EndReport(TRptPrintObject& PrintObject);
