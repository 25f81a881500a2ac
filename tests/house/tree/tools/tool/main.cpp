#include <dirent.h>  // wrong: tools are above the platform too

#include "platform/host/Host.h"
#include "tools/tool/Options.h"
#include "top/Top.h"

int ToolVerbosity() { return kVerbose; }

int main() { return Top() + Host(); }
