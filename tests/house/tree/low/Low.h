#pragma once

#include <unistd.h>  // wrong: a host header above the platform

#include "shared/Shared.h"

int Low();
// Declared here, defined in top: the include check cannot see a call to it.
int MadeInTop();
