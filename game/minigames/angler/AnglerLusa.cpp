/*
 * Builds the fish from its fixed name and sprite, nothing more.
 */
#include "game/minigames/angler/AnglerLusa.h"

AnglerLusa::AnglerLusa(GameNode& node) : AnglerPCFish(kName, kSprite, node) {}
