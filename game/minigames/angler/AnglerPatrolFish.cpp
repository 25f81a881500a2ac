/*
 * Turns the index into the fish's name: 0 gives "patrol0".
 */
#include "game/minigames/angler/AnglerPatrolFish.h"

#include <string>

AnglerPatrolFish::AnglerPatrolFish(int index, GameNode& node)
    : AnglerNPCFish("patrol" + std::to_string(index), kSprite, node) {}
