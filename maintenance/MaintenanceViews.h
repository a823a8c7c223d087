// The views of system maintenance and change tracking: the system change
// monitor, registry cleanup, file associations, disk cleanup, the file
// monitor, view and tweak UI, memory defragmentation and the registry
// browser. The system change monitor, the file monitor, the registry
// browser and the associations have their own files; the others only make
// their controls until their tools come, and navigation says they are not
// available.
#pragma once

class TViewRegistry;

void RegisterMaintenanceViews(TViewRegistry& Registry);
