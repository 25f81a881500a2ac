#include "hidden/Hidden.h"

#include <mid/Mid.h>  // wrong: in angle brackets, still the library above

int Hidden() { return 2; }
