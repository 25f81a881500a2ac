/*
 * Defines Host() as a fixed 4, which main() adds to Top().
 */
#include "platform/host/Host.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

int Host() { return 4; }
