/*
 * Runs one screen of the game. Enter subscribes to the event categories, OnEvent sorts what
 * arrives into the Route methods and handlers, Update advances objects, timers and HUD, and Draw
 * shows either the movie frame or the scene. Input is offered to overlay, HUD and objects in turn,
 * and a paused game stops it after the overlay. Data files go through ReadDataFile, which names
 * the node and the file in errors. Objects made from files are owned here; those given to
 * AddObject are borrowed. Leave undoes the subscriptions of Enter, and the destructor takes the
 * scene apart from the contents outwards.
 */
#include "game/framework/nodes/GameNode.h"

#include <algorithm>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "base/DataValueError.h"
#include "game/framework/dialogue/ClosedCaption.h"
#include "game/framework/hud/Hud.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GameObjectLoader.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/objects/MissingFileText.h"
#include "game/framework/objects/SpriteLoaderInstance.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/shell/KeyInputRecord.h"
#include "game/framework/textdata/TxtDataLoader.h"

namespace {

// Enter and Leave both walk this list, which keeps subscribing and unsubscribing matched. A
// category added here also needs a case in OnEvent, whose default drops the event.
constexpr int kListenedCategories[] = {GameEventCategory::kMoviePlayer, GameEventCategory::kObject,
                                       GameEventCategory::kGame, Qel::EventCategory::kInput,
                                       Qel::EventCategory::kSound};

// Without an app the game counts as running, so input still passes beyond the overlay.
bool Paused() { return GetApp() && GetApp()->IsPaused(); }

// Data files are text resources: "<name>.txt".
constexpr const char* kTextFileExtension = ".txt";

// Where the text resource of that name lies; "" when no database holds it.
std::string LocateTextFile(const std::string& name) {
  // The lookup uses the hash of the bare name; the ".txt" is added for messages alone.
  return Qel::GetResourceManager()->Locate(Qel::HashName(name), TxtDataLoader::kResourceType);
}

}  // namespace

GameNode::GameNode() {
  // The sprite loader comes first here and goes last in the destructor, so it is there while the
  // caption bar, the loaded objects and the quit dialog are made and deleted.
  CreateSpriteLoader();

  scene_ = std::make_shared<Qel::Scene>();
  scene_->GetWorld()->SetName("Node scene");
  world_ = std::make_shared<Qel::SceneWorld>();
  world_->SetName("Node world");
  world_->SetLayer(3);
  scene_->GetWorld()->AddChild(world_);
  // Captions get a group of their own beside the node's world, so hiding or scrolling the world
  // leaves them where they are.
  captionGroup_ = std::make_shared<Qel::SceneObjectGroup>();
  captionGroup_->SetName("CC world");
  captionGroup_->SetLayer(3);
  scene_->GetWorld()->AddChild(captionGroup_);

  captionText_ = std::make_unique<TextObject>("nodeCCtext", "courier", 10);
  // The caption text starts at x 120 and is 680 wide, which ends at 800, the right edge of the
  // area Draw shows. The speaker's name takes 0 to 100, leaving a gap of 20.
  captionText_->SetPosition(120.0f, 0.0f);
  captionText_->SetFont("Arial", 2, 14);
  captionText_->SetZ(MouseCursor::kDepth - 3);
  captionText_->SetColor(Qel::Color(255, 255, 255, 255));
  captionText_->SetWidth(680);
  captionText_->SetHeight(40);
  captionText_->AttachTo(captionGroup_);
  captionText_->Hide();

  captionName_ = std::make_unique<TextObject>("nodeCCname", "courier", 10);
  captionName_->SetPosition(0.0f, 0.0f);
  captionName_->SetZ(MouseCursor::kDepth - 3);
  captionName_->SetColor(Qel::Color(255, 255, 255, 255));
  captionName_->SetFont("Arial", 2, 14);
  captionName_->SetWidth(100);
  captionName_->SetHeight(40);
  captionName_->SetAlignment(2);
  captionName_->AttachTo(captionGroup_);
  captionName_->Hide();

  captionBar_ = std::make_unique<Ambient>("nodeCCbar", "ccBar", SpriteObject::kGameClock);
  captionBar_->SetPosition(0.0f, 0.0f);
  // The bar's depth is one less than that of the two texts, and all three are set relative to the
  // cursor's depth, so moving the cursor's depth moves them along with it.
  captionBar_->SetZ(MouseCursor::kDepth - 4);
  captionBar_->AttachTo(captionGroup_);
  captionBar_->Hide();

  MouseCursor& cursor = GetMouseCursor();
  // The cursor is not owned by the node: it is put into this scene here and has to be taken out in
  // the destructor before the scene goes.
  cursor.AttachToScene(scene_.get());
  cursor.Show();
  cursor.SetInputEnabled(true);
}

GameNode::~GameNode() {
  // Listening stops with the node, also when it was never left properly.
  Qel::GetEventManager()->RemoveListener(this);
  timers_.DeleteAll();
  // ClosedCaption was given bare pointers to the bar and the two texts, so it is stopped and
  // deleted before them.
  if (captions_) {
    captions_->Stop();
    captions_.reset();
  }
  // The group drops its children by name, so this happens while the three objects still exist to
  // give theirs.
  for (auto* object : {static_cast<GenericObject*>(captionBar_.get()), static_cast<GenericObject*>(captionText_.get()),
                       static_cast<GenericObject*>(captionName_.get())}) {
    captionGroup_->RemoveChild(object->GetName());
  }
  captionBar_.reset();
  captionText_.reset();
  captionName_.reset();
  scene_->GetWorld()->RemoveChild("CC world");
  captionGroup_->RemoveAllChildren();
  captionGroup_.reset();
  if (quitDialog_) {
    // A dialog that is still open is attached to the scene and must be detached while both exist;
    // this also clears overlay_.
    if (quitDialogShowing_) DetachOverlay(quitDialog_.get());
    quitDialog_.reset();
  }
  GetMouseCursor().DetachFromScene(scene_.get());
  // Removing the loaded objects goes through world_ by name, so it has to come before world_ is
  // emptied and released.
  DeleteLoadedObjects();
  scene_->GetWorld()->RemoveChild("Node world");
  world_->RemoveAllChildren();
  world_.reset();
  scene_.reset();
  DestroySpriteLoader();
}

void GameNode::SetName(const std::string& name) { name_ = name.substr(0, kMaxNameLength); }

// Text and speech are cut to 31 characters each. With a cue of 0, AskQuit does not pass them to
// the dialog.
void GameNode::SetQuitPrompt(const std::string& text, const std::string& speech, int cue) {
  quitPromptText_ = text.substr(0, 31);
  quitPromptSpeech_ = speech.substr(0, 31);
  quitPromptCue_ = cue;
}

void GameNode::Enter() {
  Qel::EventManager* events = Qel::GetEventManager();
  for (int category : kListenedCategories) events->AddListener(category, this);
  GetMouseCursor().SetCursor(defaultCursorId_);
  // A pause left over from before would keep input from the HUD and the objects, so the node
  // starts with the game running.
  if (Paused()) GetApp()->ResumeGame();
}

void GameNode::Leave() {
  Qel::EventManager* events = Qel::GetEventManager();
  for (int category : kListenedCategories) events->RemoveListener(category, this);
  // Objects read from files are deleted on leaving, so a node entered again has to load them
  // again. Objects added through AddObject alone stay in the node.
  DeleteLoadedObjects();
}

bool GameNode::LoadObjects(const std::string& resourceName) {
  std::vector<std::unique_ptr<GenericObject>> made;
  const bool loaded = ReadDataFile(resourceName, [&] {
    const bool found = GetGameObjectLoader().Load(resourceName, loadedObjects_, made);
    // The new objects are taken over before the result is looked at, so those listed in
    // loadedObjects_ have an owner even when the load reports false.
    for (auto& object : made) loadedOwned_.push_back(std::move(object));
    return found;
  });
  // A missing file is noted too, since DescribeObjectFiles reports it separately from the files
  // that were read.
  objectFiles_.push_back({resourceName, loaded});
  if (!loaded) return false;
  AddLoadedObjects();
  return true;
}

bool GameNode::LoadTxtData(const std::string& resourceName) {
  // The node hands itself to the loader as the receiver of the lines, which arrive in OnTxtLine.
  const bool loaded =
      ReadDataFile(resourceName, [&] { return GetTxtDataLoader().LoadResource(resourceName.c_str(), this); });
  txtFiles_.push_back({resourceName, loaded});
  return loaded;
}

std::string GameNode::DescribeObjectFiles(const std::string& object) const {
  std::string missing;
  std::string read;
  for (const ReadFile& file : objectFiles_) {
    // Where a file read lies is looked up only now, for the error: the
    // node's databases are still mounted.
    std::string where = file.found ? LocateTextFile(file.name) : std::string();
    // Both a missing file and one that can no longer be located are shown by plain name, such as
    // "hall.txt".
    if (where.empty()) where = file.name + kTextFileExtension;
    std::string& list = file.found ? read : missing;
    list += (list.empty() ? "" : ", ") + where;
  }
  // A separator in the list means more than one file was read: "a.txt, b.txt" gives "the object
  // files ... have", a single "a.txt" gives "the object file ... has".
  const bool several = read.find(", ") != std::string::npos;
  std::string lines;
  // Missing files come first, on their own line, because an object may be absent simply because
  // its file was not found.
  if (!missing.empty()) lines = MissingFileText::Describe(this, "the object file " + missing);
  if (!read.empty()) {
    if (!lines.empty()) lines += "\n";
    lines += GetErrorName() + (several ? ": the object files " : ": the object file ") + read +
             (several ? " have" : " has") + " no object '" + object + "'";
  }
  return lines;
}

// Answers for files that LoadTxtData looked for and did not find; a name it was not asked for
// gives an empty text as well.
std::string GameNode::DescribeMissingDataFile(const std::string& file) const {
  for (const ReadFile& read : txtFiles_) {
    if (read.name == file && !read.found) {
      return MissingFileText::Describe(this, "the data file " + file + kTextFileExtension);
    }
  }
  return {};
}

std::string GameNode::GetErrorName() const { return std::string(GetKindName()) + " " + name_; }

void GameNode::MountDatabase(const std::string& name) {
  Qel::GetDatabaseManager()->AddDatabase(name);
  databases_.push_back(name);
}

void GameNode::UnmountDatabase(const std::string& name) {
  Qel::GetDatabaseManager()->RemoveDatabase(name);
  // One entry is erased for one unmount: a name mounted twice is in the list twice and stays there
  // once after the first call.
  const auto mounted = std::find(databases_.begin(), databases_.end(), name);
  if (mounted != databases_.end()) databases_.erase(mounted);
}

bool GameNode::ReadDataFile(const std::string& file, const std::function<bool()>& read) {
  // The file is noted before it is read, so it is in the list even if reading it fails or throws.
  if (!file.empty()) dataFiles_.push_back(file);
  try {
    return read();
  } catch (const Qel::DataValueError& error) {
    // The error raised here leaves the function directly: the catch below belongs to the same try
    // and does not see it, so the file name is not put in front twice.
    FailOnData(file, error.GetKey(), error.GetProblem());
  } catch (const FatalError& error) {
    // What the file's lines led to (an object whose sprite does not load, a
    // duplicate name): the room and the file come first, the room once.
    const std::string prefix = GetErrorName() + ": ";
    std::string text = error.what();
    // An error that already begins with the node's name loses that part before the prefix is added
    // again: "Room Filter: no sprite" from the file "objs" becomes "Room Filter: objs: no sprite".
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    throw FatalError(prefix + file + ": " + text);
  }
}

void GameNode::FailOnData(const std::string& file, const std::string& key, const std::string& problem) const {
  FatalError::Throw("%s %s: %s key '%s' %s", GetKindName(), name_.c_str(), file.c_str(), key.c_str(), problem.c_str());
}

// The node attaches and lists the object without owning it, so its owner must keep it alive until
// RemoveObject.
void GameNode::AddObject(GenericObject* object) {
  if (!object) return;
  object->AttachTo(world_);
  objects_.Add(object);
}

void GameNode::RemoveObject(GenericObject* object) {
  if (!object) return;
  // The world finds the object by name and the list by pointer. An object renamed after it was
  // added would therefore leave the list but stay in the world.
  world_->RemoveChild(object->GetName());
  objects_.Remove(object);
}

void GameNode::AddLoadedObjects() {
  for (GenericObject* object : loadedObjects_) {
    // LoadObjects calls this after each file, and loadedObjects_ still holds the objects of
    // earlier files. After files with 3 and 2 objects the second call walks 5 and adds 2.
    if (!objects_.Contains(object)) AddObject(object);
  }
}

void GameNode::DeleteLoadedObjects() {
  for (auto& object : loadedOwned_) {
    // The world and both lists refer to the object without owning it, so it is taken out of all of
    // them before clear() deletes it. A second call finds loadedOwned_ empty and does nothing.
    RemoveObject(object.get());
    loadedObjects_.Remove(object.get());
  }
  loadedOwned_.clear();
}

void GameNode::Update() {
  MouseCursor& cursor = GetMouseCursor();
  // Over a hotspot the cursor is left alone, so that a rollover shape set there is not overwritten
  // in each update.
  if (!IsMouseOverHotspot()) cursor.SetCursor(defaultCursorId_);
  objects_.UpdateAll();
  timers_.PollAll();
  if (hud_) hud_->Update();
  lastUpdateTime_ = GetGameClock()->GetTime();
}

void GameNode::AfterUpdate() {
  // While paused, cursor 0 replaces the default that Update may have set. With a default of 3 and
  // a dialog open, the mouse shows 0 away from the dialog's hotspots.
  if (Paused() && !IsMouseOverHotspot()) GetMouseCursor().SetCursor(0);
  if (overlay_) overlay_->Update();
}

bool GameNode::IsMouseOverHotspot() {
  // An open overlay answers alone: hotspots of the HUD and the objects beneath it do not count
  // while it is up.
  if (overlay_) return overlay_->IsMouseOverHotspot();
  if (hud_ && hud_->IsMouseOverHotspot()) return true;
  const Qel::Point at = GetMouseCursor().GetPosition();
  for (GenericObject* object : objects_) {
    if (object->IsHotspot() && object->HitTest(at.x, at.y)) return true;
  }
  return false;
}

// What `data` points to depends on the category and, for object and input events, also on the
// code, so the code must be tested before the data is converted.
void GameNode::OnEvent(int category, int code, std::intptr_t data) {
  switch (category) {
    case GameEventCategory::kGame:
      OnCustomEvent(code, data);
      return;
    case Qel::EventCategory::kInput: {
      if (code == Qel::InputEvent::kKeyDown || code == Qel::InputEvent::kKeyUp || code == Qel::InputEvent::kChar) {
        const auto* key = Qel::FromEventData<const KeyInputRecord>(data);
        if (!key) return;
        // The low byte alone is kept: 0x141 is routed as 0x41.
        const int keyCode = key->keyCode & 0xFF;
        if (code == Qel::InputEvent::kKeyDown) RouteKeyDown(keyCode);
        if (code == Qel::InputEvent::kKeyUp) RouteKeyUp(keyCode);
        if (code == Qel::InputEvent::kChar) RouteChar(keyCode);
        return;
      }
      const auto* mouse = Qel::FromEventData<const MouseInputRecord>(data);
      if (!mouse) return;
      if (code == Qel::InputEvent::kMouseDown) {
        if (mouse->button == MouseInputRecord::kLeft) RouteMouseDown(*mouse);
        if (mouse->button == MouseInputRecord::kRight) RouteRightMouseDown(*mouse);
      } else if (code == Qel::InputEvent::kMouseUp) {
        if (mouse->button == MouseInputRecord::kLeft) RouteMouseUp(*mouse);
        if (mouse->button == MouseInputRecord::kRight) RouteRightMouseUp(*mouse);
      }
      return;
    }
    case GameEventCategory::kObject: {
      // A timer event carries a GameTimer, unlike the other object events handled here, so it is
      // dealt with before the data is read as a GenericObject.
      if (code == ObjectEvent::kTimerFired) {
        OnTimer(Qel::FromEventData<GameTimer>(data));
        return;
      }
      auto* object = Qel::FromEventData<GenericObject>(data);
      if (code == ObjectEvent::kClicked) {
        // While the quit dialog shows, a click event is taken as its answer: "yes" asks the app to
        // quit, and either way the dialog closes. Neither the HUD nor OnObjectClicked hears of it.
        if (quitDialogShowing_) {
          if (quitDialog_ && quitDialog_->IsYes(object)) {
            OnQuitConfirmed();
            // The request must come before CloseQuitDialog, because HideOverlay checks it to
            // decide whether the paused sounds may resume.
            if (GetApp()) GetApp()->RequestQuit();
          }
          CloseQuitDialog();
          return;
        }
        if (hud_ && hud_->OnObjectClicked(object)) return;
        OnObjectClicked(object);
      } else if (code == ObjectEvent::kArrived) {
        OnArrived(object);
      } else if (code == ObjectEvent::kSequenceEnded) {
        OnSequenceEnd(object);
      } else if (code == ObjectEvent::kSequenceLooped) {
        OnSequenceLoop(object);
      }
      return;
    }
    case GameEventCategory::kMoviePlayer: {
      const char* movie = Qel::FromEventData<const char>(data);
      if (code == MoviePlayerEvent::kStarted) OnMovieStart(movie);
      if (code == MoviePlayerEvent::kEnded) OnMovieEnd(movie);
      return;
    }
    case Qel::EventCategory::kSound: {
      // The engine sound posts the address of its name.
      const std::string* soundName = Qel::FromEventData<const std::string>(data);
      if (!soundName) return;
      // Sound events are matched by name against the node's own list; one from a sound that is not
      // in it is dropped.
      GameSound* sound = sounds_.FindByName(*soundName);
      if (!sound) return;
      if (code == Qel::SoundEvent::kFinished) OnSoundFinished(sound);
      if (code == Qel::SoundEvent::kLooped) OnSoundLooped(sound);
      return;
    }
    default:
      return;
  }
}

bool GameNode::CursorMayClick() { return GetMouseCursor().MayClick(); }

bool GameNode::MoviePlays() { return GetMoviePlayer().IsPlaying(); }

// A typed character goes to overlay, HUD, objects and finally OnChar until one takes it. During a
// movie it just stops the movie.
void GameNode::RouteChar(int keyCode) {
  if (MoviePlays()) {
    GetMoviePlayer().Stop();
    return;
  }
  bool taken = overlay_ ? overlay_->OnChar(keyCode) : false;
  // The pause test follows the overlay, which has to work while the game is paused. Beyond it,
  // Escape can still close the quit dialog if the overlay did not take the key.
  if (Paused()) {
    if (escapeOpensQuit_ && !taken && keyCode == Key::kEscape && quitDialogShowing_) CloseQuitDialog();
    return;
  }
  // If the overlay took the key and closed itself, the game may be running again by now; `taken`
  // keeps that same Escape from opening the quit dialog.
  if (escapeOpensQuit_ && !taken && keyCode == Key::kEscape) {
    AskQuit(quitPromptText_, quitPromptSpeech_, quitPromptCue_);
    taken = true;
  }
  if (hud_) {
    if (taken) return;
    taken = hud_->OnChar(keyCode);
  }
  if (!taken && !objects_.OnChar(keyCode)) OnChar(keyCode);
}

// Key releases and presses have no movie test, so they follow the normal route during a movie;
// skipping a movie by keyboard is left to RouteChar.
void GameNode::RouteKeyUp(int keyCode) {
  bool taken = overlay_ ? overlay_->OnKeyUp(keyCode) : false;
  if (Paused()) return;
  if (hud_) {
    if (taken) return;
    taken = hud_->OnKeyUp(keyCode);
  }
  if (!taken && !objects_.OnKeyUp(keyCode)) OnKeyUp(keyCode);
}

void GameNode::RouteKeyDown(int keyCode) {
  bool taken = overlay_ ? overlay_->OnKeyDown(keyCode) : false;
  if (Paused()) return;
  if (hud_) {
    if (taken) return;
    taken = hud_->OnKeyDown(keyCode);
  }
  if (!taken && !objects_.OnKeyDown(keyCode)) OnKeyDown(keyCode);
}

// A press during a movie is ignored and the release ends it, so one click skips the movie once.
void GameNode::RouteMouseDown(const MouseInputRecord& record) {
  if (MoviePlays() || !CursorMayClick()) return;
  bool taken = overlay_ ? overlay_->OnMouseDown(record) : false;
  if (Paused()) return;
  if (hud_ && !taken) taken = hud_->OnMouseDown(record);
  if (!taken) objects_.OnMouseDown(record);
  // Unlike the key handlers, the node's own mouse handler runs even when the HUD or an object took
  // the click, so it must not assume that the click was free.
  OnMouseDown(record);
}

void GameNode::RouteMouseUp(const MouseInputRecord& record) {
  // The movie is tested before the cursor, so a click can end a movie even while the cursor is
  // hidden or its input is off.
  if (MoviePlays()) {
    GetMoviePlayer().Stop();
    return;
  }
  if (!CursorMayClick()) return;
  bool taken = overlay_ ? overlay_->OnMouseUp(record) : false;
  if (Paused()) return;
  if (hud_ && !taken) taken = hud_->OnMouseUp(record);
  if (!taken) objects_.OnMouseUp(record);
  OnMouseUp(record);
}

void GameNode::RouteRightMouseDown(const MouseInputRecord& record) {
  if (MoviePlays() || !CursorMayClick()) return;
  bool taken = overlay_ ? overlay_->OnRightMouseDown(record) : false;
  if (Paused()) return;
  if (hud_ && !taken) taken = hud_->OnRightMouseDown(record);
  if (!taken) objects_.OnRightMouseDown(record);
  OnRightMouseDown(record);
}

void GameNode::RouteRightMouseUp(const MouseInputRecord& record) {
  if (!CursorMayClick()) return;
  bool taken = overlay_ ? overlay_->OnRightMouseUp(record) : false;
  if (Paused()) return;
  if (hud_ && !taken) taken = hud_->OnRightMouseUp(record);
  if (!taken) objects_.OnRightMouseUp(record);
  OnRightMouseUp(record);
}

void GameNode::OnMovieStart(const char*) {
  if (hud_) hud_->Hide();
  world_->Hide();
  sounds_.PauseAll();
  // Music is stopped, not paused, and OnMovieEnd does not start it again; a node that wants music
  // after a movie has to start it itself.
  GetMusicManager().Stop();
}

void GameNode::OnMovieEnd(const char*) {
  if (hud_) hud_->Show();
  world_->Show();
  sounds_.ResumeAll();
}

// Opens an overlay over the paused game. There is one set of saved cursor values, so an overlay
// has to be hidden before another is shown.
void GameNode::ShowOverlay(Overlay* overlay) {
  if (!overlay) return;
  MouseCursor& cursor = GetMouseCursor();
  // The cursor's state is saved before it is forced to shape 0, visible and clickable, so that the
  // overlay can be used even where the node had hidden the cursor.
  savedCursorId_ = cursor.GetCursor();
  savedCursorVisible_ = cursor.IsVisible();
  savedCursorInput_ = cursor.IsInputEnabled();
  cursor.SetCursor(0);
  cursor.Show();
  cursor.SetInputEnabled(true);
  AttachOverlay(overlay);
  overlay->Show();
  sounds_.PauseAll();
  if (GetApp()) GetApp()->PauseGame();
}

void GameNode::HideOverlay(Overlay* overlay) {
  if (!overlay) return;
  overlay->Hide();
  DetachOverlay(overlay);
  MouseCursor& cursor = GetMouseCursor();
  cursor.SetCursor(savedCursorId_);
  // ShowOverlay switched visibility and input on, so restoring them means switching off what was
  // off before.
  if (!savedCursorVisible_) cursor.Hide();
  if (!savedCursorInput_) cursor.SetInputEnabled(false);
  const bool quitting = GetApp() && GetApp()->IsQuitRequested();
  // When the game is about to quit or change nodes the sounds stay paused, so they are not heard
  // again for a moment before the node goes.
  if (!quitting && !GetNodeManager().IsSwitchPending()) sounds_.ResumeAll();
  if (GetApp()) GetApp()->ResumeGame();
}

void GameNode::AttachOverlay(Overlay* overlay) {
  if (!overlay) return;
  overlay->AttachToScene(scene_.get());
  overlay_ = overlay;
}

void GameNode::DetachOverlay(Overlay* overlay) {
  if (!overlay) return;
  overlay->DetachFromScene(scene_.get());
  overlay_ = nullptr;
}

// The HUD is borrowed, like an overlay: hud_ is a bare pointer that RemoveHud clears, so the HUD
// must be removed before it is deleted.
void GameNode::SetHud(Hud* hud) {
  if (!hud) return;
  hud->AttachToScene(scene_.get());
  hud_ = hud;
}

void GameNode::RemoveHud(Hud* hud) {
  if (!hud) return;
  hud->DetachFromScene(scene_.get());
  hud_ = nullptr;
}

void GameNode::SetScrollOffset(int x, int y) {
  scrollOffset_ = Qel::Point(x, y);
  // The world moves against the scroll: an offset of (100, 0) puts it at x -100, so what lay at
  // 100 appears at the left edge.
  world_->SetPosition(Qel::Point3(-x, -y, 0));
}

GameSound* GameNode::GetSound(const std::string& name, const std::string& resource, SoundStorage storage) {
  // A sound that already has the name is returned as it is; the resource and storage given are
  // then not used.
  if (GameSound* sound = sounds_.FindByName(name)) return sound;
  return sounds_.Add(std::make_unique<GameSound>(name, resource, SoundPause::kPausable, storage));
}

CCSound* GameNode::GetCaptionedSound(const std::string& name, const std::string& resource, int captionId,
                                     SoundStorage storage) {
  if (GameSound* sound = sounds_.FindByName(name)) {
    if (auto* captioned = dynamic_cast<CCSound*>(sound)) return captioned;
    // A plain sound of that name gives way to the captioned line.
    sounds_.Remove(sound);
  }
  // captions_ is empty until LoadCaptions has run, and a line made before that gets a null caption
  // pointer. The captions therefore have to be loaded first.
  auto made = std::make_unique<CCSound>(name, resource, captions_.get(), captionId, SoundPause::kPausable, storage);
  if (!made->IsLoaded())
    made = std::make_unique<CCSound>(name, "placeholder", captions_.get(), captionId, SoundPause::kPausable, storage);
  return static_cast<CCSound*>(sounds_.Add(std::move(made)));
}

LipSyncSound* GameNode::GetLipSyncSound(const std::string& name, const std::string& resource, int captionId,
                                        SoundStorage storage) {
  if (GameSound* sound = sounds_.FindByName(name)) {
    // The kind is tested as well as the name, because callers rely on getting a sound with a
    // lip-sync track.
    if (auto* lipSynced = dynamic_cast<LipSyncSound*>(sound)) return lipSynced;
    // A line of that name made without a track (a room's own speech of the
    // same cue) gives way to the lip-synced one.
    sounds_.Remove(sound);
  }
  auto made =
      std::make_unique<LipSyncSound>(name, resource, captions_.get(), captionId, SoundPause::kPausable, storage);
  if (!made->IsLoaded()) {
    made =
        std::make_unique<LipSyncSound>(name, "placeholder", captions_.get(), captionId, SoundPause::kPausable, storage);
  }
  return static_cast<LipSyncSound*>(sounds_.Add(std::move(made)));
}

bool GameNode::LoadCaptions(const std::string& resourceName) {
  // The same ClosedCaption is kept for later files, so the pointer already given to captioned
  // sounds stays valid.
  if (!captions_) {
    captions_ = std::make_unique<ClosedCaption>(captionBar_.get(), captionName_.get(), captionText_.get(), true);
  }
  return captions_->Load(resourceName);
}

void GameNode::StopCaption() {
  if (captions_) captions_->Stop();
}

bool GameNode::ReleaseSound(GameSound* sound) {
  if (!sound) return false;
  if (sound->IsPlaying()) return true;
  return sounds_.Remove(sound);
}

GameTimer* GameNode::AddTimer(const std::string& name, int intervalMs) { return timers_.Add(name, intervalMs); }

void GameNode::AskQuit(const std::string& captionText, const std::string& speech, int cue) {
  // The dialog is made on the first question and kept, so later calls show the same one again.
  if (!quitDialog_) quitDialog_ = std::make_unique<YesNoDialog>("quitOverlay", "DialogBox", "Tuli_yes", "Tuli_no");
  // With cue 0 the dialog keeps the prompt it has, either its own or the one from an earlier call.
  if (cue != 0) quitDialog_->SetPrompt(captionText, speech, cue);
  ShowOverlay(quitDialog_.get());
  quitDialogShowing_ = true;
}

void GameNode::CloseQuitDialog() {
  if (quitDialog_) HideOverlay(quitDialog_.get());
  quitDialogShowing_ = false;
}

void GameNode::Draw(Qel::DrawingSurface* target) {
  if (!target) return;
  // The movie frame replaces the whole scene, so captions and objects are not drawn while a movie
  // plays.
  if (MoviePlays()) {
    GetMoviePlayer().DrawFrame(target);
    return;
  }
  // The view is 800 by 600 from the origin with depths from 0 to 10000; scrolling is done by
  // moving the world, not this box.
  scene_->Draw(target, Qel::Box3(0, 0, 0, 800, 600, 10000), Qel::Point(0, 0));
}
