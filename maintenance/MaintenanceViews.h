// The views of system maintenance and change tracking: the system change
// monitor, registry cleanup, file associations, disk cleanup, the file
// monitor, view and tweak UI, memory defragmentation and the registry
// browser, each with its own view files.
#pragma once

class TViewRegistry;

void RegisterMaintenanceViews(TViewRegistry& Registry);
