/*
 * Steps through pairs of idle and change sequences, where the parity of the current sequence
 * decides everything. Update sets placement, hotspot and clickability from it each time, and a
 * click moves on to the odd sequence that follows.
 */
#include "game/framework/objects/MultiStateClickPoint.h"

#include <cstdio>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "base/DataLimits.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {
// Shared by all click points, so each state sound gets a name of its own.
int gStateSoundCounter = 0;
}

MultiStateClickPoint::MultiStateClickPoint(const std::string& name, const std::string& sprite, int clockKind)
    : Clickable(name, sprite, clockKind) {
  SetRolloverCursor(1);
  SetZ(1);
}

MultiStateClickPoint::~MultiStateClickPoint() {
  for (auto& sound : stateSounds_) sound->Stop();
}

void MultiStateClickPoint::OnTxtLine(const char* key, const char* value) {
  Clickable::OnTxtLine(key, value);
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  if (Qel::EqualsNoCase(key, "idlepos")) {
    idlePos_ = tokens.NextPointWithin(-Qel::DataLimit::kCoordinate, Qel::DataLimit::kCoordinate);
  } else if (Qel::EqualsNoCase(key, "changestatesound")) {
    AddStateSound(tokens.NextString());
  }
}

void MultiStateClickPoint::AddStateSound(const char* resourceName) {
  if (!resourceName || !*resourceName) return;
  char name[32];
  std::snprintf(name, sizeof name, "mscpsnd%d", gStateSoundCounter++);
  stateSounds_.push_back(std::make_unique<GameSound>(name, resourceName, SoundPause::kPausable, SoundStorage::kMemory));
}

void MultiStateClickPoint::Update() {
  // Taken once, before the code below first zeroes the hotspot; sizes set after the first Update
  // are not kept.
  if (!hotspotSaved_) {
    savedHotspot_ = GetHotspotSize();
    hotspotSaved_ = true;
  }
  // Without a sprite the sequence is -1, whose remainder is -1, so the point counts as not idle
  // and is disabled.
  if (GetSequence() % 2 == 0) {
    const Qel::Rect frame = GetCurrentFrameRect();
    if (frame.Width() != 0 || frame.Height() != 0) {
      SetPosition(0.0f, 0.0f);
      SetHotspotSize(0, 0);
    } else {
      SetPosition(static_cast<float>(idlePos_.x), static_cast<float>(idlePos_.y));
      SetHotspotExtent(savedHotspot_);
    }
    Enable();
  } else {
    SetPosition(0.0f, 0.0f);
    SetHotspotSize(0, 0);
    Disable();
  }
  Clickable::Update();
}

bool MultiStateClickPoint::OnMouseUp(const MouseInputRecord& record) {
  if (!Clickable::OnMouseUp(record)) return false;
  const int sequence = GetSequence();
  // -1 / 2 is 0 in C++, so without this test a missing sprite would play the first sound. Sequence
  // 4 plays sound 2, then sequence 5.
  if (sequence >= 0) {
    if (GameSound* sound = GetStateSound(static_cast<size_t>(sequence / 2)))
      sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
  PlaySequence(sequence + 1, 0);
  return true;
}
