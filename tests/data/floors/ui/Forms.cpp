#include "ui/Forms.h"

int RunForms() { return Application().Run(); }
