#pragma once
// What the replay screen offers: the story movies by index and whether each
// was seen. The unlocked games, the high score and the file "replay.sav" come
// with the replay screen; until then the seen flags live for the run only.

#include <array>
#include <cstdint>

class ReplayProgress {
 public:
  static constexpr int kMovieCount = 14;

  // The movie resource of a story-movie index; "" for an index outside the
  // table.
  static const char* MovieName(int index);
  // Marks the movie seen; an index outside the table changes nothing.
  void MarkMovieSeen(int index);
  bool IsMovieSeen(int index) const;

 private:
  std::array<uint8_t, kMovieCount> movieSeen_{};
};

ReplayProgress& GetReplayProgress();
