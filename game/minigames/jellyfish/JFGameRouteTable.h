#pragma once
// The routes of the jellyfish hopping game: 12 levels x 5 variants x 4
// screens, each route 17 jellyfish indices (0 ends it). Entry 0 is the rest
// jellyfish the route starts from, then one entry per hop, the last one a
// rest jellyfish of the screen's far rest column. Level L has L + 4 hops; a
// variant whose first hop is 0 does not exist for that level.
//
// The table comes from the room's data, one line a route:
//
//   route = LEVEL VARIANT SCREEN START HOP HOP ... END
//
// Check tells whether the game can be played on it: every level has a
// variant, and every route of a variant can be finished (it starts where the
// screen starts, hops only between neighbours of the screen's clickable
// columns, with no more hops than the player may queue, and ends on the far
// rest column).

#include <array>
#include <string>

class JFGameRouteTable {
 public:
  static constexpr int kLevels = 12;
  static constexpr int kVariants = 5;
  static constexpr int kScreens = 4;
  static constexpr int kEntries = 17;
  // After the last level the game goes on at this one.
  static constexpr int kLevelAfterLast = 7;
  static constexpr int kHopsAtLevelZero = 4;
  using Route = std::array<int, kEntries>;

  void Clear();
  // One "route" line; false (with the reason) when it is not one.
  bool AddLine(const char* value, std::string* why);
  const Route& Get(int level, int variant, int screen) const;
  bool Exists(int level, int variant) const;
  int VariantCount(int level) const;
  // The first reason the table cannot be played on, or empty when it can.
  std::string Check() const;

  // The hops the player may queue at a level (the route's clickable hops).
  static int HopsAt(int level) { return level + kHopsAtLevelZero; }
  // The level after a completed one.
  static int NextLevel(int level) { return level + 1 < kLevels ? level + 1 : kLevelAfterLast; }
  // The number of hops of a route (its entries after the start up to its
  // end, the far rest jellyfish included).
  static int EntryCount(const Route& route);
  // Why a route of that level and screen cannot be finished, or empty.
  static std::string CheckRoute(const Route& route, int level, int screen);

 private:
  std::array<std::array<std::array<Route, kScreens>, kVariants>, kLevels> routes_{};
};
