#pragma once
// The eight directions of entrances and exits: 0 north, 1 northeast, 2 east,
// 3 southeast, 4 south, 5 southwest, 6 west, 7 northwest.

inline constexpr int kDirectionCount = 8;

// The direction of a name, compared without regard to case; an unknown or
// missing name is north (0).
int DirectionFromName(const char* name);
