#include "top/Top.h"

#include <shared/Shared.h>  // passed on by low, through mid

#include "Top.h"                 // wrong: not rooted at the root
#include "hidden/Hidden.h"       // wrong: a private dependency of mid, not passed on
#include "low/Low.h"             // passed on by mid
#include "mid/Mid.h"             // linked
#include "orphan/Orphan.h"       // wrong: a header of no target
#include "tools/tool/Options.h"  // wrong: a tool's header in shipping code

int Top() { return Mid() + kOrphan + kShared; }
int MadeInTop() { return 5; }
int TopAsksTool() { return ToolVerbosity(); }  // wrong: a call into the program
