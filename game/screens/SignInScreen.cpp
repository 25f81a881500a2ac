/*
 * Lets the player choose a save slot and then play it, delete it or quit. Enter builds the
 * objects, restores the save manager's current slot through SelectSlot and then resets the game in
 * memory. Clicks arrive in OnObjectClicked, which picks a slot, loads or starts a game, or opens
 * the delete question. selectedSlot_ decides what play and delete act on, and confirmShowing_
 * sends clicks to the dialog instead of the screen. The node gets raw pointers to objects that
 * this class owns, so Leave removes each one before freeing it.
 */
#include "game/screens/SignInScreen.h"

#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/SignInGreetingPending.h"
#include "game/saves/SaveGameManager.h"

namespace {

constexpr int kRolloverArrow = 1;

void SetShown(GenericObject* object, bool shown) {
  if (!object) return;
  if (shown) {
    object->Show();
  } else {
    object->Hide();
  }
}

// A null pointer or an object that is not a SpriteObject fails the cast and is left alone.
void PlaySequenceOf(GenericObject* object, int sequence) {
  if (auto* sprite = dynamic_cast<SpriteObject*>(object)) sprite->PlaySequence(sequence);
}

}  // namespace

SignInScreen::SignInScreen() = default;

SignInScreen::~SignInScreen() = default;

// RefreshSlots and the play click share this test, so a slot drawn as empty is also one that
// starts a new game.
bool SignInScreen::HoldsSave(int slot) { return GetSaveGameManager().PeekNodeId(slot) != -1; }

void SignInScreen::Enter() {
  ScreenNode::Enter();
  SetName("SignIn");
  MountDatabase("SignIn");
  LoadObjects("SignInObjs");
  LoadTxtData("SignInData");
  ScreenNode::LoadCaptions("SignInCC");

  playButton_ = FindObject("playbut");
  deleteButton_ = FindObject("deletebut");
  cheatButton_ = FindObject("cheatbut");
  fakePortrait_ = FindObject("fakeportrait");
  fakeScreen_ = FindObject("fakescreen");
  screenshot_ = FindObject("screenshot");
  SetShown(cheatButton_, false);

  MusicManager& music = GetMusicManager();
  music.Queue("signin_music", MusicQueue::kClearFirst);
  music.Play(MusicChange::kFade);

  const bool alpha = AlphaAvailable();
  largePortrait_ = std::make_unique<Ambient>("portrait", alpha ? "signInLrgPortraits" : "signInLrgPortraits_SDL",
                                             SpriteObject::kGameClock);
  largePortrait_->SetPositionAndZ(402.0f, 66.0f, 10);
  largePortrait_->Hide();
  AddObject(largePortrait_.get());
  // Whatever depends on a chosen slot starts hidden; SelectSlot shows it again below when a slot
  // is already current.
  for (GenericObject* object : {fakePortrait_, playButton_, deleteButton_, screenshot_, fakeScreen_}) {
    SetShown(object, false);
  }

  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string number = std::to_string(slot);
    GenericObject* portrait = FindObject(("c" + number + "u").c_str());
    portraits_[static_cast<size_t>(slot)] = portrait;
    const std::string image = "char" + number + (alpha ? "unused" : "unused_sdl");
    auto button = std::make_unique<GameButton>("c" + number + "uu", image, SpriteObject::kGameClock);
    // The button sits exactly where the portrait is, because RefreshSlots shows just one of the
    // two per slot.
    if (portrait) button->SetPositionAndZ(portrait->GetX(), portrait->GetY(), portrait->GetZ());
    button->SetRolloverCursor(kRolloverArrow);
    button->SetClickSound("buttondown");
    AddObject(button.get());
    // The array takes ownership; moving the unique_ptr does not move the button, so the pointer
    // given to AddObject stays valid.
    emptySlotButtons_[static_cast<size_t>(slot)] = std::move(button);
  }

  exitButton_ = AddExitButton();

  replayButton_ = FindObject("replaybut");
  captionsToggle_ = FindObject("ccOnOff");
  PlaySequenceOf(captionsToggle_, CaptionsEnabled() ? 1 : 0);

  const int current = GetSaveGameManager().GetCurrentSlot();
  // SelectSlot and RefreshSlots work on the portrait and buttons made above, so they have to come
  // after them.
  if (current != -1) SelectSlot(current);
  RefreshSlots();
  GetSaveGameManager().ResetGame();
}

void SignInScreen::Leave() {
  hint_.Forget();
  RemoveObject(exitButton_.get());
  exitButton_.reset();
  RemoveObject(largePortrait_.get());
  largePortrait_.reset();
  for (auto& button : emptySlotButtons_) {
    RemoveObject(button.get());
    button.reset();
  }
  // A dialog still on show is detached before it is destroyed, so that no overlay pointer outlives
  // it.
  if (confirmDialog_) {
    if (confirmShowing_) DetachOverlay(confirmDialog_.get());
    confirmDialog_.reset();
    confirmShowing_ = false;
  }
  UnmountDatabase("SignIn");
  // The player's captions choice on this screen holds for the rooms after it.
  const bool captions = CaptionsEnabled();
  // The setting is read before the base class leaves and written back afterwards, so a change made
  // in between does not last.
  ScreenNode::Leave();
  SetCaptionsEnabled(captions);
}

GameButton* SignInScreen::GetEmptySlotButton(int slot) const {
  return slot >= 0 && slot < kSlots ? emptySlotButtons_[static_cast<size_t>(slot)].get() : nullptr;
}

GenericObject* SignInScreen::GetPortrait(int slot) const {
  return slot >= 0 && slot < kSlots ? portraits_[static_cast<size_t>(slot)] : nullptr;
}

void SignInScreen::RefreshSlots() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const bool used = HoldsSave(slot);
    SetShown(GetEmptySlotButton(slot), !used);
    SetShown(GetPortrait(slot), used);
  }
}

void SignInScreen::SelectSlot(int slot) {
  selectedSlot_ = slot;
  GetSaveGameManager().SetCurrentSlot(slot);
  // Returning here also keeps the file queries below from being asked about slot -1.
  if (slot == -1) {
    for (GenericObject* object : {static_cast<GenericObject*>(largePortrait_.get()), fakePortrait_, playButton_,
                                  deleteButton_, screenshot_, fakeScreen_}) {
      SetShown(object, false);
    }
    return;
  }
  SetShown(playButton_, true);
  if (largePortrait_) {
    largePortrait_->Show();
    // The sequence number is the slot number: slot 3 plays sequence 3.
    largePortrait_->PlaySequence(slot);
  }
  SetShown(fakePortrait_, true);
  const int nodeId = GetSaveGameManager().PeekNodeId(slot);
  // Delete offers itself for any file in the slot, also one that is no save
  // game: the slot shows as empty, and only the player removes the file.
  SetShown(deleteButton_, GetSaveGameManager().Exists(slot));
  if (GetApp() && GetApp()->GetOptions().cheatMode) SetShown(cheatButton_, true);
  // Room pictures begin with sequence 0 for node 4, so a save in node 10 shows sequence 6. A lower
  // id, including the -1 of a slot without a usable save, has no picture.
  if (nodeId < 4) {
    SetShown(screenshot_, false);
    SetShown(fakeScreen_, false);
  } else {
    SetShown(screenshot_, true);
    SetShown(fakeScreen_, true);
    PlaySequenceOf(screenshot_, nodeId - 4);
  }
}

void SignInScreen::PlaySelected() {
  SaveGameManager& saves = GetSaveGameManager();
  // When loading fails the player stays on this screen and no node is requested.
  if (!saves.Load(selectedSlot_)) return;
  saves.SetCurrentSlot(selectedSlot_);
  const ProgressState& progress = GetProgressState();
  int node = progress.convergedLastNode;
  // A thread's own last room replaces the converged one. The tank test runs last, so it wins if
  // both tests hold.
  if (progress.IsOceanThread()) node = progress.oceanLastNode;
  if (progress.IsTankThread()) node = progress.tankLastNode;
  GetNodeManager().RequestNode(node);
}

void SignInScreen::AskDelete() {
  // The dialog is built for the first question and reused for later ones until Leave frees it.
  if (!confirmDialog_) {
    confirmDialog_ = std::make_unique<YesNoDialog>("confirmOverlay", "DialogBox", "Tuli_yes", "Tuli_no");
  }
  const std::string cue = std::to_string(kDeleteCue);
  confirmDialog_->SetPrompt(cue, "ZORB_" + cue, kDeleteCue);
  ShowOverlay(confirmDialog_.get());
  confirmShowing_ = true;
}

// Hides the dialog without destroying it, so the object that was clicked is still valid when this
// returns.
void SignInScreen::CloseDialog() {
  if (confirmDialog_) HideOverlay(confirmDialog_.get());
  confirmShowing_ = false;
}

int SignInScreen::HoveredCue() const {
  const Qel::Point at = GetMouseCursor().GetPosition();
  const struct {
    GenericObject* object;
    int cue;
  } hints[] = {
      {captionsToggle_, 26090}, {deleteButton_, 26181}, {exitButton_.get(), 28010},
      {replayButton_, 28000},   {playButton_, 28020},
  };
  // The first hit in table order wins where two buttons overlap.
  for (const auto& hint : hints) {
    if (hint.object && hint.object->HitTest(at.x, at.y)) return hint.cue;
  }
  return 0;
}

void SignInScreen::Update() {
  // The pending flag lives outside the screen and is cleared here, so a later sign-in screen does
  // not greet again unless something sets it; greetingAllowed_ limits this screen object to one
  // greeting.
  if (greetingAllowed_ && SignInGreetingPending()) {
    greetingAllowed_ = false;
    SetSignInGreetingPending(false);
    hint_.Play(*this, kGreetingCue);
  }
  hint_.Update(*this, HoveredCue(), kGreetingCue);
  GameNode::Update();
}

void SignInScreen::OnSoundFinished(GameSound* sound) { hint_.OnSoundFinished(sound); }

void SignInScreen::OnChar(int keyCode) {
  if (keyCode != 27) return;
  const std::string cue = std::to_string(kQuitCue);
  AskQuit(cue, "ZORB_" + cue, kQuitCue);
}

void SignInScreen::OnObjectClicked(GenericObject* object) {
  if (!object) return;
  if (confirmShowing_) {
    // The answer is read before the dialog closes. A click on any object other than yes closes it
    // and deletes nothing.
    const bool yes = confirmDialog_ && confirmDialog_->IsYes(object);
    CloseDialog();
    if (yes) {
      GetSaveGameManager().Delete(selectedSlot_);
      // Dropping the choice hides play and delete, which would otherwise still act on the emptied
      // slot; RefreshSlots then reads the slots again to swap portrait and button.
      SelectSlot(-1);
      RefreshSlots();
    }
    return;
  }
  if (object == exitButton_.get()) {
    const std::string cue = std::to_string(kQuitCue);
    AskQuit(cue, "ZORB_" + cue, kQuitCue);
    return;
  }
  if (object == playButton_ || object == fakePortrait_ || object == fakeScreen_) {
    if (HoldsSave(selectedSlot_)) {
      PlaySelected();
    } else {
      // A new game (the state was reset on entry) that saves into the slot.
      GetNodeManager().RequestNode(Node::kLusa1);
    }
    return;
  }
  if (object == deleteButton_) {
    if (GetSaveGameManager().Exists(selectedSlot_)) AskDelete();
    return;
  }
  if (object == captionsToggle_) {
    if (CaptionsEnabled()) {
      PlaySequenceOf(captionsToggle_, 0);
      SetCaptionsEnabled(false);
      StopCaption();
    } else {
      PlaySequenceOf(captionsToggle_, 1);
      SetCaptionsEnabled(true);
    }
    return;
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (object == GetPortrait(slot) || object == GetEmptySlotButton(slot)) {
      SelectSlot(slot);
      return;
    }
  }
}
