#pragma once
// A line of a conversation variant: the speaking character's slot and the cue.

struct ConversationLine {
  int characterIndex = 0;
  int cue = 0;
};
