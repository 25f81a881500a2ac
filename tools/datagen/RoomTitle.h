#pragma once
// The title of each room and screen, written in the water of its backdrop.
// The sign-in screen's picture of a slot saved in a room shows the same
// title, so a player finds the room there by its name.

#include <string>

// The title of the node's room or screen; empty for a node without one.
std::string RoomTitle(int node);
