#pragma once
// A row of digit sprites on an optional background, owned by a node: the
// mini-games show levels, scores and counters with it. Each digit is an
// Ambient "<label>Digit<i>" of the sprite "numbers" (one sequence per digit
// value 0-9), most significant first, 19 pixels apart; the background is an
// Ambient "<label>NumDispBG". The value shown is the one given clamped to
// 0..10^N-1, with leading zeros ("07" for 7 on two digits); the value read
// back is the one given. The objects are added to the node at construction
// and removed from it and deleted with the display.
//
//   NumberDisplay level("level", "levelBG", 2, 12, 8, this);
//   level.SetPosition(700.0f, 20.0f, 50);
//   level.SetValue(level.GetValue() + 1);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/objects/Ambient.h"

class IObjectHost;

class NumberDisplay {
 public:
  static constexpr int kDigitPitch = 19;
  // Ten digits would pass the largest int; more show the same as ten.
  static constexpr int kMaxDigits = 10;

  // `backgroundImage` null or empty: no background. A count below 0 counts
  // as 0, above kMaxDigits as kMaxDigits. `node` may be null (nothing added).
  NumberDisplay(const std::string& label, const char* backgroundImage, int digitCount, int digitOffsetX,
                int digitOffsetY, IObjectHost* node);
  ~NumberDisplay();
  NumberDisplay(const NumberDisplay&) = delete;
  NumberDisplay& operator=(const NumberDisplay&) = delete;

  // The background at (x, y, z); digit i at (x + offsetX + 19 i, y + offsetY)
  // with depth z + 1.
  void SetPosition(float x, float y, int z);
  void SetValue(int value);
  int GetValue() const { return value_; }
  int64_t GetMaxValue() const { return maxValue_; }
  int GetDigitCount() const { return static_cast<int>(digits_.size()); }
  // The value the digits show (the clamped one).
  int64_t GetShownValue() const;
  Ambient* GetDigit(int index) const;
  Ambient* GetBackground() const { return background_.get(); }
  void Show();
  void Hide();

 private:
  std::vector<std::unique_ptr<Ambient>> digits_;
  std::unique_ptr<Ambient> background_;
  IObjectHost* node_;
  int digitOffsetX_;
  int digitOffsetY_;
  int value_ = 0;
  int64_t maxValue_ = 0;
};
