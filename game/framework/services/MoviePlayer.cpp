/*
 * Plays one movie at a time and holds the game paused meanwhile. Play opens the movie, pauses the
 * game and queues Started; Stop closes it, resumes the game and raises Ended. DrawFrame copies the
 * current picture through a surface of the movie's own size. PostEvent either posts at once or
 * appends to pending_, which DeliverPendingEvents empties in order.
 */
#include "game/framework/services/MoviePlayer.h"

#include <cstring>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/FourCC.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"

namespace {

std::unique_ptr<MoviePlayer>& Instance() {
  static std::unique_ptr<MoviePlayer> instance;
  return instance;
}

// A new movie surface shows black until the first frame arrives.
void ClearSurface(Qel::DrawingSurface* surface) {
  // Rows are cleared one by one because the pitch can be larger than the visible row bytes; 640
  // pixels of 2 bytes clear 1280 bytes per row, whatever the pitch.
  Qel::SurfaceLock lock(surface, Qel::DrawingSurface::LockWrite);
  auto* pixels = static_cast<uint8_t*>(lock.GetPixels());
  if (!pixels) return;
  const int rowBytes = surface->GetWidth() * surface->GetPixelFormat().GetBytesPerPixel();
  for (int row = 0; row < surface->GetHeight(); ++row) std::memset(pixels + row * lock.GetPitch(), 0, rowBytes);
}

}  // namespace

MoviePlayer& GetMoviePlayer() {
  std::unique_ptr<MoviePlayer>& instance = Instance();
  if (!instance) instance = std::make_unique<MoviePlayer>();
  return *instance;
}

void ResetMoviePlayer() { Instance().reset(); }

MoviePlayer::~MoviePlayer() {
  // No events at the end of the run: nobody is left to hear them.
  pending_.clear();
  if (movie_) {
    movie_->Stop();
    movie_->Close();
  }
}

void MoviePlayer::PostEvent(int code, const std::string& name, bool defer) {
  // A waiting event forces later ones to wait too, so an Ended raised by Stop cannot overtake a
  // Started still in the queue.
  if (defer || !pending_.empty()) {
    pending_.push_back(PendingEvent{code, name});
    return;
  }
  Qel::GetEventManager()->Post(GameEventCategory::kMoviePlayer, code, Qel::ToEventData(name.c_str()));
}

void MoviePlayer::DeliverPendingEvents() {
  while (!pending_.empty()) {
    // The event is copied and removed before the post, so its name stays valid if a handler
    // changes the queue. Events added during the post go out in this same loop.
    const PendingEvent event = pending_.front();
    pending_.pop_front();
    Qel::GetEventManager()->Post(GameEventCategory::kMoviePlayer, event.code, Qel::ToEventData(event.name.c_str()));
  }
}

void MoviePlayer::Play(const std::string& name) {
  Stop();
  // Set only after the Stop above, so that deferring applies to a failure of the new movie, not to
  // the end of the previous one.
  insidePlay_ = true;
  movie_ = std::make_unique<Qel::BinkMovie>();
  const std::string path = Qel::GetResourceManager()->GetFilePath(name, Qel::FourCC("bik "));
  if (!path.empty()) movie_->Open(path);
  // Events and GetName carry at most 31 characters, while the lookup above uses the full name.
  name_ = name.substr(0, 31);

  IGameApp* app = GetApp();
  Qel::DisplayDevice* display = app ? app->GetDisplay() : nullptr;
  if (display && movie_->IsOpen()) {
    surface_ = display->CreateSurface(movie_->GetWidth(), movie_->GetHeight(), Qel::SurfaceKind::Default);
    if (surface_) ClearSurface(surface_.get());
  }

  movie_->Play();
  if (app) app->PauseGame();
  // Queued before the check below, so a movie that fails still gives Started, then Ended. The Stop
  // there also undoes the pause.
  PostEvent(MoviePlayerEvent::kStarted, name_, true);
  if (!movie_->IsPlaying()) {
    Qel::DebugLog("ERROR: Unable to play movie '%s'... did you add the database?\n", name_.c_str());
    Stop();
  }
  insidePlay_ = false;
}

void MoviePlayer::Stop() {
  // Without a movie nothing is resumed or posted, so repeated calls are harmless.
  if (!movie_) return;
  movie_->Stop();
  movie_->Close();
  surface_.reset();
  movie_.reset();
  if (IGameApp* app = GetApp()) app->ResumeGame();
  // The name is kept aside because name_ is cleared before the post; a handler then finds the
  // player already empty and can start another movie.
  const std::string name = name_;
  name_.clear();
  PostEvent(MoviePlayerEvent::kEnded, name, insidePlay_);
}

void MoviePlayer::DrawFrame(Qel::DrawingSurface* target) {
  if (!target || !movie_ || !surface_) return;
  movie_->CopyToSurface(surface_.get(), Qel::Point(0, 0));
  // A 640 by 480 movie lands at (80, 60); one wider than 800 gets a negative x and stays centred.
  const int x = (800 - surface_->GetWidth()) / 2;
  const int y = (600 - surface_->GetHeight()) / 2;
  // The movie surface has no colour key and opaque pixels: its blit is a copy,
  // and every display can blit its own surfaces onto its back buffer.
  if (surface_->Blit(target, Qel::Point(x, y)) != 0) surface_->Copy(target, Qel::Point(x, y));
}
