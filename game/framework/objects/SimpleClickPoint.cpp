/*
 * Switches a clickable sprite between an idle placement and a click animation by the parity of its
 * current sequence. Update applies the placement anew each time, so positions set elsewhere last
 * only until then.
 */
#include "game/framework/objects/SimpleClickPoint.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "base/DataLimits.h"
#include "game/framework/textdata/ValueTokenizer.h"

SimpleClickPoint::SimpleClickPoint(const std::string& name, const std::string& sprite, int clockKind)
    : Clickable(name, sprite, clockKind) {
  SetRolloverCursor(1);
  SetZ(1);
}

void SimpleClickPoint::OnTxtLine(const char* key, const char* value) {
  Clickable::OnTxtLine(key, value);
  if (key && value && Qel::EqualsNoCase(key, "idlepos")) {
    ValueTokenizer tokens(value);
    idlePos_ = tokens.NextPointWithin(-Qel::DataLimit::kCoordinate, Qel::DataLimit::kCoordinate);
  }
}

void SimpleClickPoint::Update() {
  // The size must be saved before an odd sequence zeroes it, or the idle state could not restore
  // it.
  if (!hotspotSaved_) {
    savedHotspot_ = GetHotspotSize();
    hotspotSaved_ = true;
  }
  if (GetSequence() % 2 == 0) {
    SetPosition(static_cast<float>(idlePos_.x), static_cast<float>(idlePos_.y));
    SetHotspotExtent(savedHotspot_);
    Enable();
  } else {
    SetPosition(0.0f, 0.0f);
    SetHotspotSize(0, 0);
    Disable();
  }
  Clickable::Update();
}

bool SimpleClickPoint::OnMouseUp(const MouseInputRecord& record) {
  // A click the base class does not take starts no animation.
  if (!Clickable::OnMouseUp(record)) return false;
  PlaySequence(1, 0);
  return true;
}
