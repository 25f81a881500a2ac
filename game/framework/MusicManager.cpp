/*
 * Holds the one shared music manager, built on first use.
 */
#include "MusicManager.h"

MusicManager& GetMusicManager() {
  static MusicManager manager;
  return manager;
}
