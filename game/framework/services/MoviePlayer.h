#pragma once
// Plays one movie full screen at a time (logo movies, story movies, the replay
// screen's movies). While a movie plays the game is paused and the frame shows
// the movie, centred on the 800 by 600 screen. Nodes hear the movie-player
// events Started and Ended (data: the movie's name).
//
// The events that Play raises itself (Started, and Ended at once when the
// movie cannot be played) are delivered at the start of the next frame, so
// that the script that asked for the movie has set the state that waits for
// them; events raised while those wait keep their order behind them. A movie
// that another Play replaces before its Started was delivered ends unheard
// (neither its Started nor an Ended reaches the nodes).

#include <deque>
#include <memory>
#include <string>

#include "QelSDK/src/movie/BinkMovie.h"
#include "QelSDK/src/surface/DrawingSurface.h"

class MoviePlayer {
 public:
  MoviePlayer() = default;
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // Plays the resource `name` of type "bik " (movies live in the "Movies"
  // database); any playing movie ends first (unheard when its start is still
  // waiting for the next frame).
  void Play(const std::string& name);
  // Ends the movie, if there is one: it is closed, the game resumes and Ended
  // is posted.
  void Stop();
  // Copies the newest frame into the movie surface and draws that centred
  // onto the target.
  void DrawFrame(Qel::DrawingSurface* target);
  void Shutdown() { Stop(); }
  // Posts the events that wait for the next frame (the frame loop calls it).
  void DeliverPendingEvents();

  bool IsPlaying() const { return movie_ && movie_->IsPlaying(); }
  bool HasMovie() const { return movie_ != nullptr; }
  const std::string& GetName() const { return name_; }
  Qel::BinkMovie* GetMovie() const { return movie_.get(); }
  size_t GetPendingEventCount() const { return pending_.size(); }

 private:
  void PostEvent(int code, const std::string& name, bool defer);
  // Closes the movie and resumes the game, without an event.
  void Close();

  std::unique_ptr<Qel::DrawingSurface> surface_;
  std::unique_ptr<Qel::BinkMovie> movie_;
  std::string name_;
  struct PendingEvent {
    int code;
    std::string name;
  };
  std::deque<PendingEvent> pending_;
  bool insidePlay_ = false;
};

MoviePlayer& GetMoviePlayer();
// Drops the movie player (stopping its movie); the next GetMoviePlayer makes a
// new one. For runs of the game one after another in one process.
void ResetMoviePlayer();
