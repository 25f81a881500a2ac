#pragma once
// The sound that a frame event plays. The engine's graphics cannot see the
// audio library, so the sound system installs a factory that makes one for a
// sound name (loaded by name, not streamed, any channel, played without
// restart). Without a factory, frames that name sounds stay silent.

#include <functional>
#include <memory>
#include <string>

namespace Qel {

class FrameSound {
 public:
  virtual ~FrameSound() = default;
  virtual void Play() = 0;
};

using FrameSoundPtr = std::shared_ptr<FrameSound>;
// Makes the sound of a name; may return null (no such sound).
using FrameSoundFactory = std::function<FrameSoundPtr(const std::string& name)>;

// Installs the factory (an empty one removes it); returns the one installed before.
FrameSoundFactory SetFrameSoundFactory(FrameSoundFactory factory);
// The factory's sound for the name, or null without a factory.
FrameSoundPtr MakeFrameSound(const std::string& name);

}  // namespace Qel
