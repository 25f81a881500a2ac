#pragma once
// The angler fish ("ChaseFish", sprite "anglnpc_angler"): it patrols its
// route, chases Belvan or Lusa while they are within its chase radii, and
// carries the light circle ("lightcircle") a little ahead of its head.

#include <memory>

#include "QelSDK/src/geometry/Point.h"
#include "game/framework/objects/Ambient.h"
#include "game/minigames/angler/AnglerNPCFish.h"

class AnglerPCFish;

class AnglerChaseFish : public AnglerNPCFish {
 public:
  static constexpr const char* kName = "ChaseFish";
  static constexpr const char* kSprite = "anglnpc_angler";
  static constexpr const char* kLightName = "lightcircle";
  static constexpr int kDepth = 14;
  static constexpr int kLightDepth = 13;

  explicit AnglerChaseFish(GameNode& node);
  ~AnglerChaseFish() override;

  void Steer() override { Chase(); }
  void Reset() override;
  int HeadingFrameCount() const override { return kFineHeadingFrames; }

  // The prey it watches (either may be null).
  void SetPrey(const AnglerPCFish* belvan, const AnglerPCFish* lusa) {
    belvan_ = belvan;
    lusa_ = lusa;
  }
  void SetBelvanRadius(int radius) { belvanRadius_ = radius; }
  void SetLusaRadius(int radius) { lusaRadius_ = radius; }
  int GetBelvanRadius() const { return belvanRadius_; }
  int GetLusaRadius() const { return lusaRadius_; }

  // Belvan when near and not fleeing, else Lusa, else the patrol route;
  // then the light and the turn.
  void Chase();
  // Shows the light at the fish's position plus the offset of its heading.
  void PlaceLight();
  Ambient* GetLight() const { return light_.get(); }

  // What is added to the fish's position to place the light, by heading frame.
  static Qel::Point LightOffset(int frame);

 private:
  std::unique_ptr<Ambient> light_;
  const AnglerPCFish* belvan_ = nullptr;
  const AnglerPCFish* lusa_ = nullptr;
  int belvanRadius_ = 0;
  int lusaRadius_ = 0;
};
