/*
 * Turns jellyfish indices into field pixels to measure hops, and tells a screen's clickable
 * indices by range alone.
 */
#include "game/minigames/jellyfish/JFGameField.h"

#include <cmath>

namespace {

constexpr float kFirstColumnX = -119.0f;
constexpr float kColumnPitch = 160.0f;
constexpr float kRowPitch = 180.0f;
constexpr float kFirstRowY = -21.0f;
constexpr float kOddColumnRise = 80.0f;

}  // namespace

float JFGameField::X(int index) { return kFirstColumnX + kColumnPitch * static_cast<float>(Column(index)); }

float JFGameField::Y(int index) {
  const float y = kRowPitch * static_cast<float>(Row(index)) + kFirstRowY;
  return Column(index) % 2 != 0 ? y - kOddColumnRise : y;
}

float JFGameField::Distance(int from, int to) {
  const float dx = X(to) - X(from);
  const float dy = Y(to) - Y(from);
  return std::sqrt(dx * dx + dy * dy);
}

bool JFGameField::InReach(int from, int to) {
  const float d = Distance(from, to);
  // Zero distance rules out a hop onto itself. Neighbouring columns give about 179 or 189 px and
  // one row 180, but two columns are already 320.
  return d > 0.0f && d < kReach;
}

bool JFGameField::IsClickableOf(int index, int screen) {
  const int first = FirstClickable(screen);
  // Screen 1 covers 18 to 29, which is columns 6 to 9.
  return index >= first && index < first + kPerScreen - kRows;
}
