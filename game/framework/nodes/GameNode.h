#pragma once
// One screen of the game (title, sign-in, test screen, every room and
// mini-game). A node owns its scene (a world for its objects, a group for the
// captions), its objects, sounds and timers, and while it is current it is the
// only listener of the event manager: it routes input to the open overlay,
// then the HUD, then its objects (topmost first), and turns object, sound,
// movie and game events into calls of its handlers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/geometry/Point.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/IObjectHost.h"
#include "game/framework/services/GameSoundList.h"
#include "game/framework/services/GameTimerList.h"
#include "game/framework/services/SoundStorage.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"

namespace Qel {
class DrawingSurface;
class Scene;
class SceneObjectGroup;
class SceneWorld;
}  // namespace Qel

class Ambient;
class CCSound;
class ClosedCaption;
class GameSound;
class GameTimer;
class LipSyncSound;
class GenericObject;
class TextObject;
struct MouseInputRecord;
class Hud;
class Overlay;
class YesNoDialog;

class GameNode : public Qel::IEventListener, public IHasLoadableTxtData, public IObjectHost {
 public:
  static constexpr size_t kMaxNameLength = 31;

  GameNode();
  ~GameNode() override;
  GameNode(const GameNode&) = delete;
  GameNode& operator=(const GameNode&) = delete;

  void OnEvent(int category, int code, std::intptr_t data) override;
  // Data lines of the node; ignored here, rooms read them.
  void OnTxtLine(const char* /*key*/, const char* /*value*/) override {}

  virtual void Enter();
  virtual void Leave();
  virtual void Update();
  virtual void AfterUpdate();
  virtual void OnMouseDown(const MouseInputRecord& /*record*/) {}
  virtual void OnMouseUp(const MouseInputRecord& /*record*/) {}
  virtual void OnRightMouseDown(const MouseInputRecord& /*record*/) {}
  virtual void OnRightMouseUp(const MouseInputRecord& /*record*/) {}
  virtual void OnChar(int /*keyCode*/) {}
  virtual void OnKeyUp(int /*keyCode*/) {}
  virtual void OnKeyDown(int /*keyCode*/) {}
  virtual void OnSoundFinished(GameSound* /*sound*/) {}
  virtual void OnSoundLooped(GameSound* /*sound*/) {}
  virtual void OnMovieStart(const char* movieName);
  virtual void OnMovieEnd(const char* movieName);
  virtual void OnTimer(GameTimer* /*timer*/) {}
  virtual void OnObjectClicked(GenericObject* /*object*/) {}
  virtual void OnSequenceLoop(GenericObject* /*object*/) {}
  virtual void OnSequenceEnd(GenericObject* /*object*/) {}
  virtual void OnArrived(GenericObject* /*object*/) {}
  virtual void OnCustomEvent(int /*code*/, std::intptr_t /*data*/) {}
  virtual void OnQuitConfirmed() {}
  virtual void ShowOverlay(Overlay* overlay);
  virtual void HideOverlay(Overlay* overlay);

  // The name is cut to 31 characters.
  void SetName(const std::string& name);
  const std::string& GetName() const { return name_; }
  // Loads the node's one object file; false when it is missing.
  bool LoadObjects(const std::string& resourceName);
  // For an error on an object the node needs and lacks, the lines before the
  // game's own message: the object files the node read (where each lies) and
  // those no database holds (MissingFileText); empty when it read none.
  std::string DescribeObjectFiles(const std::string& object) const;
  // For an error on a data file no database holds, the line before the
  // game's own message (MissingFileText); empty when the node read the file.
  std::string DescribeMissingDataFile(const std::string& file) const;
  bool LoadTxtData(const std::string& resourceName);
  // Reads a data file through `read` (false: the file is missing): a value
  // in it that the node cannot play with (Qel::DataValueError) ends the game
  // with FailOnData naming the file, and a fatal error its lines lead to (an
  // object whose sprite does not load) begins "<Room or Node> <name>: <file>: ".
  bool ReadDataFile(const std::string& file, const std::function<bool()>& read);
  // Ends the game with "<Room or Node> <name>: <file> key '<key>' <problem>".
  [[noreturn]] void FailOnData(const std::string& file, const std::string& key, const std::string& problem) const;
  // The data files the node read, in the order it read them.
  const std::vector<std::string>& GetDataFiles() const { return dataFiles_; }
  // "Room Filter", "Node TestNode".
  std::string GetErrorName() const override;
  // Mounts a database for the node (Qel::DatabaseManager::AddDatabase) and
  // notes it, so that errors on its files say where it lies; Unmount takes
  // one mount of it back.
  void MountDatabase(const std::string& name);
  void UnmountDatabase(const std::string& name);
  std::vector<std::string> GetOwnDatabases() const override { return databases_; }
  GenericObject* FindObject(const char* name) const { return objects_.FindByName(name); }
  void AddObject(GenericObject* object) override;
  void RemoveObject(GenericObject* object) override;
  void AddLoadedObjects();
  void DeleteLoadedObjects();
  // The playing movie's frame or the node's scene, onto the target (the
  // display's back buffer, or a stand-in that records the frame).
  void Draw(Qel::DrawingSurface* target);
  bool IsMouseOverHotspot();
  void AttachOverlay(Overlay* overlay);
  void DetachOverlay(Overlay* overlay);
  void SetHud(Hud* hud);
  void RemoveHud(Hud* hud);
  void SetScrollOffset(int x, int y);
  const Qel::Point& GetScrollOffset() const { return scrollOffset_; }
  // The sound of that name, or a new pausable sound of the resource (loaded
  // into memory unless it is to be streamed).
  GameSound* GetSound(const std::string& name, const std::string& resource,
                      SoundStorage storage = SoundStorage::kMemory);
  // The sound of that name, or a new pausable captioned line on the node's
  // captions; a line whose resource does not load plays "placeholder" instead,
  // so that it still ends and shows its caption.
  CCSound* GetCaptionedSound(const std::string& name, const std::string& resource, int captionId,
                             SoundStorage storage = SoundStorage::kMemory);
  // The same with a lip-synced line. A sound of that name of a plainer kind
  // is replaced.
  LipSyncSound* GetLipSyncSound(const std::string& name, const std::string& resource, int captionId,
                                SoundStorage storage = SoundStorage::kMemory);
  // Makes the node's captions on first use, then loads the caption file into
  // them; false when the file is missing.
  bool LoadCaptions(const std::string& resourceName);
  void StopCaption();
  ClosedCaption* GetCaptions() const { return captions_.get(); }
  TextObject* GetCaptionText() const { return captionText_.get(); }
  // True (and kept) while the sound plays; otherwise removed and deleted.
  bool ReleaseSound(GameSound* sound);
  GameTimer* AddTimer(const std::string& name, int intervalMs);
  void AskQuit(const std::string& captionText, const std::string& speech, int cue);
  void CloseQuitDialog();
  bool IsQuitDialogShowing() const { return quitDialogShowing_; }
  YesNoDialog* GetQuitDialog() const { return quitDialog_.get(); }

  void RouteChar(int keyCode);
  void RouteKeyUp(int keyCode);
  void RouteKeyDown(int keyCode);
  void RouteMouseDown(const MouseInputRecord& record);
  void RouteMouseUp(const MouseInputRecord& record);
  void RouteRightMouseDown(const MouseInputRecord& record);
  void RouteRightMouseUp(const MouseInputRecord& record);

  const GameObjectList& GetObjects() const { return objects_; }
  Qel::Scene* GetScene() const { return scene_.get(); }
  const std::shared_ptr<Qel::SceneWorld>& GetWorld() const { return world_; }
  Hud* GetHud() const { return hud_; }
  Overlay* GetOverlay() const { return overlay_; }
  GameSoundList& GetSounds() { return sounds_; }
  GameTimerList& GetTimers() { return timers_; }
  void SetDefaultCursor(int id) { defaultCursorId_ = id; }
  int GetDefaultCursor() const { return defaultCursorId_; }
  void SetEscapeOpensQuit(bool opens) { escapeOpensQuit_ = opens; }
  bool GetEscapeOpensQuit() const { return escapeOpensQuit_; }
  void SetQuitPrompt(const std::string& text, const std::string& speech, int cue);
  int GetLastUpdateTime() const { return lastUpdateTime_; }

 protected:
  // The word the node's errors name it with ("Node"; "Room" for rooms).
  virtual const char* GetKindName() const { return "Node"; }

 private:
  // Whether the game's cursor may click now (shown, with input on).
  static bool CursorMayClick();
  static bool MoviePlays();

  int savedCursorId_ = 0;
  bool savedCursorVisible_ = true;
  bool savedCursorInput_ = true;
  // A data file the node read, or looked for and did not find.
  struct ReadFile {
    std::string name;
    bool found = false;
  };

  std::string name_ = "Unnamed Node";
  std::vector<std::string> dataFiles_;
  std::vector<ReadFile> objectFiles_;
  std::vector<ReadFile> txtFiles_;
  std::vector<std::string> databases_;
  GameObjectList objects_;
  GameObjectList loadedObjects_;
  std::vector<std::unique_ptr<GenericObject>> loadedOwned_;
  Qel::Point scrollOffset_;
  std::shared_ptr<Qel::Scene> scene_;
  std::shared_ptr<Qel::SceneWorld> world_;
  std::shared_ptr<Qel::SceneObjectGroup> captionGroup_;
  Hud* hud_ = nullptr;
  bool escapeOpensQuit_ = true;
  std::string quitPromptText_;
  std::string quitPromptSpeech_;
  int quitPromptCue_ = 0;
  GameSoundList sounds_;
  std::unique_ptr<ClosedCaption> captions_;
  std::unique_ptr<TextObject> captionText_;
  std::unique_ptr<TextObject> captionName_;
  std::unique_ptr<Ambient> captionBar_;
  int lastUpdateTime_ = 0;
  Overlay* overlay_ = nullptr;
  std::unique_ptr<YesNoDialog> quitDialog_;
  bool quitDialogShowing_ = false;
  int defaultCursorId_ = 0;
  GameTimerList timers_;
};
