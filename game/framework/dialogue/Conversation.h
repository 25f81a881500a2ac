#pragma once
// A numbered conversation of a room with its variants, in the order their
// numbers first appeared, and the variant played last (-1 before the first).

#include <vector>

#include "game/framework/dialogue/ConversationVariant.h"

struct Conversation {
  int id = 0;
  int lastVariant = -1;
  std::vector<ConversationVariant> variants;
};
