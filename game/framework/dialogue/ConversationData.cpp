/*
 * Turns "conversation" and "var" lines into an in-memory list and later queues one randomly chosen
 * variant into the dialogue player. Speaker names become slot numbers while a line is read, so
 * RegisterCharacter has to run before the file is loaded. Play only queues lines;
 * DialoguePlayer::Start sets them going.
 */
#include "game/framework/dialogue/ConversationData.h"

#include <cstdio>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/Random.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/textdata/ValueTokenizer.h"

void ConversationData::RegisterCharacter(int animatorIndex, const std::string& name) {
  speakers_.push_back(Speaker{name.substr(0, kMaxNameLength), animatorIndex});
}

const Conversation* ConversationData::Find(int id) const {
  // When an id occurs twice, the first entry wins, here and in Play.
  for (const Conversation& conversation : conversations_) {
    if (conversation.id == id) return &conversation;
  }
  return nullptr;
}

void ConversationData::OnTxtLine(const char* key, const char* value) {
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  if (Qel::EqualsNoCase(key, "conversation")) {
    Conversation conversation;
    conversation.id = tokens.NextInt();
    conversations_.push_back(std::move(conversation));
    current_ = static_cast<int>(conversations_.size()) - 1;
    return;
  }
  if (!Qel::EqualsNoCase(key, "var")) return;
  const int number = tokens.NextInt();
  const char* name = tokens.NextString();
  const int cue = tokens.NextInt();
  if (!name) return;
  int index = -1;
  for (const Speaker& speaker : speakers_) {
    if (Qel::EqualsNoCase(speaker.name, name)) {
      index = speaker.animatorIndex;
      break;
    }
  }
  // -1 means no registered name matched; 0 to 7 are the player's slots.
  if (index < 0 || index > 7) {
    Qel::DebugLog("Error reading conversation file: Character name %s unknown\n", name);
    return;
  }
  // A line before any conversation belongs to none.
  if (current_ < 0) return;
  // current_ is an index because push_back may move the conversations, which would leave a stored
  // pointer dangling.
  Conversation& conversation = conversations_[static_cast<size_t>(current_)];
  ConversationVariant* variant = nullptr;
  // Lines may interleave: numbers 5, 2, 5 give two variants, with the third line appended to
  // number 5.
  for (ConversationVariant& existing : conversation.variants) {
    if (existing.number == number) variant = &existing;
  }
  if (!variant) {
    conversation.variants.push_back(ConversationVariant{number, {}});
    variant = &conversation.variants.back();
  }
  variant->lines.push_back(ConversationLine{index, cue});
}

void ConversationData::Play(int id) {
  Conversation* conversation = nullptr;
  for (Conversation& candidate : conversations_) {
    if (candidate.id == id) {
      conversation = &candidate;
      break;
    }
  }
  if (!conversation) {
    Qel::DebugLog("Conversation #%d not found\n", id);
    return;
  }
  const int count = static_cast<int>(conversation->variants.size());
  if (count == 0) return;
  int index = 0;
  if (count >= 2) {
    // Redraws until the variant differs from the last one, so two variants alternate. A single
    // variant skips the loop, which could not end for it after the first play.
    do {
      index = Qel::GetRandom().Next() % count;
    } while (index == conversation->lastVariant);
  }
  conversation->lastVariant = index;
  if (!player_) return;
  for (const ConversationLine& line : conversation->variants[static_cast<size_t>(index)].lines) {
    char resource[32];
    std::snprintf(resource, sizeof resource, "ZORB_%d", line.cue);
    player_->Queue(DialogueLine{line.characterIndex, resource, line.cue});
  }
}
