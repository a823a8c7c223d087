// Registers the docking code's component classes with the description
// loader (see ui/Classes.h).
#pragma once

void RegisterDockComponentClasses();
