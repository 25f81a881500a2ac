/*
 * Decides whether a released mouse button counts as a click on a jellyfish, and times its lit
 * look. A hit is posted as an object event instead of being handled here. Light sets a deadline
 * that UnlightIfDue must be called to act on, both with times from the same clock.
 */
#include "game/minigames/jellyfish/JFGameJellyfish.h"

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "game/framework/shell/GameEventCodes.h"

namespace {

constexpr int kBigSquaredRadius = 12100;
constexpr int kMediumSquaredRadius = 8700;
constexpr int kSmallSquaredRadius = 6561;

}  // namespace

JFGameJellyfish::JFGameJellyfish(const std::string& name, const std::string& sprite, Size size, bool big)
    : Clickable(name, sprite), size_(size), big_(big) {}

bool JFGameJellyfish::OnMouseDown(const MouseInputRecord& /*record*/) { return false; }

bool JFGameJellyfish::OnMouseUp(const MouseInputRecord& record) {
  if (!IsEnabled() || !HitTest(record.x, record.y) || !InCircle(record.x, record.y)) return false;
  Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kClicked,
                               Qel::ToEventData(static_cast<GenericObject*>(this)));
  return true;
}

// Squared pixels, so InCircle needs no root: 12100 is a radius of 110 px and 6561 one of 81. Rest
// jellyfish share the small circle.
int JFGameJellyfish::SquaredRadius(Size size) {
  switch (size) {
    case kBig:
      return kBigSquaredRadius;
    case kMedium:
      return kMediumSquaredRadius;
    case kSmall:
    case kRest:
    default:
      return kSmallSquaredRadius;
  }
}

bool JFGameJellyfish::InCircle(int x, int y) const {
  const Qel::Point at = GetScreenPosition();
  const int dx = at.x + kMiddleX - x;
  const int dy = at.y + kMiddleY - y;
  return dx * dx + dy * dy < SquaredRadius(size_);
}

void JFGameJellyfish::Light(int now) {
  // Keeping the current frame lets the movement run on across the change of sequence; a negative
  // frame becomes 0. Lighting it again moves the deadline, so lit at 5000 and at 5600 it lasts
  // until 6800.
  PlaySequence(kLitSequence, GetCurrentFrame() < 0 ? 0 : GetCurrentFrame());
  litUntil_ = now + kLitMs;
}

void JFGameJellyfish::UnlightIfDue(int now) {
  if (GetSequence() != kLitSequence || now < litUntil_) return;
  PlaySequence(kNormalSequence, GetCurrentFrame() < 0 ? 0 : GetCurrentFrame());
}
