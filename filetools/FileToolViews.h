// The views of the software, file and disk tools: software search and
// sniffer, disk evaluation, folder synchronisation, software debug,
// resource explorer, hex editor, sector and ROM dumps and the DLL orphan
// manager; and the disk analysis view, an empty panel the duplicate list
// switches to.
#pragma once

class TViewRegistry;

void RegisterFileToolViews(TViewRegistry& Registry);
