#include "widgets/dock/Dock.h"
