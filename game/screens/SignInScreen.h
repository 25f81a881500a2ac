#pragma once
// The sign-in screen (node 2): six player slots as portraits (a used slot) or
// empty-slot buttons. Choosing a slot shows its large portrait, the play
// button, the delete button when it holds a save, and a picture of the room
// it was saved in. Play continues the saved game in its thread's last room or
// starts a new game in the first story room (node 4); delete asks first. The
// screen toggles closed captions (the choice stays for the rooms), speaks a
// greeting on the first visit of a run and a hint for each button the mouse
// rests on, and Escape or the exit button ask whether to end the program.
//
// A slot whose file the game refuses (wrong size, magic or contents) counts
// as empty everywhere: it shows the empty-slot button, offers no delete, and
// playing it starts a new game.

#include <array>
#include <memory>

#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/ScreenNode.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/GameButton.h"
#include "game/screens/HoverHint.h"

class SignInScreen : public ScreenNode {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kGreetingCue = 26060;
  static constexpr int kQuitCue = 27900;
  static constexpr int kDeleteCue = 27950;

  SignInScreen();
  ~SignInScreen() override;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnSoundFinished(GameSound* sound) override;

  // Empty-slot button or portrait per slot, as the slot files say.
  void RefreshSlots();
  // Chooses a slot (-1: none) for the screen and the save manager.
  void SelectSlot(int slot);
  // Loads the chosen slot and goes to its thread's last room.
  void PlaySelected();
  void AskDelete();
  void CloseDialog();

  int GetSelectedSlot() const { return selectedSlot_; }
  bool IsConfirmShowing() const { return confirmShowing_; }
  YesNoDialog* GetConfirmDialog() const { return confirmDialog_.get(); }
  int GetHintCue() const { return hint_.GetCue(); }
  GameButton* GetEmptySlotButton(int slot) const;
  GenericObject* GetPortrait(int slot) const;
  Ambient* GetLargePortrait() const { return largePortrait_.get(); }
  GameButton* GetExitButton() const { return exitButton_.get(); }

 private:
  // Whether the slot holds a save the game would load.
  static bool HoldsSave(int slot);
  // The cue of the button under the mouse; 0 over none.
  int HoveredCue() const;

  int selectedSlot_ = -1;
  GenericObject* playButton_ = nullptr;
  GenericObject* deleteButton_ = nullptr;
  std::unique_ptr<GameButton> exitButton_;
  GenericObject* cheatButton_ = nullptr;
  GenericObject* replayButton_ = nullptr;
  GenericObject* captionsToggle_ = nullptr;
  std::unique_ptr<Ambient> largePortrait_;
  GenericObject* fakePortrait_ = nullptr;
  GenericObject* fakeScreen_ = nullptr;
  GenericObject* screenshot_ = nullptr;
  std::array<std::unique_ptr<GameButton>, kSlots> emptySlotButtons_;
  std::array<GenericObject*, kSlots> portraits_{};
  std::unique_ptr<YesNoDialog> confirmDialog_;
  bool confirmShowing_ = false;
  HoverHint hint_;
  bool greetingAllowed_ = true;
};
