#include "low/Low.h"

#include "top/Top.h"  // wrong: the lowest library includes the highest

int Low() { return kShared; }
int LowAsksTop() { return MadeInTop(); }  // wrong: a call into top, which low does not link
