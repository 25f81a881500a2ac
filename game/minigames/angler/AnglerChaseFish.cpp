/*
 * Steers the hunting fish and its light. Each frame Chase picks a target, plans a path to it or
 * resumes the patrol, then places the light and lets TurnStep turn the sprite or start the next
 * leg.
 */
#include "game/minigames/angler/AnglerChaseFish.h"

#include "game/framework/nodes/GameNode.h"
#include "game/minigames/angler/AnglerPCFish.h"

namespace {

constexpr Qel::Point kLightOffsets[AnglerNPCFish::kFineHeadingFrames] = {
    {0, -45}, {0, 0},    {25, -25}, {25, -25}, {45, 0},  {25, 25},   {25, 25},   {25, 25},
    {0, 35},  {-25, 25}, {-25, 25}, {-25, 25}, {-45, 0}, {-25, -25}, {-25, -25}, {-25, -25}};
// Where the light waits before the fish first places it.
constexpr float kLightAway = -200.0f;

}  // namespace

AnglerChaseFish::AnglerChaseFish(GameNode& node)
    : AnglerNPCFish(kName, kSprite, node, kDepth), light_(std::make_unique<Ambient>(kLightName, kLightName)) {
  light_->SetZ(kLightDepth);
  node.AddObject(light_.get());
  light_->CenterAnchor();
  light_->SetPosition(kLightAway, kLightAway);
}

// The node must let go of the light before the member pointer deletes it.
AnglerChaseFish::~AnglerChaseFish() { GetNode().RemoveObject(light_.get()); }

// A sequence outside the table gets a default point instead of reading past its end.
Qel::Point AnglerChaseFish::LightOffset(int frame) {
  if (frame < 0 || frame >= kFineHeadingFrames) return Qel::Point();
  return kLightOffsets[frame];
}

void AnglerChaseFish::Reset() {
  Stop();
  light_->Hide();
  ClearPath();
  Stop();
}

void AnglerChaseFish::PlaceLight() {
  light_->Show();
  const Qel::Point offset = LightOffset(GetSequence());
  light_->SetPosition(GetX() + static_cast<float>(offset.x), GetY() + static_cast<float>(offset.y));
}

// Belvan comes first even when Lusa is closer. The distance must be less than the radius, so a
// radius of 0 never matches and 100 does not reach prey exactly 100 away.
void AnglerChaseFish::Chase() {
  const auto near = [this](const AnglerPCFish* prey, int radius) {
    return prey && DistanceTo(prey->GetX(), prey->GetY()) < static_cast<float>(radius);
  };
  if (near(belvan_, belvanRadius_) && !belvan_->IsFleeing()) {
    PlanPath(belvan_->GetX(), belvan_->GetY());
  } else if (near(lusa_, lusaRadius_) && !lusa_->IsFleeing()) {
    PlanPath(lusa_->GetX(), lusa_->GetY());
  } else {
    ResumePatrol();
  }
  PlaceLight();
  TurnStep();
}
