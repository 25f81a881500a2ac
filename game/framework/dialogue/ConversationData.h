#pragma once
// The conversations of a room, read from its "Conv" file:
//   conversation = ID            starts conversation ID
//   var = N NAME CUE             appends a line spoken by NAME with voice cue
//                                CUE to variant N of the current conversation
// Names are the speaker names the room registered for its character slots
// (without regard to case). Playing a conversation queues the lines of one of
// its variants, chosen at random but never the one played last, into the
// room's dialogue player.

#include <string>
#include <vector>

#include "game/framework/dialogue/Conversation.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"

class DialoguePlayer;

class ConversationData : public IHasLoadableTxtData {
 public:
  static constexpr size_t kMaxNameLength = 15;

  explicit ConversationData(DialoguePlayer* player) : player_(player) {}

  void OnTxtLine(const char* key, const char* value) override;
  // A speaker name (cut to 15 characters) for a character slot; several
  // names may name one slot.
  void RegisterCharacter(int animatorIndex, const std::string& name);
  // Queues the lines of one variant of the conversation; nothing (and a line
  // in the debug log) for an unknown id.
  void Play(int id);

  const std::vector<Conversation>& GetConversations() const { return conversations_; }
  const Conversation* Find(int id) const;

 private:
  struct Speaker {
    std::string name;
    int animatorIndex;
  };

  std::vector<Conversation> conversations_;
  int current_ = -1;
  std::vector<Speaker> speakers_;
  DialoguePlayer* player_;
};
