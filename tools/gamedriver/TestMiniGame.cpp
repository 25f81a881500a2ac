/*
 * Counts clicks on one named object until the tuning goal is met, then reports a story win and
 * asks whether to play again; OnPlayAgain starts the count over and raises the replay level
 * display.
 */
#include "tools/gamedriver/TestMiniGame.h"

#include "base/DataLimits.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/story/ReplayProgress.h"

namespace QelTest {

TestMiniGame::TestMiniGame()
    : MiniGameRoom(
          {ReplayProgress::kTikiPattern, &ProgressState::tikiGameWon, ProgressState::kTankThread, Node::kVolcano}) {}

void TestMiniGame::Enter() {
  EnterMiniGame("TestMiniGame", "TestMiniGame");
  goal = RequireTuningInt("goal", 1, Qel::DataLimit::kCount);
  speed = TuningInt("speed", 1, 1, Qel::DataLimit::kSpeed);
  if (IsReplayMode()) {
    level = MakeNumberDisplay("level", "TestMiniGameDigitsBG", 2, 6, 4);
    level->SetPosition(20.0f, 20.0f, 50);
    level->SetValue(games);
  }
}

void TestMiniGame::Leave() {
  level = nullptr;
  LeaveMiniGame();
}

void TestMiniGame::OnGameClicked(GenericObject* object) {
  if (!object || object->GetName() != "target") return;
  // With goal 3, the first two clicks return here and the third goes on to win.
  if (++hits < goal) return;
  WinInStory();
  AskPlayAgain(kPlayAgainCue);
}

void TestMiniGame::OnPlayAgain() {
  hits = 0;
  ++games;
  // Outside replay mode Enter makes no display, so level is null here.
  if (level) level->SetValue(level->GetValue() + 1);
}

}  // namespace QelTest
