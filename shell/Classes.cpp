#include "shell/Classes.h"

#include "shell/VersionCheck.h"
#include "ui/FormLoader.h"

void RegisterShellComponentClasses() { RegisterComponentClass<TVersionChecker>("TVersionChecker"); }
