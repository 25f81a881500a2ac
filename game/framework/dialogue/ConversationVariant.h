#pragma once
// One wording of a conversation: its number and its lines in order.

#include <vector>

#include "game/framework/dialogue/ConversationLine.h"

struct ConversationVariant {
  int number = 0;
  std::vector<ConversationLine> lines;
};
