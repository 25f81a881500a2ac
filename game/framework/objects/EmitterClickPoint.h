#pragma once
// A click point that emits a particle when clicked, at most once per click
// interval: a random one of up to four particle sprites at a random one of up
// to four offsets from the emitter. The emitter owns its particles.

#include <array>
#include <string>

#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/GameObjectList.h"

class EmitterClickPoint : public Clickable {
 public:
  static constexpr size_t kMaxParticleFiles = 4;
  static constexpr size_t kMaxOffsets = 4;
  static constexpr size_t kMaxSpriteNameLength = 31;

  EmitterClickPoint(const std::string& name, const std::string& sprite, int clockKind = kGameClock);
  ~EmitterClickPoint() override;

  void OnTxtLine(const char* key, const char* value) override;
  bool OnMouseUp(const MouseInputRecord& record) override;

  size_t GetParticleCount() const { return particles_.GetCount(); }
  int GetClickInterval() const { return clickInterval_; }
  int GetParticleFileCount() const { return particleFileCount_; }
  const std::string& GetParticleFile(size_t index) const { return particleFiles_.at(index); }
  int GetOffsetCount() const { return offsetCount_; }

 private:
  GameObjectList particles_{true};
  int clickInterval_ = 0;
  int nextEmitTime_ = 0;
  int particleFileCount_ = 0;
  std::array<std::string, kMaxParticleFiles> particleFiles_;
  int offsetCount_ = 0;
  std::array<Qel::Point, kMaxOffsets> offsets_{};
};
