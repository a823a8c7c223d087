// The views of the software, file and disk tools: software search and
// sniffer, disk evaluation and analysis, folder synchronisation, software
// debug, resource explorer, hex editor, sector and ROM dumps and the DLL
// orphan manager. Their tools come later; until then each view has its
// controls and navigation says it is not available.
#pragma once

class TViewRegistry;

void RegisterFileToolViews(TViewRegistry& Registry);
