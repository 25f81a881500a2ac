/*
 * Only names the room for SubRoom, which supplies its behaviour.
 */
#include "game/rooms/RoomSub3.h"

RoomSub3::RoomSub3() : SubRoom("Sub3") {}
