// Every node of the node table, started on the generated data and left to
// settle (its movies skipped as a player would), shows a drawn screen: its
// backgrounds still in view and not one flat colour over most of the screen.
// A background whose animation ended would be hidden by a room that hides
// what played out, leaving the screen dark behind the characters. What takes
// a click is drawn. At low detail (graphics 0, no alpha blending) each node
// shows what it shows with alpha blending: no panel turns into a box of the
// colour its see-through pixels hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Background.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/NodeNames.h"
#include "tests/game/PictureDifference.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Frames a node runs after its last movie before its screen is read: long
// enough for any one-frame picture to have played out.
constexpr int kSettleFrames = 40;
constexpr int kMostMovies = 8;

std::vector<std::string> AllNodes() {
  std::vector<std::string> names;
  const NodeName* rows = GetNodeNames();
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    names.emplace_back(rows[i].name);
  }
  return names;
}

// The share of the screen's pixels that have its most common colour, and that colour.
double LargestColourShare(const std::vector<uint8_t>& rgb, uint32_t& colour) {
  std::unordered_map<uint32_t, size_t> counts;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    ++counts[(static_cast<uint32_t>(rgb[i]) << 16) | (static_cast<uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2]];
  }
  size_t most = 0;
  for (const auto& [rgbValue, count] : counts) {
    if (count > most) {
      most = count;
      colour = rgbValue;
    }
  }
  return rgb.empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(rgb.size() / 3);
}

// Starts the node at a graphics detail and lets it settle: its movies
// skipped as a player would, then long enough for any one-frame picture to
// have played out.
void StartAndSettle(QelTest::GameDriver& game, const std::string& node, const char* graphics) {
  game.SetOption("graphics", graphics);
  ASSERT_TRUE(game.Start(node)) << game.GetFailure();
  game.RunFrames(2);
  for (int movies = 0; movies < kMostMovies && GetMoviePlayer().IsPlaying(); ++movies) {
    game.PressKey("Space");
    game.RunFrames(2);
  }
  game.RunFrames(kSettleFrames);
  ASSERT_FALSE(game.Failed()) << game.GetFailure();
  ASSERT_FALSE(GetMoviePlayer().IsPlaying()) << "still a movie after " << kMostMovies << " skipped";
}

class EveryNodeDrawnTest : public testing::TestWithParam<std::string> {};

TEST_P(EveryNodeDrawnTest, ItsScreenIsDrawnOnceSettled) {
  QelTest::GameDriver game;
  ASSERT_NO_FATAL_FAILURE(StartAndSettle(game, GetParam(), "1"));

  GameNode* node = GetNodeManager().GetNode();
  ASSERT_NE(node, nullptr);
  const GameObjectList& objects = node->GetObjects();
  for (size_t i = 0; i < objects.GetCount(); ++i) {
    auto* background = dynamic_cast<Background*>(objects.GetAt(i));
    if (background) {
      EXPECT_TRUE(background->IsShown()) << "background " << background->GetName() << " hidden";
    }
    // What shows the hand (or an exit's arrow) and takes a click draws a
    // picture: a sequence that stopped at its end draws none.
    auto* clickable = dynamic_cast<Clickable*>(objects.GetAt(i));
    if (clickable && clickable->IsShown() && clickable->IsHotspot()) {
      EXPECT_GE(clickable->GetCurrentFrame(), 0) << clickable->GetName() << " takes a click but is not drawn";
    }
  }

  int width = 0;
  int height = 0;
  const std::vector<uint8_t> rgb = game.ReadBackBuffer(width, height);
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  uint32_t colour = 0;
  const double share = LargestColourShare(rgb, colour);
  EXPECT_LT(share, 0.5) << "node " << game.CurrentNodeName() << ": " << static_cast<int>(share * 100)
                        << "% of the screen is the colour " << std::hex << colour;
}

class LowDetailTest : public testing::TestWithParam<std::string> {};

TEST_P(LowDetailTest, ItShowsWhatAlphaBlendingShows) {
  std::vector<uint8_t> pictures[2];
  const char* details[2] = {"0", "1"};
  for (int i = 0; i < 2; ++i) {
    QelTest::GameDriver game;
    ASSERT_NO_FATAL_FAILURE(StartAndSettle(game, GetParam(), details[i]));
    int width = 0;
    int height = 0;
    pictures[i] = game.ReadBackBuffer(width, height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
  }
  const QelTest::PictureDifference difference = QelTest::ComparePictures(pictures[0], pictures[1], 800, 600);
  EXPECT_EQ(difference.differingTiles, 0)
      << "tiles of " << QelTest::PictureDifference::kTile << " pixels differ, by up to " << difference.worst
      << " on average:" << difference.where;
}

std::string NodeOf(const testing::TestParamInfo<std::string>& row) { return row.param; }

INSTANTIATE_TEST_SUITE_P(GeneratedData, EveryNodeDrawnTest, testing::ValuesIn(AllNodes()), NodeOf);
INSTANTIATE_TEST_SUITE_P(GeneratedData, LowDetailTest, testing::ValuesIn(AllNodes()), NodeOf);

}  // namespace
