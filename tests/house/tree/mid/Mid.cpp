#include "mid/Mid.h"

#include "hidden/Hidden.h"

int  Mid( ) {return Low()+Hidden();}  // wrong: off the format
