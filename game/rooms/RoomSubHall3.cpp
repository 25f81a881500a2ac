/*
 * Runs the shared submarine room script under the name SubHall3.
 */
#include "game/rooms/RoomSubHall3.h"

RoomSubHall3::RoomSubHall3() : SubRoom("SubHall3") {}
