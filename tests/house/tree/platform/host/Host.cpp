#include "platform/host/Host.h"

#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

int Host() { return 4; }
