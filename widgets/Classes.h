// Registers the component classes of the widget library with the
// description loader (see ui/Classes.h).
#pragma once

void RegisterWidgetComponentClasses();
