#pragma once
// How a room's character behaves besides talking, named where the room adds
// it (what is not named stays off):
//   AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "", {.leavesByExits = true, .bobs = true});

struct CharacterOptions {
  // Swims out with the player through the room's exit areas.
  bool leavesByExits = false;
  // Stays idle instead of turning to listen while another character talks.
  bool noListening = false;
  // Bobs gently up and down while idle.
  bool bobs = false;
};
