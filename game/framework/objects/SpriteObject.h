#pragma once
// A game object shown by an animated sprite of the node's sprite cache. The
// sprite's end and loop messages become object events (sequence ended, looped)
// unless the object's own hooks keep them.
//
// Clock kinds: 0 and 1 (and any unknown value) the game clock, 2 the
// application clock (runs on while the game is paused: overlays, dialogs).

#include <string>

#include "QelSDK/src/foundation/Observer.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "game/framework/objects/GenericObject.h"

class SpriteObject : public GenericObject, public Qel::Observer {
 public:
  static constexpr int kGameClock = 0;
  static constexpr int kApplicationClock = 2;

  // Loads the sprite (throws "Failed to load sprite '<name>'\n" when it cannot)
  // and names the drawable.
  SpriteObject(const std::string& objectName, const std::string& spriteName, int clockKind);
  ~SpriteObject() override;

  void OnTxtLine(const char* key, const char* value) override;
  bool HitTest(int x, int y) override;
  // True keeps the event from going out.
  virtual bool OnSequenceEnd() { return false; }
  virtual bool OnSequenceLoop() { return false; }

  void OnNotify(Qel::Observable* source, uint32_t category, uint32_t code, std::intptr_t data) override;

  void LoadSprite(const std::string& spriteName, int clockKind);
  void PlaySequence(int sequence, int startFrame = 0);
  void SetFrame(int frame);
  int GetSequence() const;
  int GetFrameCount() const;
  int GetCurrentFrame() const;
  // The current frame's rect in the sprite's space (empty without a frame).
  Qel::Rect GetCurrentFrameRect() const;
  bool IsSequencePlaying() const;
  Qel::Point GetSize() const;
  void SetHotspotSize(int width, int height);
  void SetHotspotExtent(const Qel::Point& size) { SetHotspotSize(size.x, size.y); }
  Qel::Point GetHotspotSize() const { return Qel::Point(hotspotWidth_, hotspotHeight_); }
  Qel::Sprite* GetSprite() const { return sprite_.get(); }
  // For an error on the sprite's sequences, the line before the game's own
  // message: where its sprite file lies and how many sequences it has
  // ("<archive>, member fish.qela: the sprite file has 2 sequences").
  std::string DescribeSpriteFile() const;

 private:
  Qel::SpritePtr sprite_;
  std::string spriteName_;
  int hotspotWidth_ = 0;
  int hotspotHeight_ = 0;
};
