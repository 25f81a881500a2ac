#pragma once

#include <unistd.h>  // wrong: a host header above the platform

#include "shared/Shared.h"

int Low();
