#pragma once
// One queued line of a dialogue: who speaks (character slot 0-7), the voice
// resource (at most 31 characters) and the voice cue (its caption id).

#include <string>

struct DialogueLine {
  int characterIndex = 0;
  std::string speechResource;
  int cue = 0;
};
