#pragma once
// The angler chase (node 22, ocean thread): Lusa must read by the light of the
// angler fish. The player steers Belvan with the mouse (the held button gives
// a short turbo) while the angler patrols and chases; Lusa in its light fills
// the progress display "anglerprogress", and its last segment wins. Entered
// from the abyss (node 21), where a story win returns with the address (item
// 1); in replay mode a win cheers and the next of the ten maps
// ("AnglerMap0".."AnglerMap9") starts.
//
// The room data "AnglerData" gives the tuning ("progressratio", "gamelength",
// "lightradious", "belvanradious", "lusaradious", optionally "startlevel") and
// may place fish; the maps place the fish, rocks and patrol fish. A missing
// key, map or progress display ends the game with its "Error".

#include <memory>

#include "game/minigames/MiniGameRoom.h"
#include "game/minigames/angler/AnglerGame.h"

class CCSound;
class SpriteObject;

class RoomAngler : public MiniGameRoom {
 public:
  static constexpr int kAddressItem = 1;
  static constexpr int kLevels = 10;
  static constexpr const char* kProgressName = "anglerprogress";

  RoomAngler();
  ~RoomAngler() override;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnMouseDown(const MouseInputRecord& record) override;
  void OnMouseUp(const MouseInputRecord& record) override;
  void OnTxtLine(const char* key, const char* value) override;

  // Replay mode after the cheer: the next level's map on a fresh game.
  void NextGame();

  AnglerGame* GetGame() const { return game_.get(); }
  int GetLevel() const { return level_; }
  bool IsIntroRunning() const { return introRunning_; }
  // The line of the introduction or the cheer now spoken, 0 for none.
  int GetSpeechCue() const { return speech_ ? speechCue_ : 0; }
  NumberDisplay* GetLevelDisplay() const { return levelDisplay_; }
  SpriteObject* GetProgressDisplay() const { return progressDisplay_; }

 private:
  static constexpr const char* kMusic = "Angler_theme_music";
  static constexpr int kLevelDigits = 2;
  static constexpr int kLevelDigitX = 45;
  static constexpr int kLevelDigitY = 38;
  static constexpr float kLevelX = 650.0f;
  static constexpr float kLevelY = 510.0f;
  static constexpr int kLevelDepth = 10;

  void SpeakLine(int cue);
  void LoadMap();
  // The tuning keys, checked against the progress display.
  void ApplyTuning();
  void ReportWin();

  std::unique_ptr<AnglerGame> game_;
  int level_ = 0;
  CCSound* speech_ = nullptr;
  int speechCue_ = 0;
  NumberDisplay* levelDisplay_ = nullptr;
  SpriteObject* progressDisplay_ = nullptr;
  int progressSegments_ = 0;
  bool introRunning_ = true;
  bool introPending_ = false;
  bool lineSkipped_ = false;
  bool winCheerPlayed_ = false;
  bool winReported_ = false;
};
