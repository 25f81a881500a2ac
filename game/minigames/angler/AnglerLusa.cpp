#include "angler/AnglerLusa.h"

AnglerLusa::AnglerLusa(GameNode& node) : AnglerPCFish(kName, kSprite, node) {}
