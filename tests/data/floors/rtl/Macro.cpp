#define FORMS "ui/Forms.h"
#include FORMS
