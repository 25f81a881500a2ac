/*
 * Keeps a seen flag for each story movie and maps a movie's index to its resource name, both
 * behind one range check.
 */
#include "ReplayProgress.h"

#include <cstddef>

namespace {

// The position in this list is the movie's index and also selects its seen flag, so reordering the
// names would change which movie a flag belongs to.
constexpr const char* kMovieNames[ReplayProgress::kMovieCount] = {
    "StartGame", "MeetGrint",         "EscapeGrint", "ReadMask",  "Initiation", "EscapePlan", "Trench",
    "SaveLusaFromJelly", "ExitCurrent", "ClogFilter", "BagTuliEnterMirta", "EscapeNet", "SpitSink", "Finale",
};

bool InTable(int index) { return index >= 0 && index < ReplayProgress::kMovieCount; }

}  // namespace

const char* ReplayProgress::MovieName(int index) { return InTable(index) ? kMovieNames[index] : ""; }

void ReplayProgress::MarkMovieSeen(int index) {
  if (InTable(index)) movieSeen_[static_cast<size_t>(index)] = 1;
}

bool ReplayProgress::IsMovieSeen(int index) const { return InTable(index) && movieSeen_[static_cast<size_t>(index)] != 0; }

ReplayProgress& GetReplayProgress() {
  static ReplayProgress progress;
  return progress;
}
