#pragma once
// One jellyfish of the hopping game's field. It takes a click only inside
// the circle of its size around its middle (175 px right of and 157 px below
// its screen position), lights up (sequence 2) while a fish shows the way
// over it or the player queues it, and goes back to sequence 0 when its lit
// time has passed.

#include <string>

#include "game/framework/objects/Clickable.h"

class JFGameJellyfish : public Clickable {
 public:
  enum Size { kSmall = 0, kMedium = 1, kBig = 2, kRest = 3 };
  static constexpr int kNormalSequence = 0;
  static constexpr int kLitSequence = 2;
  static constexpr int kLitMs = 1200;
  // The middle of the picture, from the object's position.
  static constexpr int kMiddleX = 175;
  static constexpr int kMiddleY = 157;

  JFGameJellyfish(const std::string& name, const std::string& sprite, Size size, bool big);

  // A press does nothing here (no click sound).
  bool OnMouseDown(const MouseInputRecord& record) override;
  // "clicked" when enabled and inside the circle of its size.
  bool OnMouseUp(const MouseInputRecord& record) override;

  // Whether a screen point lies inside the click circle.
  bool InCircle(int x, int y) const;
  static int SquaredRadius(Size size);

  Size GetJellySize() const { return size_; }
  bool IsBig() const { return big_; }
  // Lit from its current frame until `now` + 1200 ms.
  void Light(int now);
  // Back to sequence 0 from its current frame once the lit time has passed.
  void UnlightIfDue(int now);
  int GetLitUntil() const { return litUntil_; }

 private:
  Size size_;
  bool big_;
  int litUntil_ = 0;
};
