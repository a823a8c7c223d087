#pragma once
// A header no source of its folder includes.
#include <ui/Forms.h>
