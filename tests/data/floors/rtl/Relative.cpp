#include "../ui/Forms.h"
