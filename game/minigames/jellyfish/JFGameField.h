#pragma once
// Where the jellyfish of the hopping game lie: 21 columns of 3, numbered
// 3 * column + row, column c at x = -119 + 160 c, row r at y = 180 r - 21
// (80 px higher in odd columns). Every fifth column (0, 5, 10, 15, 20) is a
// rest column; screen s runs from rest column 5s over the clickable columns
// 5s+1 to 5s+4 to rest column 5s+5, and the view scrolls 800 px a screen.

class JFGameField {
 public:
  static constexpr int kColumns = 21;
  static constexpr int kRows = 3;
  static constexpr int kCount = kColumns * kRows;
  static constexpr int kScreens = 4;
  static constexpr int kColumnsPerScreen = 5;
  // Jellyfish of one screen: its start rest column and its clickable ones.
  static constexpr int kPerScreen = kColumnsPerScreen * kRows;
  static constexpr int kScreenWidth = 800;
  // A click this far from the jellyfish before it (or more) is too far.
  static constexpr float kReach = 260.0f;

  static int Column(int index) { return index / kRows; }
  static int Row(int index) { return index % kRows; }
  static bool IsValid(int index) { return index >= 0 && index < kCount; }
  static bool IsRest(int index) { return Column(index) % kColumnsPerScreen == 0; }
  static float X(int index);
  static float Y(int index);
  static float Distance(int from, int to);
  // A hop the player may queue: another jellyfish less than kReach away.
  static bool InReach(int from, int to);
  // The first jellyfish of screen s (its start rest column) and the first
  // clickable one.
  static int FirstOfScreen(int screen) { return kPerScreen * screen; }
  static int FirstClickable(int screen) { return kPerScreen * screen + kRows; }
  // Whether a jellyfish lies in the clickable columns of screen s.
  static bool IsClickableOf(int index, int screen);
};
