#pragma once
// The game's movie player, as far as the shell and the nodes use it. Movies are
// not played yet: no movie is ever playing, and stopping or drawing does
// nothing. The movie playback adds Play and the movie events here.

namespace Qel {
class DrawingSurface;
}

class MoviePlayer {
 public:
  bool IsPlaying() const { return false; }
  // Ends the playing movie (resumes the game, posts the movie-ended event).
  void Stop() {}
  void DrawFrame(Qel::DrawingSurface* /*target*/) {}
  void Shutdown() {}
};

MoviePlayer& GetMoviePlayer();
