/*
 * Shows one of three halls in a single node, chosen by the chase room the characters came from.
 * Enter reads that origin once and derives the scene and the cues from it, and Arrived later uses
 * it to pick the dialogue. The swim-in itself depends on the node just left, not on the stored
 * origin.
 */
#include "game/rooms/RoomSubChaseHall.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Background.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomSubChaseData.h"

void RoomSubChaseHall::Enter() {
  // The set-up is split in two because BuildScene has to create its objects between the mounting
  // and the reading of the room's data.
  MountChase("SubChaseHall");
  cameFrom_ = GetProgressState().oceanCameFrom;
  // cameFrom_ keeps the raw origin while hallOf_ falls back to node 8. From node 9 both are 9;
  // from node 20 the hall is that of node 8, but cameFrom_ stays 20 and so selects no cues and no
  // lines.
  hallOf_ = cameFrom_ == Node::kSubChase2 || cameFrom_ == Node::kSubChase3 ? cameFrom_ : Node::kSubChase1;
  BuildScene();
  FinishChase();
  cues_ = cameFrom_ == Node::kSubChase1   ? &kFrom8
          : cameFrom_ == Node::kSubChase2 ? &kFrom9
          : cameFrom_ == Node::kSubChase3 ? &kFrom10
                                          : nullptr;
  AddChaseCharacters(kNorthwest, "SubChaseHall_BelvanPos", "SubChaseHall_LusaPos");
}

void RoomSubChaseHall::BuildScene() {
  // Foregrounds first, the background last.
  auto foreground = [this](const char* name, const char* sprite, float x, float y) {
    CreateOwnObject<Ambient>(name, sprite, kForeground, Visibility::kShown)->SetPosition(x, y);
  };
  // The third hall is the default and has no foreground pieces; the two branches replace the name
  // for the others.
  const char* background = "SubHall3_Bkg";
  if (hallOf_ == Node::kSubChase1) {
    background = "SubHall1_Bkg";
    foreground("fg1", "SubHall1_fore1", 0, 320);
    foreground("fg2", "SubHall1_fore2", 630, 0);
    CreateOwnObject<Ambient>("bottle", "SubChaseHall1_CPshipinbottle", 1, Visibility::kShown)->SetPosition(0, 0);
  } else if (hallOf_ == Node::kSubChase2) {
    background = "SubHall2_Bkg";
    foreground("fg1", "SubHall2_fore1", 0, 0);
    foreground("fg2", "SubHall2_fore2", 0, 0);
    foreground("fg3", "SubHall2_fore3", 658, 0);
  }
  CreateOwnObject<Background>("bg1", background, 0, Visibility::kShown)->SetPosition(0, 0);
}

void RoomSubChaseHall::Leave() { LeaveChase(); }

void RoomSubChaseHall::OnFirstFrame() {
  const int previous = GetNodeManager().GetPreviousId();
  if (previous >= 8 && previous <= 10) SwimIn();
  RoomSubChase::OnFirstFrame();
}

void RoomSubChaseHall::OnCharacterArrived(GenericObject* body) { Arrived(body, Arrival::kSwamIn); }

void RoomSubChaseHall::OnSpecialEnded(GenericObject* body) { Arrived(body, Arrival::kSpecialEnded); }

void RoomSubChaseHall::Arrived(GenericObject* body, Arrival arrival) {
  // Waits for both characters, so the choice below, with its random draw, is not made for the
  // first one alone.
  if (!NoteArrival(body)) return;
  if (arrival == Arrival::kSpecialEnded) {
    CharacterIdle(0);
    CharacterIdle(1);
  }
  RoomSubChaseData& record = gRoomSubChaseData;
  // Each origin has its own intro flag, so arriving from node 8 leaves the intro for node 9
  // pending. After the intro, origins 8 and 9 draw between two dialogues, while origin 10 repeats
  // a single one.
  switch (cameFrom_) {
    case Node::kSubChase1:
      if (record.hallIntroPendingFrom8) {
        record.hallIntroPendingFrom8 = 0;
        StartArrivalLines({{0, 12950}, {1, 12960}, {0, 12970}});
      } else if (Rand() % 2 == 0) {
        StartArrivalLines({{0, 12980}, {1, 12990}});
      } else {
        StartArrivalLines({{0, 13010}, {1, 13020}});
      }
      break;
    case Node::kSubChase2:
      if (record.hallIntroPendingFrom9) {
        record.hallIntroPendingFrom9 = 0;
        StartArrivalLines({{0, 13160}, {1, 13170}, {0, 13180}});
      } else if (Rand() % 2 == 0) {
        StartArrivalLines({{0, 13210}, {1, 13220}, {0, 13230}});
      } else {
        StartArrivalLines({{0, 13240}, {1, 13250}});
      }
      break;
    case Node::kSubChase3:
      if (record.hallIntroPendingFrom10) {
        record.hallIntroPendingFrom10 = 0;
        StartArrivalLines({{0, 13390}, {1, 13400}});
      } else {
        StartArrivalLines({{0, 13410}, {1, 13420}, {0, 13430}});
      }
      break;
    default:
      // An unknown origin has nothing to say, but still passes through StartArrivalLines like the
      // others, with an empty list.
      StartArrivalLines({});
      break;
  }
}
