// Registers the component classes of the shell's forms library with the
// description loader (see ui/Classes.h).
#pragma once

void RegisterShellComponentClasses();
