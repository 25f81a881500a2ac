#pragma once
// A game sound with a closed caption: playing it shows the caption entry of
// its caption id for the sound's length; stopping it takes the caption down.

#include <string>

#include "game/framework/services/GameSound.h"

class ICaptions;

class CCSound : public GameSound {
 public:
  // The captions may be null (no caption is shown then); they must outlive
  // the sound.
  CCSound(const std::string& name, const std::string& resourceName, ICaptions* captions, int captionId,
          SoundPause pause, SoundStorage storage);

  // The result tells whether the sound started; the caption shows either way.
  bool Play(SoundLoop loop, SoundStart start) override;
  void Stop() override;

  int GetCaptionId() const { return captionId_; }
  ICaptions* GetCaptions() const { return captions_; }

 private:
  int captionId_;
  ICaptions* captions_;
};
