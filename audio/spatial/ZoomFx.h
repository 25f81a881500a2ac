#pragma once
// The ZoomFX properties of a 3D sound (or of the listener's probe buffer): a
// cached record, sent to the card while one takes it and the ZoomFX setting is on.

#include <memory>

#include "audio/spatial/IZoomFX.h"
#include "platform/sound/KsPropertySet.h"

namespace Platform {
class SoundBuffer;
}

namespace Audio {

class ZoomFx final : public IZoomFX {
 public:
  bool SetBox(const ZoomFxBox& box) override;
  bool SetOrientation(const ZoomFxOrientation& orientation) override;
  bool SetMacroFx(uint32_t macroFx) override;
  bool SetAll(const ZoomFxRecord& record) override;
  bool GetAll(ZoomFxRecord& record) override;

  // With the ZoomFX setting off: true, nothing attached. Otherwise the buffer
  // must offer the properties; the defaults (not the cache) are sent.
  bool Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  void Detach();
  void Reset();
  bool IsAttached() const { return device_ != nullptr; }

 private:
  std::shared_ptr<Platform::KsPropertySet> device_;
  ZoomFxRecord record_;
};

}  // namespace Audio
