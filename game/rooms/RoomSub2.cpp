/*
 * Only names the room for SubRoom, which supplies its behaviour.
 */
#include "game/rooms/RoomSub2.h"

RoomSub2::RoomSub2() : SubRoom("Sub2") {}
