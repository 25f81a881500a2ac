/*
 * Puts a box, two buttons and a spoken prompt on an Overlay, with SetPrompt making the line that
 * Show plays and Hide stops.
 */
#include "game/framework/hud/YesNoDialog.h"

YesNoDialog::YesNoDialog(const std::string& name, const std::string& boxImage, const std::string& yesImage,
                         const std::string& noImage)
    : Overlay(name) {
  box_ = std::make_unique<Ambient>(name + "DialogBox", boxImage, SpriteObject::kApplicationClock);
  box_->SetZ(9997);
  AddObject(box_.get());
  yesButton_ = std::make_unique<GameButton>(name + "DialogYesBut", yesImage, SpriteObject::kApplicationClock);
  noButton_ = std::make_unique<GameButton>(name + "DialogNoBut", noImage, SpriteObject::kApplicationClock);
  for (GameButton* button : {yesButton_.get(), noButton_.get()}) {
    button->SetZ(9998);
    button->SetRolloverCursor(1);
    button->SetClickSound("buttondown");
    AddObject(button);
  }
  // Must come before SetPrompt, because CreateSpeech hands the captions to the new line.
  LoadCaptions("globalCC");
}

YesNoDialog::~YesNoDialog() {
  // The prompt was given the base class's captions, so it goes before the Overlay destructor frees
  // them.
  if (prompt_) prompt_->Stop();
  prompt_.reset();
  // These members die before the base destructor runs, so they leave its list and group here.
  RemoveObject(box_.get());
  RemoveObject(yesButton_.get());
  RemoveObject(noButton_.get());
}

void YesNoDialog::SetPrompt(const std::string& captionText, const std::string& resource, int cueId) {
  if (prompt_) prompt_->Stop();
  prompt_ = CreateSpeech(captionText, resource, cueId);
  promptCue_ = cueId;
}

void YesNoDialog::Show() {
  if (prompt_) prompt_->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void YesNoDialog::Hide() {
  if (prompt_) prompt_->Stop();
}
