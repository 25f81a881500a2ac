#pragma once
// The data of a mouse button event (input category, codes mouse down, up and
// double click): the point in window pixels and the button (1 left, 2 right).

#include <cstdint>

struct MouseInputRecord {
  static constexpr uint16_t kLeft = 1;
  static constexpr uint16_t kRight = 2;

  int x = 0;
  int y = 0;
  uint16_t button = kLeft;
};
