#pragma once
#include "widgets/dock/Dock.h"
