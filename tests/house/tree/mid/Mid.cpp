#include "mid/Mid.h"

#include "hidden/Hidden.h"

int  Twice( int n ) {return 2*n;}  // wrong: off the format
int Mid() { return Low() + Hidden(); }
