/*
 * Holds the one shared movie player, built on first use.
 */
#include "MoviePlayer.h"

MoviePlayer& GetMoviePlayer() {
  static MoviePlayer player;
  return player;
}
