// Registers every component class of the library with the description
// loader (called once, on first use of the registry).
#pragma once

void RegisterStandardComponentClasses();
