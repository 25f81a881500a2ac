/*
 * Holds the hopping routes and judges whether they can be played. AddLine fills the table one
 * route at a time and checks only the form of a line: its slot, its length and its index range.
 * Whether the hops make sense is left to Check, which is meant to run once the lines are in, since
 * it compares routes of successive screens. Both report the first problem as text, and a zero
 * entry after the start marks the end of a route throughout.
 */
#include "game/minigames/jellyfish/JFGameRouteTable.h"

#include "game/framework/textdata/ValueTokenizer.h"
#include "game/minigames/jellyfish/JFGameField.h"

namespace {

std::string Named(int level, int variant, int screen) {
  return "level " + std::to_string(level) + " variant " + std::to_string(variant) + " screen " + std::to_string(screen);
}

// Belvan stands one row below the route's rest jellyfish, so a route starts
// and ends on the upper two rows.
constexpr int kLowestRestRow = 1;

}  // namespace

void JFGameRouteTable::Clear() { routes_ = {}; }

bool JFGameRouteTable::AddLine(const char* value, std::string* why) {
  auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  ValueTokenizer tokens(value ? value : "");
  if (tokens.Remaining() < 4) return refuse("a route needs a level, a variant, a screen and a start");
  const int level = tokens.NextInt();
  const int variant = tokens.NextInt();
  const int screen = tokens.NextInt();
  if (level < 0 || level >= kLevels || variant < 0 || variant >= kVariants || screen < 0 || screen >= kScreens) {
    return refuse("no route " + Named(level, variant, screen));
  }
  // This has to come before the loop below, which writes one entry per remaining token with no
  // bound of its own.
  if (tokens.Remaining() > static_cast<size_t>(kEntries)) {
    return refuse("route " + Named(level, variant, screen) + " has more than " + std::to_string(kEntries) + " entries");
  }
  // Starts as all zeros, so a line with fewer than 17 entries is already terminated.
  Route route{};
  for (int i = 0; tokens.Remaining() > 0; ++i) {
    route[static_cast<size_t>(i)] = tokens.NextInt();
    if (!JFGameField::IsValid(route[static_cast<size_t>(i)])) {
      return refuse("route " + Named(level, variant, screen) + " names no jellyfish " +
                    std::to_string(route[static_cast<size_t>(i)]));
    }
  }
  // Stored only after every entry has passed, so a refused line leaves the table as it was. A
  // second line for the same slot replaces the first.
  routes_[static_cast<size_t>(level)][static_cast<size_t>(variant)][static_cast<size_t>(screen)] = route;
  return true;
}

const JFGameRouteTable::Route& JFGameRouteTable::Get(int level, int variant, int screen) const {
  // Out-of-range arguments get an all-zero route, which Exists reads as no variant.
  static const Route kNone{};
  if (level < 0 || level >= kLevels || variant < 0 || variant >= kVariants || screen < 0 || screen >= kScreens) {
    return kNone;
  }
  return routes_[static_cast<size_t>(level)][static_cast<size_t>(variant)][static_cast<size_t>(screen)];
}

// Screen 0 stands for the whole variant; a variant missing there is skipped by Check even if its
// other screens are filled.
bool JFGameRouteTable::Exists(int level, int variant) const { return Get(level, variant, 0)[1] != 0; }

// Existing variants need not be consecutive: with only 0 and 2 filled the count is 2, so it is no
// upper bound for variant numbers.
int JFGameRouteTable::VariantCount(int level) const {
  int count = 0;
  for (int variant = 0; variant < kVariants; ++variant) {
    if (Exists(level, variant)) ++count;
  }
  return count;
}

// The result is also the index of the end entry: 0 4 7 0 gives 2, and route[2] is 7. A route that
// uses all 17 entries has no closing zero, so the bound stops the count at 16.
int JFGameRouteTable::EntryCount(const Route& route) {
  int count = 0;
  while (count + 1 < kEntries && route[static_cast<size_t>(count + 1)] != 0) ++count;
  return count;
}

std::string JFGameRouteTable::CheckRoute(const Route& route, int level, int screen) {
  const int start = route[0];
  const int hops = EntryCount(route);
  const int end = route[static_cast<size_t>(hops)];
  const int startColumn = JFGameField::kColumnsPerScreen * screen;
  // The row limit also keeps start + 1 in the same column, which the reach test from the lower
  // jellyfish further down relies on.
  if (JFGameField::Column(start) != startColumn || JFGameField::Row(start) > kLowestRestRow) {
    return "does not start on the upper rest jellyfish of column " + std::to_string(startColumn);
  }
  if (screen == 0 && start != 0) return "does not start on jellyfish 0";
  if (hops < 2) return "has no hop";
  // The end entry is not one of the player's hops, hence the minus one. Level 11 allows 15, which
  // with start and end fills exactly 17 entries.
  if (hops - 1 > HopsAt(level)) return "has more hops than the " + std::to_string(HopsAt(level)) + " of its level";
  if (JFGameField::Column(end) != startColumn + JFGameField::kColumnsPerScreen ||
      JFGameField::Row(end) > kLowestRestRow) {
    return "does not end on the upper rest jellyfish of column " +
           std::to_string(startColumn + JFGameField::kColumnsPerScreen);
  }
  // Walks the entries between start and end, each measured from the one before it.
  for (int i = 1; i < hops; ++i) {
    const int at = route[static_cast<size_t>(i)];
    if (!JFGameField::IsClickableOf(at, screen)) return "hops to jellyfish " + std::to_string(at) + " off the screen";
    if (!JFGameField::InReach(route[static_cast<size_t>(i - 1)], at)) {
      return "hops out of reach to jellyfish " + std::to_string(at);
    }
  }
  // Either fish may lead: the first hop is also in reach from one row below.
  if (!JFGameField::InReach(start + 1, route[1])) return "starts out of reach of the lower rest jellyfish";
  // EntryCount stops at the first zero, so a number behind it would otherwise be dropped
  // unnoticed. With 16 hops there is nothing left to look at.
  for (int i = hops + 1; i < kEntries; ++i) {
    if (route[static_cast<size_t>(i)] != 0) return "goes on after its end";
  }
  return std::string();
}

std::string JFGameRouteTable::Check() const {
  for (int level = 0; level < kLevels; ++level) {
    if (VariantCount(level) == 0) return "level " + std::to_string(level) + " has no route";
    for (int variant = 0; variant < kVariants; ++variant) {
      if (!Exists(level, variant)) continue;
      for (int screen = 0; screen < kScreens; ++screen) {
        const Route& route = Get(level, variant, screen);
        std::string why = CheckRoute(route, level, screen);
        // The previous screen passed CheckRoute on the pass before, so its end entry is known to
        // be a rest jellyfish. If screen 0 ends on 16, screen 1 must start on 16; 15 is in the
        // same column but is refused.
        if (why.empty() && screen > 0) {
          const Route& before = Get(level, variant, screen - 1);
          if (before[static_cast<size_t>(EntryCount(before))] != route[0]) {
            why = "does not start where the screen before ends";
          }
        }
        if (!why.empty()) return "route " + Named(level, variant, screen) + " " + why;
      }
    }
  }
  return std::string();
}
