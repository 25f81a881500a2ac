#pragma once
// A click point with several states: sequence 2k is state k idle, sequence
// 2k + 1 its change animation. A click in state k plays state sound k (the k-th
// "changeStateSound" line) and sequence 2k + 1. In an idle state whose frame
// has a size the frames carry their own placement (the point sits at (0, 0)
// without hotspot); otherwise it uses its idle position and hotspot. Built
// with rollover cursor 1 and depth 1.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"

class MultiStateClickPoint : public Clickable {
 public:
  MultiStateClickPoint(const std::string& name, const std::string& sprite, int clockKind = kGameClock);
  ~MultiStateClickPoint() override;

  void OnTxtLine(const char* key, const char* value) override;
  bool OnMouseUp(const MouseInputRecord& record) override;
  void Update() override;

  void AddStateSound(const char* resourceName);
  size_t GetStateSoundCount() const { return stateSounds_.size(); }
  GameSound* GetStateSound(size_t index) const {
    return index < stateSounds_.size() ? stateSounds_[index].get() : nullptr;
  }

 private:
  Qel::Point idlePos_;
  Qel::Point savedHotspot_;
  bool hotspotSaved_ = false;
  std::vector<std::unique_ptr<GameSound>> stateSounds_;
};
