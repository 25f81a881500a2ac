/*
 * Gives a sprite its mouse behaviour. Update tests the cursor position and keeps the result in
 * hovered_, which the cursor setters use between updates; the press and release handlers make
 * their own hit test from the record they are given. Text lines go to the base class first, then
 * supply the cursor and the sound through the same setters that code can call.
 */
#include "game/framework/objects/Clickable.h"

#include <cstdio>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {
// Shared by all clickables, so that each click sound gets a name of its own.
int gClickSoundCounter = 0;
}

Clickable::Clickable(const std::string& name, const std::string& sprite, int clockKind)
    : SpriteObject(name, sprite, clockKind) {}

Clickable::~Clickable() {
  if (clickSound_) clickSound_->Stop();
}

void Clickable::OnTxtLine(const char* key, const char* value) {
  SpriteObject::OnTxtLine(key, value);
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  if (Qel::EqualsNoCase(key, "rollovercursor")) {
    SetRolloverCursor(tokens.NextInt());
  } else if (Qel::EqualsNoCase(key, "clicksound")) {
    SetClickSound(tokens.NextString());
  }
}

bool Clickable::OnMouseDown(const MouseInputRecord& record) {
  if (HitTest(record.x, record.y) && enabled_ && clickSound_) clickSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  // Returning false even on a hit lets a list walk offer the press to the objects behind.
  return false;
}

bool Clickable::OnMouseUp(const MouseInputRecord& record) {
  if (!HitTest(record.x, record.y) || !enabled_) return false;
  // The cast settles which pointer type goes into the event: a receiver has to read it back as
  // GenericObject*, not as Clickable*.
  Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kClicked,
                               Qel::ToEventData(static_cast<GenericObject*>(this)));
  return true;
}

void Clickable::Update() {
  MouseCursor& cursor = GetMouseCursor();
  const Qel::Point at = cursor.GetPosition();
  // Kept up to date while disabled too, so Enable can show the cursor at once instead of waiting
  // for the next update.
  hovered_ = HitTest(at.x, at.y);
  if (hovered_ && enabled_ && rolloverCursor_ != -1) cursor.SetCursor(rolloverCursor_);
  SpriteObject::Update();
}

void Clickable::SetRolloverCursor(int id) {
  rolloverCursor_ = id;
  MouseCursor& cursor = GetMouseCursor();
  // An id of -1 is only stored; a rollover shape already showing is not replaced here.
  if (enabled_ && hovered_ && id != -1 && cursor.IsInputEnabled()) cursor.SetCursor(id);
}

void Clickable::SetClickSound(const char* resourceName) {
  if (clickSound_) clickSound_->Stop();
  clickSound_.reset();
  if (!resourceName || !*resourceName) return;
  char name[32];
  // The longest int takes 11 characters, so with the 10 of "clickSound" and the closing zero the
  // name needs at most 22 of the 32.
  std::snprintf(name, sizeof name, "clickSound%d", gClickSoundCounter++);
  clickSound_ = std::make_unique<GameSound>(name, resourceName, SoundPause::kPausable, SoundStorage::kMemory);
}

void Clickable::Enable() {
  enabled_ = true;
  MouseCursor& cursor = GetMouseCursor();
  if (hovered_ && rolloverCursor_ != -1 && cursor.IsInputEnabled()) cursor.SetCursor(rolloverCursor_);
}
