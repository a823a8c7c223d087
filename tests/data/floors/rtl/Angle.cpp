#include <ui/Forms.h>
