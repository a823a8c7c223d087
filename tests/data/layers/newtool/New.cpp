#include "shell/Topics.h"
