#/**/include "ui/Forms.h"
