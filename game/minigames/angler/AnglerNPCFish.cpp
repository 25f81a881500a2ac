/*
 * Passes its arguments on to AnglerFish and sets up nothing itself.
 */
#include "game/minigames/angler/AnglerNPCFish.h"

AnglerNPCFish::AnglerNPCFish(const std::string& name, const std::string& sprite, GameNode& node, int depth)
    : AnglerFish(name, sprite, node, depth) {}
