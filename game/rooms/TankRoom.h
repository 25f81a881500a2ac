#pragma once
// What the tank characters' rooms share (tank thread): Tuli in slot 0 with
// her head and the Tuli HUD, the switch flash while the filter is jammed, the
// tank's hum ("tankAmbient") unless the filter is jammed, the database and
// files of the room's name, its music and conversations, and, in the rooms
// that hide one, the shaped pebble (see HiddenPebble).
//
// The script shape they share: on the first frame Tuli swims in when the room
// has an entrance for the node the game came from, else the room is free;
// every character's arrival frees the room, also one on the way out; a click
// on the pebble picks it up (a remark); a click on Tuli or on the room's
// character gives the room's remark of the one clicked (OnCharacterClicked);
// a click on an exit skips the running step, puts Tuli at the end of her
// sequence and leaves; Space skips a step except while Tuli swims in or out
// (or in a step the room keeps from it); a dialogue's end frees the room unless
// the room's script goes on from it (ContinueAfterDialogue); a handover
// (StartHandover) frees it once Tuli's and the other character's specials
// have ended. The remarks of Tuli (from conversation 0) and of the room's
// character (from 10) end in the charm ladder: one charm or a few, all
// charms, the charms given, the filter jammed.
//
// A room gives its set-up as one table (TankRoom::Setup) and writes only its
// own script: its cast (SetUpCast, before the pebble is placed; the bodies of
// its character named with AddCharacterBody), its scene (SetUpScene, after the
// HUD), the remarks of Tuli and its character (OnCharacterClicked), the clicks
// on its other objects (OnFreeClick), the steps that follow its dialogues
// (ContinueAfterDialogue) and its Skip.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/framework/nodes/StoryRoom.h"
#include "game/rooms/HiddenPebble.h"

class Clickable;
class TuliHud;

class TankRoom : public StoryRoom {
 public:
  static constexpr int kTuliSlot = 0;
  // With this many charms or fewer the ladder's first rung: "you have a charm".
  static constexpr int kFewCharms = 5;
  // The other character's remarks follow Tuli's by this much.
  static constexpr int kOtherRemarks = 10;

  // The room's script states the shared steps set.
  struct States {
    int swimmingIn;
    int free;
    int remark;
    int leaving;
  };
  // The pebble the room hides (no sprite: none).
  struct Pebble {
    int item = 0;
    const char* sprite = nullptr;
    int conversations = 0;
    int depth = HiddenPebble::kDepth;
    int32_t* place = nullptr;  // the room record's field that keeps the drawn place
  };
  struct CharacterName {
    int slot = -1;
    const char* name = nullptr;
  };
  struct Setup {
    const char* name;                         // the database and the files "<name>Objs", "<name>Data", "<name>CC"
    const char* music;                        // null: the room starts its music itself
    const char* conversations;                // the conversation file
    std::array<CharacterName, 2> characters;  // the names of the other characters' slots
    States states;
    std::span<const StateName> stateNames;  // the names of all the room's states
    // The room's own steps that Space does not cut short, besides Tuli's
    // swimming in and leaving.
    std::span<const int> unskippable = {};
    // Tuli's first conversation of the charm ladder (one charm or a few); the
    // next three follow it: all charms, the charms given, the filter jammed.
    int charmLadder = -1;
    Pebble pebble = {};
    bool armSwitchFlash = true;  // false: the room sets the switch flash itself
  };

  explicit TankRoom(const Setup& setup);

  // The shared states as a room names them.
  template <typename Room>
  static constexpr States StatesOf() {
    return {.swimmingIn = Room::kSwimmingIn, .free = Room::kFree, .remark = Room::kRemark, .leaving = Room::kLeaving};
  }

  void Enter() override;
  void Leave() override;
  void OnTxtLine(const char* key, const char* value) override;
  std::span<const StateName> GetStateNames() const override { return setup_.stateNames; }

 protected:
  // The room's characters and the objects it makes before the pebble.
  virtual void SetUpCast() {}
  // The room's objects after the HUD, before the music and conversations.
  virtual void SetUpScene() {}
  // Who makes a remark: Tuli, or the room's other character.
  enum class Speaker { kTuli, kOther };
  // A click, while the room is free, on Tuli or on a body of the room's
  // character: the room's remark of the one clicked.
  virtual void OnCharacterClicked(Speaker speaker) = 0;
  // A click, while the room is free, on an object that is neither the pebble,
  // nor Tuli, nor the room's character.
  virtual void OnFreeClick(GenericObject* /*object*/) {}
  // A dialogue of the current state ended: the room's next step, if the
  // state has one (true), else false and the room is free.
  virtual bool ContinueAfterDialogue() { return false; }
  // Space, and the first step of an exit click: the running step ends as it
  // would have, the room free.
  virtual void Skip() = 0;

  void OnFirstFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;

  // The tank's hum, unless the filter is jammed.
  void StartTankAmbience();
  // Tuli swims in when the room has an entrance for the previous node; false
  // when it has none.
  bool SwimIn();
  void SetFree();
  // Something changed hands or was cut short: the HUD's icons catch up, and
  // the room is free.
  void RefreshIconsAndFree();
  // The pickup sound ("pickup") of a handover, played once.
  void PlayPickup();
  // Where Tuli stands while something changes hands: at her own depth, or
  // just in front of the other character.
  enum class HandoverDepth { kOwn, kInFrontOfOther };
  // Something changes hands between Tuli and the character of `slot`
  // (`body`): both play their specials, with the pickup sound. Each idles as
  // its special ends (HandoverSpecialEnded), Tuli back at her own depth; once
  // both have, the HUD catches up and the room is free.
  void StartHandover(int slot, GenericObject* body, SpecialSequence tuliSpecial, SpecialSequence otherSpecial,
                     HandoverDepth depth = HandoverDepth::kOwn);
  // A special ended during the handover (nothing for a body not in it).
  void HandoverSpecialEnded(GenericObject* body);
  // Whether a sprite object plays `sequence` (and shows `frame` of it, unless
  // kAnyFrame); false for other objects.
  static constexpr int kAnyFrame = -1;
  static bool Shows(GenericObject* object, int sequence, int frame = kAnyFrame);
  // Clicks on `body` are clicks on the room's character (who may have a body
  // for each mood); nothing for none.
  void AddCharacterBody(GenericObject* body);
  // Conversation `id` as a remark.
  void Remark(int id);
  // Tuli's remark `id`, or the other character's (`id` + 10).
  void RemarkBy(Speaker speaker, int id);
  // Tuli's conversation of the charm ladder.
  int CharmRemark() const;

  Clickable* tuli_ = nullptr;
  TuliHud* hud_ = nullptr;
  // Tuli's own depth in the room.
  int tuliDepth_ = 0;

 private:
  struct Handover {
    int slot = -1;
    GenericObject* body = nullptr;
    HandoverDepth depth = HandoverDepth::kOwn;
    int ended = 0;  // the specials that ended
  };

  Setup setup_;
  Handover handover_;
  std::vector<GenericObject*> characterBodies_;
  std::optional<HiddenPebble> pebble_;
};
