#pragma once
// The 22 things the heroes can carry, by their numbers in the save file. The
// ocean heroes carry 0-2, the tank hero 3-21; 23 means "no item" (nothing
// held, nothing picked up lately).

namespace InventoryItem {

inline constexpr int kMask = 0;
inline constexpr int kAddress = 1;
inline constexpr int kBuddy = 2;
inline constexpr int kBracelet = 3;
inline constexpr int kPufkaCharm = 4;
inline constexpr int kGlorpoCharm = 5;
inline constexpr int kBubblesCharm = 6;
inline constexpr int kScuvellCharm = 7;
inline constexpr int kOstraCharm = 8;
inline constexpr int kZaeCharm = 9;
inline constexpr int kKeys = 10;
inline constexpr int kBubble = 11;
inline constexpr int kPearl = 12;
inline constexpr int kMessage = 13;
inline constexpr int kCalendar = 14;
inline constexpr int kFrond = 15;
inline constexpr int kPebbleSquare = 16;
inline constexpr int kPebbleSphere = 17;
inline constexpr int kPebbleCylinder = 18;
inline constexpr int kPebblePyramid = 19;
inline constexpr int kPebbleDiamond = 20;
inline constexpr int kPebbleBag = 21;

inline constexpr int kCount = 22;
inline constexpr int kNone = 23;

// The items' names, in number order, as scripts and tools write them.
inline constexpr const char* kNames[kCount] = {
    "mask",           "address",       "buddy",         "bracelet",  "pufkaCharm",   "glorpoCharm",
    "bubblesCharm",   "scuvellCharm",  "ostraCharm",    "zaeCharm",  "keys",         "bubble",
    "pearl",          "message",       "calendar",      "frond",     "pebbleSquare", "pebbleSphere",
    "pebbleCylinder", "pebblePyramid", "pebbleDiamond", "pebbleBag",
};

// The item of a name (without regard to case); kNone for no item's name.
constexpr int FromName(const char* name) {
  for (int item = 0; name && item < kCount; ++item) {
    const char* a = kNames[item];
    const char* b = name;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    while (*a && lower(*a) == lower(*b)) {
      ++a;
      ++b;
    }
    if (*a == '\0' && *b == '\0') return item;
  }
  return kNone;
}

constexpr bool IsItem(int item) { return item >= 0 && item < kCount; }
constexpr bool IsCharm(int item) { return item >= kPufkaCharm && item <= kZaeCharm; }
constexpr bool IsPebble(int item) { return item >= kPebbleSquare && item <= kPebbleDiamond; }

}  // namespace InventoryItem
