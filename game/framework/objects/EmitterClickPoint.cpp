/*
 * Makes one particle for a click that comes late enough, with a randomly picked sprite and offset,
 * and enters it both in the emitter's owning list and in the current node. Text lines fill the
 * fixed arrays of sprites and offsets, and their counts bound the random picks. The base class
 * handles the click first, so "clicked" is posted even when no particle follows.
 */
#include "game/framework/objects/EmitterClickPoint.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "game/framework/objects/Particle.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {
int gParticleCounter = 0;
}

EmitterClickPoint::EmitterClickPoint(const std::string& name, const std::string& sprite, int clockKind)
    : Clickable(name, sprite, clockKind) {
  SetRolloverCursor(1);
  SetZ(1);
}

EmitterClickPoint::~EmitterClickPoint() { particles_.Clear(); }

void EmitterClickPoint::OnTxtLine(const char* key, const char* value) {
  Clickable::OnTxtLine(key, value);
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  if (Qel::EqualsNoCase(key, "clickinterval")) {
    // Any interval stands: the emit time wraps as the clock does, and one of
    // zero or less lets every click emit (the next emit time is then now).
    clickInterval_ = tokens.NextInt();
  } else if (Qel::EqualsNoCase(key, "particlefiles")) {
    // Of six names the first four are kept. A later line with fewer names lowers the count, and
    // the leftovers in the array are no longer picked.
    particleFileCount_ = static_cast<int>(std::min(tokens.TokenCount(), kMaxParticleFiles));
    for (int i = 0; i < particleFileCount_; ++i) {
      particleFiles_[static_cast<size_t>(i)] = std::string(tokens.NextString()).substr(0, kMaxSpriteNameLength);
    }
  } else if (Qel::EqualsNoCase(key, "particleoffsets")) {
    // Two tokens make one point: five tokens give two points and the last token is ignored.
    offsetCount_ = static_cast<int>(std::min(tokens.TokenCount() / 2, kMaxOffsets));
    using Qel::DataLimit::kCoordinate;
    for (int i = 0; i < offsetCount_; ++i) {
      offsets_[static_cast<size_t>(i)] = tokens.NextPointWithin(-kCoordinate, kCoordinate);
    }
  }
}

bool EmitterClickPoint::OnMouseUp(const MouseInputRecord& record) {
  if (!Clickable::OnMouseUp(record)) return false;
  const int now = GetGameClock()->GetTime();
  // The difference is tested, not the two times, so the check holds across a clock wrap. With an
  // interval of 500 and a particle at 1000, a click at 1499 gives -1 and emits nothing, one at
  // 1500 gives 0 and emits. The zero count check also protects the modulo below.
  if (Qel::TimeDiff(now, nextEmitTime_) < 0 || particleFileCount_ == 0) return false;
  char name[32];
  // Three digits are a minimum: 7 gives "particle007" and 1000 gives "particle1000". The names
  // must differ because the list throws on a duplicate.
  std::snprintf(name, sizeof name, "particle%03d", gParticleCounter++);
  Qel::Random& random = Qel::GetRandom();
  const int sprite = random.Next() % particleFileCount_;
  Qel::Point offset;
  if (offsetCount_ > 0) offset = offsets_[static_cast<size_t>(random.Next() % offsetCount_)];
  auto made = std::make_unique<Particle>(name, particleFiles_[static_cast<size_t>(sprite)], kGameClock);
  made->SetPositionAndZ(GetX() + static_cast<float>(offset.x), GetY() + static_cast<float>(offset.y), GetZ());
  // Added before release() so that the unique_ptr still deletes the particle if Add throws.
  particles_.Add(made.get());
  Particle* particle = made.release();  // the owning list deletes it
  particle->AddToCurrentNode();
  nextEmitTime_ = Qel::TimeSum(now, std::max(clickInterval_, 0));
  PlaySequence(1, 0);
  return true;
}
