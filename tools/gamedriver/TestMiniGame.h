#pragma once
// A mini-game of the tests' own on the generated database "TestMiniGame",
// built on MiniGameRoom as the real games are: clicking "target" as often as
// the data's key "goal" says wins (a story win unlocks the tiki pattern game
// and sets its story flag) and asks to play again (cue 29990); replay mode
// shows a two-digit level display that counts the games played. Its way back
// into the story leads to the volcano room (38).
//
//   game.ShowNode(42, [] { return std::make_unique<QelTest::TestMiniGame>(); });

#include "game/minigames/MiniGameRoom.h"

namespace QelTest {

class TestMiniGame : public MiniGameRoom {
 public:
  static constexpr int kPlayAgainCue = 29990;

  TestMiniGame();

  void Enter() override;
  void Leave() override;
  using MiniGameRoom::RequireSequence;

  int goal = 0;
  int speed = 0;
  int hits = 0;
  int games = 1;
  NumberDisplay* level = nullptr;

 protected:
  void OnGameClicked(GenericObject* object) override;
  void OnPlayAgain() override;
};

}  // namespace QelTest
