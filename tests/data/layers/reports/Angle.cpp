#include <shell/Topics.h>
#include <windows.h>
