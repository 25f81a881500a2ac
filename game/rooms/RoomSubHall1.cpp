/*
 * Notes the side of the clicked exit before the shared exit handling runs.
 */
#include "game/rooms/RoomSubHall1.h"

#include "game/framework/story/ProgressState.h"

RoomSubHall1::RoomSubHall1() : SubRoom("SubHall1") {}

void RoomSubHall1::OnExitClicked(GenericObject* hotspot) {
  // An x of 400 stores 1, 399 stores 0, and so does a null hotspot.
  GetProgressState().subHall1RightSide = hotspot && hotspot->GetX() >= kRightSideX ? 1 : 0;
  SubRoom::OnExitClicked(hotspot);
}
