#pragma once
// Node 38 "volcano" (tank thread): the centre of the tank thread, where Tuli
// reports to Brom. The bracelet with all six charms opens the way southeast to
// the tiki game; after a won tiki game Brom hands over the pebble bag; the bag
// with all five pebbles opens the way northeast to the filter. Three story
// movies play here: "Initiation" after the charms, "EscapePlan" on the return
// from a won tiki game, "ClogFilter" on the return from the filter once it is
// jammed. What the room remembers is in RoomVolcanoData.

#include <cstdint>

#include "game/rooms/TankRoom.h"

class Clickable;

class RoomVolcano : public TankRoom {
 public:
  static constexpr int kNortheast = 1;
  static constexpr int kSoutheast = 3;
  static constexpr int kInitiationMovie = 4;
  static constexpr int kEscapePlanMovie = 5;
  static constexpr int kClogFilterMovie = 9;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kCharmsAccepted = 1;    // conversation 3
  static constexpr int kInitiationShows = 2;   // movie 4
  static constexpr int kAfterInitiation = 3;   // conversation 5
  static constexpr int kEscapePlanShows = 4;   // movie 5
  static constexpr int kClogFilterShows = 5;   // movie 9
  static constexpr int kBagTalk = 6;           // conversation 4
  static constexpr int kBromGivesBag = 7;      // kBromBringsBag
  static constexpr int kTuliTakesBag = 8;      // kTuliReceivesBag, kBromHandsOverBag
  static constexpr int kPebblesAccepted = 9;   // conversation 25
  static constexpr int kAfterClogFilter = 10;  // conversation 42
  static constexpr int kFree = 11;
  static constexpr int kRemark = 12;
  static constexpr int kLeaving = 13;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"charmsAccepted", kCharmsAccepted},
                                              {"initiationShows", kInitiationShows},
                                              {"afterInitiation", kAfterInitiation},
                                              {"escapePlanShows", kEscapePlanShows},
                                              {"clogFilterShows", kClogFilterShows},
                                              {"bagTalk", kBagTalk},
                                              {"bromGivesBag", kBromGivesBag},
                                              {"tuliTakesBag", kTuliTakesBag},
                                              {"pebblesAccepted", kPebblesAccepted},
                                              {"afterClogFilter", kAfterClogFilter},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  RoomVolcano();

  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnFirstFrame() override;
  void OnSpecialEnded(GenericObject* body) override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void OnFreeClick(GenericObject* object) override;
  void OnStoryMovieEnded(const char* movieName) override;
  void Skip() override;

 private:
  static constexpr int kBromSlot = 1;
  // Brom fetches the pebble bag, then hands it over as Tuli takes it.
  static constexpr SpecialSequence kBromBringsBag{5};
  static constexpr SpecialSequence kBromHandsOverBag{6};
  static constexpr SpecialSequence kTuliReceivesBag{21};
  static constexpr int kAllCharms = 6;
  static constexpr int kAllPebbles = 5;
  static constexpr const char* kMusic = "theme_brom_22k";

  // Conversations of "volcanoConv".
  static constexpr int kTuliNothingYet = 0;
  static constexpr int kBromNothingYet = 1;
  static constexpr int kTooFewCharms = 2;
  static constexpr int kCharmsTaken = 3;
  static constexpr int kBagHandover = 4;
  static constexpr int kInitiationDone = 5;
  static constexpr int kBromTikiWaits = 6;
  static constexpr int kTuliTikiWaits = 7;
  static constexpr int kBromFilterWaits = 8;
  static constexpr int kTuliFilterWaits = 9;
  static constexpr int kWayClosed = 10;
  static constexpr int kFilterWayNeedsPebbles = 11;
  static constexpr int kFilterWayJammed = 12;
  static constexpr int kTuliHasAllCharms = 13;
  static constexpr int kPebblesCounted = 20;  // + the pebbles in the bag, 0 to 5
  static constexpr int kBromPebblesWait = 30;
  static constexpr int kTuliHasAllPebbles = 31;
  static constexpr int kTuliPebblesMissing = 32;
  static constexpr int kTuliFilterJammed = 40;
  static constexpr int kBromFilterJammed = 41;
  static constexpr int kAfterClogFilterTalk = 42;

  // The music starts on the first frame, after a story movie; the switch
  // flashes faster here while the filter is jammed.
  static const TankRoom::Setup kSetup;

  // Opens or closes the ways southeast and northeast by the story so far.
  void UpdateWays();
  void TuliRemark();
  void BromRemark();
  // Brom hands over the pebble bag (conversation 4, then the gesture).
  void StartBagHandover();
  // Tuli swims out through the way of `direction`, input off.
  void LeaveBy(int direction);
  void ShowBracelet();
  void ShowPebbleBag();

  Clickable* brom_ = nullptr;
  GenericObject* fakeTikiExit_ = nullptr;
  GenericObject* fakeFilterExit_ = nullptr;
  GenericObject* filterBubbles_ = nullptr;
  uint8_t leaveAfterMovie_ = 0;
};
