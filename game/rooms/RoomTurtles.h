#pragma once
// Node 26 "turtles" (ocean thread): Belvan and Lusa, rescued from the
// jellyfish, meet the sea turtle Torvo (slot 2). The first visit plays the
// rescue movie and Torvo's introduction; afterwards the vortex ("vortex")
// gives remarks until the filter is jammed, and then sends the pair on
// through the northeast exit after Torvo's farewell. The east exit stays
// closed until the filter is jammed. The room's switch flash uses 10 s.
// Space has the RoomNode behaviour: it stops the dialogue with its event,
// which the script handles. What the room remembers is in gRoomTurtlesData.

#include "game/framework/nodes/StoryRoom.h"

class BaseHud;
class Clickable;

class RoomTurtles : public StoryRoom {
 public:
  static constexpr int kRescueMovie = 7;
  static constexpr int kSwitchFlashMs = 10000;

  // The script's states.
  static constexpr int kFree = 0;
  static constexpr int kRescueMovieShows = 1;
  static constexpr int kSwimmingIn = 2;
  static constexpr int kLeavingByVortex = 3;
  static constexpr int kLeavingByExit = 4;
  static constexpr int kIntroBelvan = 5;      // Belvan's first line after the movie
  static constexpr int kIntroTorvo = 6;       // the first exchange with Torvo
  static constexpr int kIntroTorvoTurns = 7;  // Torvo's line after his turn
  static constexpr int kIntroLusaShows = 8;   // Lusa comes into view
  static constexpr int kIntroLusa = 9;        // Lusa's line
  static constexpr int kRemark = 10;
  static constexpr int kArrivalLines = 11;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"free", kFree},
                                              {"rescueMovieShows", kRescueMovieShows},
                                              {"swimmingIn", kSwimmingIn},
                                              {"leavingByVortex", kLeavingByVortex},
                                              {"leavingByExit", kLeavingByExit},
                                              {"introBelvan", kIntroBelvan},
                                              {"introTorvo", kIntroTorvo},
                                              {"introTorvoTurns", kIntroTorvoTurns},
                                              {"introLusaShows", kIntroLusaShows},
                                              {"introLusa", kIntroLusa},
                                              {"remark", kRemark},
                                              {"arrivalLines", kArrivalLines}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

  bool IsTalkAfterSpecial() const { return talkAfterSpecial_; }

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnStoryMovieEnded(const char* movieName) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  static constexpr int kTorvoSlot = 2;
  // The room's exits, by direction.
  static constexpr int kNortheast = 1;
  static constexpr int kEast = 2;
  // The characters' specials: a gesture (any of the three), Torvo settling
  // back and turning, Belvan turning to Lusa as she comes into view, and
  // Torvo held still while the rescue movie shows.
  static constexpr SpecialSequence kGesture{21};
  static constexpr SpecialSequence kTorvoSettles{22};
  static constexpr SpecialSequence kTorvoTurns{23};
  static constexpr SpecialSequence kBelvanTurnsToLusa{23};
  static constexpr SpecialSequence kTorvoStill{0};

  void StartSounds();
  // Torvo's gesture (kGesture), and the queued lines start when it ends.
  void TorvoGesture();
  // Torvo settles back (kTorvoSettles) and the gesture's talk is over.
  void TorvoSettles();
  void TorvoRemark();
  void BelvanRemark();
  void LusaRemark();
  void VortexClicked();
  void DisableBodies();
  // Which bodies EnableBodies enables: the heroes', or Torvo's as well.
  enum class Bodies { kHeroes, kHeroesAndTorvo };
  void EnableBodies(Bodies bodies);

  bool talkAfterSpecial_ = false;
  bool arrived_ = false;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Clickable* torvo_ = nullptr;
  Clickable* vortex_ = nullptr;
  BaseHud* hud_ = nullptr;
};
