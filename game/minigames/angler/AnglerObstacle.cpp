/*
 * Names the rock after its index, so index 2 gives "obstacle2".
 */
#include "game/minigames/angler/AnglerObstacle.h"

AnglerObstacle::AnglerObstacle(int index, GameNode& node)
    : AnglerBaseObject("obstacle" + std::to_string(index), kSprite, node) {}
