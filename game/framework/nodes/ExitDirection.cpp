/*
 * Turns a direction name into its index in a fixed table, so the order of the table is the
 * numbering: "East" gives 2, while "up" gives 0.
 */
#include "game/framework/nodes/ExitDirection.h"

#include "QelSDK/src/foundation/AsciiCase.h"

int DirectionFromName(const char* name) {
  static constexpr const char* kNames[kDirectionCount] = {"north", "northeast", "east", "southeast",
                                                          "south", "southwest", "west", "northwest"};
  if (!name) return 0;
  for (int i = 0; i < kDirectionCount; ++i) {
    if (Qel::EqualsNoCase(name, kNames[i])) return i;
  }
  return 0;
}
