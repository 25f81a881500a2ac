#pragma once
// A room of the tests' own on the generated database "TestRoom": the speaking
// character "tuli" (slot 0, with a head, follows exits, bobs) and "lusa"
// (slot 1, no head), both registered for conversations, the room's captions
// and conversations, and its entrances and exits. It records the calls its
// handlers receive, so tests can see what a room script would see.
//
//   game.ShowNode(4, [] { return std::make_unique<QelTest::TestRoom>(); });

#include <string>
#include <vector>

#include "game/framework/nodes/RoomNode.h"

namespace QelTest {

class TestRoom : public RoomNode {
 public:
  explicit TestRoom(int thread = 1, bool withCaptions = true) : thread_(thread), withCaptions_(withCaptions) {}

  void Enter() override;
  void Leave() override;
  int GetStoryThread() override { return thread_; }
  void OnCustomEvent(int code, std::intptr_t data) override;
  void OnMovieStart(const char* movie) override;
  void OnMovieEnd(const char* movie) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnObjectClicked(GenericObject* object) override;

  // Lines like "arrived tuli", "dialogue finished", "movie start TestMovie",
  // "sound finished 100", "clicked tuli", "state 2" in the order they came.
  std::vector<std::string> calls;
  // A script state the tests set, recorded with every event.
  int state = 0;
  // Set by a test: Enter plays this entrance slot list.
  bool playEntrances = true;

 private:
  void Record(const std::string& line);

  int thread_;
  bool withCaptions_;
};

}  // namespace QelTest
