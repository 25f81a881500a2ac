#pragma once
// One wording of a conversation: its number and its lines in order.

#include <vector>

#include "ConversationLine.h"

struct ConversationVariant {
  int number = 0;
  std::vector<ConversationLine> lines;
};
