// The number display: digits of the sprite "numbers" on a node, clamping,
// leading zeros, placement, the background and the clean-up.
#include <gtest/gtest.h>

#include <memory>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Exercises NumberDisplay on the node of a started game, with its digit sprites taken from a
// database that is added for each test and removed after it. A display is built with a name, an
// optional background, a digit count, the offset of the digits and the node its objects join. The
// tests then set values or positions and read the result back from the digit objects themselves.
// Displays are locals of the test bodies, so they are gone before TearDown removes the database,
// and the game outlives both.
class NumberDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(1);
    node_ = GetNodeManager().GetNode();
    ASSERT_NE(node_, nullptr);
    // The digits' sprite lives in the tests' mini-game database.
    Qel::GetDatabaseManager()->AddDatabase("TestMiniGame");
  }
  void TearDown() override { Qel::GetDatabaseManager()->RemoveDatabase("TestMiniGame"); }

  // Reads the number as a player would see it: the sequence of a digit's sprite is the figure it
  // shows, and index 0 is the leftmost place. A value of 7 on two digits has the sequences 0 and
  // 7, giving "07".
  static std::string Shown(const NumberDisplay& display) {
    std::string digits;
    for (int i = 0; i < display.GetDigitCount(); ++i) digits += std::to_string(display.GetDigit(i)->GetSequence());
    return digits;
  }

  QelTest::GameDriver game_;
  // Borrowed from the node manager, so nothing here deletes it.
  GameNode* node_ = nullptr;
};

TEST_F(NumberDisplayTest, ValuesAreClampedAndShownWithLeadingZeros) {
  NumberDisplay display("score", nullptr, 2, 0, 0, node_);
  EXPECT_EQ(display.GetMaxValue(), 99);
  display.SetValue(7);
  EXPECT_EQ(Shown(display), "07");
  display.SetValue(123);
  EXPECT_EQ(Shown(display), "99");
  // Clamping affects only what is shown. Two digits stop at 99, yet the value set, 123, is kept
  // and returned; likewise -5 shows as 00 and stays -5.
  EXPECT_EQ(display.GetValue(), 123);
  display.SetValue(-5);
  EXPECT_EQ(Shown(display), "00");
  EXPECT_EQ(display.GetValue(), -5);
  display.SetValue(42);
  EXPECT_EQ(Shown(display), "42");
}

TEST_F(NumberDisplayTest, DigitsFollowThePositionNineteenPixelsApart) {
  NumberDisplay display("level", "TestMiniGameDigitsBG", 3, 6, 4, node_);
  ASSERT_NE(display.GetBackground(), nullptr);
  EXPECT_EQ(display.GetBackground()->GetName(), "levelNumDispBG");
  EXPECT_EQ(display.GetDigit(0)->GetName(), "levelDigit0");
  EXPECT_EQ(display.GetDigit(2)->GetName(), "levelDigit2");
  display.SetPosition(100.0f, 50.0f, 20);
  EXPECT_EQ(display.GetBackground()->GetX(), 100.0f);
  EXPECT_EQ(display.GetBackground()->GetY(), 50.0f);
  EXPECT_EQ(display.GetBackground()->GetZ(), 20);
  for (int i = 0; i < 3; ++i) {
    // The offset 6, 4 given to the constructor is added to the position: the digits start at x 100
    // + 6 = 106 and lie at y 50 + 4 = 54. The third digit is at 106 + 2 * 19 = 144, and all of
    // them are one z step from the background.
    EXPECT_EQ(display.GetDigit(i)->GetX(), 106.0f + 19.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(display.GetDigit(i)->GetY(), 54.0f) << i;
    EXPECT_EQ(display.GetDigit(i)->GetZ(), 21) << i;
  }
}

TEST_F(NumberDisplayTest, TheObjectsJoinTheNodeAndLeaveItWithTheDisplay) {
  {
    // The inner scope ends the display's life while the node lives on, so the look-ups after it
    // see what the destructor took away.
    NumberDisplay display("count", "TestMiniGameDigitsBG", 2, 0, 0, node_);
    EXPECT_EQ(node_->FindObject("countDigit0"), display.GetDigit(0));
    EXPECT_EQ(node_->FindObject("countDigit1"), display.GetDigit(1));
    EXPECT_EQ(node_->FindObject("countNumDispBG"), display.GetBackground());
    display.Hide();
    EXPECT_FALSE(display.GetDigit(0)->IsShown());
    display.Show();
    EXPECT_TRUE(display.GetDigit(0)->IsShown());
    game_.RunFrames(2);
  }
  EXPECT_EQ(node_->FindObject("countDigit0"), nullptr);
  EXPECT_EQ(node_->FindObject("countDigit1"), nullptr);
  EXPECT_EQ(node_->FindObject("countNumDispBG"), nullptr);
  // Frames run after the removal show that the node no longer reaches for the destroyed objects.
  game_.RunFrames(2);
  EXPECT_FALSE(game_.Failed());
}

TEST_F(NumberDisplayTest, DigitCountsOutsideTheIntRangeAreBounded) {
  NumberDisplay none("none", "", 0, 0, 0, node_);
  EXPECT_EQ(none.GetDigitCount(), 0);
  EXPECT_EQ(none.GetMaxValue(), 0);
  EXPECT_EQ(none.GetBackground(), nullptr);
  none.SetValue(5);
  EXPECT_EQ(none.GetValue(), 5);
  NumberDisplay negative("negative", nullptr, -3, 0, 0, node_);
  EXPECT_EQ(negative.GetDigitCount(), 0);
  // Twelve digits would overflow the maximum: the display stops at ten, which
  // shows every int.
  NumberDisplay wide("wide", nullptr, 12, 0, 0, node_);
  EXPECT_EQ(wide.GetDigitCount(), NumberDisplay::kMaxDigits);
  // Ten nines do not fit a 32-bit int, hence the wider literal. The largest int, 2147483647, has
  // ten digits itself and is shown unclamped.
  EXPECT_EQ(wide.GetMaxValue(), 9999999999LL);
  wide.SetValue(2147483647);
  EXPECT_EQ(Shown(wide), "2147483647");
  // The valid indices are 0 to 9, so 10 is the first one past the end.
  EXPECT_EQ(wide.GetDigit(10), nullptr);
  EXPECT_EQ(wide.GetDigit(-1), nullptr);
}

TEST_F(NumberDisplayTest, WorksWithoutANode) {
  NumberDisplay display("loose", nullptr, 2, 0, 0, nullptr);
  display.SetValue(3);
  EXPECT_EQ(display.GetValue(), 3);
  EXPECT_EQ(display.GetShownValue(), 3);
}

}  // namespace
