#pragma once
// A script state's name, as the game driver's scripts may write it
// ("expect state free"). A room lists its states' names once, next to the
// states themselves.

struct StateName {
  const char* name;
  int value;
};
