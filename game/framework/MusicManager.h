#pragma once
// The game's music manager, as far as the shell and the nodes use it. Music is
// not played yet: stopping and shutting down do nothing. The music playback
// adds queueing and playing here.

class MusicManager {
 public:
  void Stop() {}
  void Shutdown() {}
};

MusicManager& GetMusicManager();
