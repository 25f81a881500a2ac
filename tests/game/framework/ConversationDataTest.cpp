// Conversation files and the choice of variants.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/Random.h"
#include "game/framework/dialogue/ConversationData.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "tests/support/LogCapture.h"

class ConversationDataTest : public testing::Test {
 protected:
  // The fixed seed makes the choice of variants the same in each run. Character 1 gets two names,
  // and lines under either must reach it.
  ConversationDataTest() {
    Qel::GetRandom().Seed(7);
    data_.RegisterCharacter(0, "Tuli");
    data_.RegisterCharacter(1, "lusa");
    data_.RegisterCharacter(1, "LusaAlso");
  }

  // Passes one line as the text loader would. Order matters: a "conversation" line opens the
  // conversation that the "var" lines after it join.
  void Line(const char* key, const char* value) { data_.OnTxtLine(key, value); }

  std::vector<int> QueuedCues() const {
    std::vector<int> cues;
    for (const DialogueLine& line : player_.GetQueue()) cues.push_back(line.cue);
    return cues;
  }

  // Declared before data_, which keeps its address: members are built in this order and destroyed
  // in reverse.
  DialoguePlayer player_{nullptr};
  ConversationData data_{&player_};
};

TEST_F(ConversationDataTest, LinesGoToTheirVariantAndSpeakerWhateverTheCase) {
  Line("conversation", "5");
  // The value is variant, speaker and cue. Lines of a variant need not be neighbours: cue 101
  // below still joins variant 1, behind cue 100.
  Line("var", "1 tuli 100");
  Line("var", "2 LUSA 200");
  Line("var", "1 lusaalso 101");
  const Conversation* conversation = data_.Find(5);
  ASSERT_NE(conversation, nullptr);
  ASSERT_EQ(conversation->variants.size(), 2u);
  EXPECT_EQ(conversation->variants[0].number, 1);
  ASSERT_EQ(conversation->variants[0].lines.size(), 2u);
  EXPECT_EQ(conversation->variants[0].lines[1].characterIndex, 1);
  EXPECT_EQ(conversation->variants[0].lines[1].cue, 101);
  EXPECT_EQ(conversation->variants[1].lines[0].cue, 200);
}

TEST_F(ConversationDataTest, UnknownSpeakersAndStrayLinesAreDropped) {
  // Has to exist before the lines are read, or it would miss the message about the unknown name.
  QelTest::LogCapture log;
  Line("var", "1 tuli 1");  // before any conversation
  Line("conversation", "1");
  Line("var", "1 nobody 2");
  Line("var", "1 tuli 3");
  Line("other", "1 tuli 4");
  EXPECT_TRUE(log.Contains("Character name nobody unknown"));
  ASSERT_EQ(data_.GetConversations().size(), 1u);
  ASSERT_EQ(data_.Find(1)->variants.size(), 1u);
  // Of the four lines with a speaker, just cue 3 is kept.
  EXPECT_EQ(data_.Find(1)->variants[0].lines.size(), 1u);
}

TEST_F(ConversationDataTest, PlayQueuesOneVariantWithItsVoiceResources) {
  Line("conversation", "1");
  Line("var", "1 tuli 100");
  Line("var", "1 lusa 101");
  data_.Play(1);
  ASSERT_EQ(player_.GetQueueLength(), 2u);
  // The voice resource is made from the cue number: 100 gives "ZORB_100".
  EXPECT_EQ(player_.GetQueue()[0].speechResource, "ZORB_100");
  EXPECT_EQ(player_.GetQueue()[1].characterIndex, 1);
  // Playing again before the dialogue starts queues behind it.
  data_.Play(1);
  EXPECT_EQ(QueuedCues(), (std::vector<int>{100, 101, 100, 101}));
}

TEST_F(ConversationDataTest, VariantsNeverRepeatBackToBack) {
  // With two variants, no repeats means strict alternation; with three there is a real choice
  // left. Each count gets its own data, so no earlier play carries over.
  for (int variants : {2, 3}) {
    ConversationData data(&player_);
    data.RegisterCharacter(0, "tuli");
    data.OnTxtLine("conversation", "9");
    for (int v = 1; v <= variants; ++v)
      data.OnTxtLine("var", (std::to_string(v) + " tuli " + std::to_string(v)).c_str());
    // No cue is -1, so the first play cannot count as a repeat.
    int last = -1;
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
      // Play adds to the queue, so without this the second round would find two lines.
      player_.ClearQueue();
      data.Play(9);
      ASSERT_EQ(player_.GetQueueLength(), 1u);
      const int cue = player_.GetQueue()[0].cue;
      EXPECT_NE(cue, last) << variants << " variants, play " << i;
      last = cue;
      seen.insert(cue);
    }
    // Alternating between two of three variants would pass the check for repeats, so all of them
    // must have come up in the 30 plays.
    EXPECT_EQ(seen.size(), static_cast<size_t>(variants));
  }
}

TEST_F(ConversationDataTest, UnknownOrEmptyConversationsQueueNothing) {
  QelTest::LogCapture log;
  Line("conversation", "3");
  // Conversation 3 exists but has no variant to choose from; 42 does not exist and is logged.
  data_.Play(3);
  data_.Play(42);
  EXPECT_EQ(player_.GetQueueLength(), 0u);
  EXPECT_TRUE(log.Contains("Conversation #42 not found"));
}
