#pragma once
// An overlay with a box and a yes and a no button (on the application clock,
// so they animate while the game is paused). The owner asks IsYes about the
// clicked object and closes the dialog. The question is a spoken line with
// its caption from "globalCC", played each time the dialog shows and stopped
// when it hides.

#include <memory>
#include <string>

#include "game/framework/hud/Overlay.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/GameButton.h"

class YesNoDialog : public Overlay {
 public:
  YesNoDialog(const std::string& name, const std::string& boxImage, const std::string& yesImage,
              const std::string& noImage);
  ~YesNoDialog() override;

  void Show() override;
  void Hide() override;

  bool IsYes(const GenericObject* object) const { return object && object == yesButton_.get(); }
  void SetPrompt(const std::string& captionText, const std::string& resource, int cueId);
  int GetPromptCue() const { return promptCue_; }
  CCSound* GetPrompt() const { return prompt_.get(); }

  GameButton* GetYesButton() const { return yesButton_.get(); }
  GameButton* GetNoButton() const { return noButton_.get(); }

 private:
  std::unique_ptr<Ambient> box_;
  std::unique_ptr<GameButton> yesButton_;
  std::unique_ptr<GameButton> noButton_;
  std::unique_ptr<CCSound> prompt_;
  int promptCue_ = 0;
};
