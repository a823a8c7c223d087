#pragma once
#include "widgets/base/Hooks.h"
