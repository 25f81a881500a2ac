/*
 * Draws an integer as a row of digit sprites. The constructor makes the sprites, hands raw
 * pointers to the node and works out the largest value that fits. SetValue keeps the given value
 * but takes the digits from the clamped one.
 */
#include "game/framework/hud/NumberDisplay.h"

#include <algorithm>

#include "game/framework/objects/IObjectHost.h"
#include "game/framework/objects/SpriteObject.h"

NumberDisplay::NumberDisplay(const std::string& label, const char* backgroundImage, int digitCount, int digitOffsetX,
                             int digitOffsetY, IObjectHost* node)
    : node_(node), digitOffsetX_(digitOffsetX), digitOffsetY_(digitOffsetY) {
  const int count = std::clamp(digitCount, 0, kMaxDigits);
  // Two digits end with a power of 100 and a maximum of 99; no digits give 0. Ten digits reach
  // 9999999999, which needs 64 bits.
  int64_t power = 1;
  for (int i = 0; i < count; ++i) {
    digits_.push_back(
        std::make_unique<Ambient>(label + "Digit" + std::to_string(i), "numbers", SpriteObject::kGameClock));
    if (node_) node_->AddObject(digits_.back().get());
    power *= 10;
  }
  maxValue_ = power - 1;
  if (backgroundImage && *backgroundImage) {
    background_ = std::make_unique<Ambient>(label + "NumDispBG", backgroundImage, SpriteObject::kGameClock);
    if (node_) node_->AddObject(background_.get());
  }
}

// The node was given raw pointers, so it must drop them before the unique_ptrs delete the objects,
// and must itself still exist here.
NumberDisplay::~NumberDisplay() {
  if (!node_) return;
  for (auto& digit : digits_) node_->RemoveObject(digit.get());
  node_->RemoveObject(background_.get());
}

void NumberDisplay::SetPosition(float x, float y, int z) {
  if (background_) background_->SetPositionAndZ(x, y, z);
  for (size_t i = 0; i < digits_.size(); ++i) {
    digits_[i]->SetPositionAndZ(x + static_cast<float>(digitOffsetX_ + kDigitPitch * static_cast<int>(i)),
                                y + static_cast<float>(digitOffsetY_), z + 1);
  }
}

int64_t NumberDisplay::GetShownValue() const { return std::clamp<int64_t>(value_, 0, maxValue_); }

void NumberDisplay::SetValue(int value) {
  value_ = value;
  int64_t shown = GetShownValue();
  // Runs from the last digit to the first: 7 on two digits puts 7 on the right, then 0 on the
  // left.
  for (auto it = digits_.rbegin(); it != digits_.rend(); ++it) {
    (*it)->PlaySequence(static_cast<int>(shown % 10), 0);
    shown /= 10;
  }
}

Ambient* NumberDisplay::GetDigit(int index) const {
  return index >= 0 && index < GetDigitCount() ? digits_[static_cast<size_t>(index)].get() : nullptr;
}

void NumberDisplay::Show() {
  if (background_) background_->Show();
  for (auto& digit : digits_) digit->Show();
}

void NumberDisplay::Hide() {
  if (background_) background_->Hide();
  for (auto& digit : digits_) digit->Hide();
}
