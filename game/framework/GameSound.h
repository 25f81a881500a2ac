#pragma once
// A named sound of the game: every effect, voice line and music cue. The
// engine's sound objects are not part of the game yet, so a GameSound keeps
// its name, resource and flags and plays nothing: Play reports false and no
// sound event is ever posted. The sound layer replaces the bodies.

#include <string>

class GameSound {
 public:
  GameSound(const std::string& name, const std::string& resourceName, bool pausable, bool streamed)
      : name_(name), resource_(resourceName), pausable_(pausable), streamed_(streamed) {}
  virtual ~GameSound() = default;
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  virtual bool Play(bool /*loop*/, bool /*restart*/) { return false; }
  virtual void Stop() {}
  virtual void Pause() {}
  virtual void Resume() {}
  virtual bool IsPlaying() const { return false; }

  const std::string& GetName() const { return name_; }
  const std::string& GetResource() const { return resource_; }
  bool IsPausable() const { return pausable_; }
  bool IsStreamed() const { return streamed_; }

 private:
  std::string name_;
  std::string resource_;
  bool pausable_;
  bool streamed_;
};
