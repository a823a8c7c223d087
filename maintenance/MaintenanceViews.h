// The views of system maintenance and change tracking: the system change
// monitor, registry cleanup, file associations, disk cleanup, the file
// monitor, view and tweak UI, memory defragmentation and the registry
// browser. The system change monitor works; the other tools come later,
// until then each view has its controls and navigation says it is not
// available.
#pragma once

class TViewRegistry;

void RegisterMaintenanceViews(TViewRegistry& Registry);
