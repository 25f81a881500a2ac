#pragma once
// The room as its inventory HUD sees it: the HUD's captions and sounds, the
// thread switch, the quit and replay questions, the held item offered to the
// room, and whether the room's dialogue plays. RoomNode
// (game/framework/nodes/RoomNode.h) is one; it makes its HUD with itself as
// the owner.

#include <string>

#include "game/framework/services/SoundStorage.h"

class CCSound;
class DialoguePlayer;
class GameSound;

class IHudRoom {
 public:
  virtual ~IHudRoom() = default;

  // Loads the caption file into the room's captions; false when it is missing.
  virtual bool LoadCaptions(const std::string& resourceName) = 0;
  // The room's sound of that name, or a new one of the resource.
  virtual GameSound* GetSound(const std::string& name, const std::string& resource, SoundStorage storage) = 0;
  // The same with a captioned line.
  virtual CCSound* GetCaptionedSound(const std::string& name, const std::string& resource, int captionId,
                                     SoundStorage storage) = 0;
  // Called before the HUD switches the story thread.
  virtual void OnThreadSwitch() = 0;
  virtual void AskQuit() = 0;
  virtual void AskReplay() = 0;
  // The player dropped the held item at (x, y): *consumed when the room used
  // it; true when the HUD must refresh its icons.
  virtual bool UseItem(int item, int x, int y, bool* consumed) = 0;
  virtual DialoguePlayer* GetDialoguePlayer() const = 0;
};
