#pragma once
// The room as its dialogue player and its characters see it: the scripted
// sequence (the wait cursor without input), a character talking a line, and the
// room's lip-synced lines. RoomNode (game/framework/nodes/RoomNode.h) is one;
// a character asks the current node for this door, so that a node that is no
// room (a screen) gives none.

#include <string>

#include "game/framework/dialogue/Mouth.h"
#include "game/framework/services/SoundStorage.h"

class GameSound;
class LipSyncSound;

class IDialogueRoom {
 public:
  virtual ~IDialogueRoom() = default;

  virtual void BeginScriptedSequence() = 0;
  virtual void EndScriptedSequence() = 0;
  virtual void CharacterTalk(int slot, LipSyncSound* sound, Mouth mouth) = 0;
  // The room's sound of that name, or a new lip-synced, captioned line.
  virtual LipSyncSound* GetLipSyncSound(const std::string& name, const std::string& resource, int captionId,
                                        SoundStorage storage) = 0;
  // True (and kept) while the sound plays; otherwise removed and deleted.
  virtual bool ReleaseSound(GameSound* sound) = 0;
};
