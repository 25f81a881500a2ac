#include "hidden/Hidden.h"

int Hidden() { return 2; }
