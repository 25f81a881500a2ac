#pragma once
// An entrance of a room: characters coming from `fromNode` swim in from
// `direction` (0 north, 1 northeast ... 7 northwest).

struct EntranceLink {
  int fromNode = 0;
  int direction = 0;
};
