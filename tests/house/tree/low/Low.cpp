#include "low/Low.h"

#include "top/Top.h"  // wrong: the lowest library includes the highest

int Low() { return kShared; }
