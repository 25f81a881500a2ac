/*
 * Checks how lines of text become key and value pairs, at two levels. Single lines go through
 * SplitLine in a table of cases. Whole texts go through Load, or LoadResource for a named
 * resource, into a receiver that copies what it hears, so that a test can compare the list
 * afterwards. The log sink and the list of resource sources outlive a test, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "tests/game/framework/TxtDataTestSupport.h"

namespace {

using TxtDataTest::Pair;
using TxtDataTest::RecordingReceiver;
using TxtDataTest::StreamOf;

// For a line that delivers nothing, key and value are not compared; such rows leave them empty.
struct LineCase {
  const char* line;
  bool delivers;
  const char* key;
  const char* value;
};

// GoogleTest finds this by argument-dependent lookup when it prints a case. PrintToString escapes
// tabs and other control characters, so the line stays readable.
void PrintTo(const LineCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class SplitLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SplitLineTest, AppliesTheLineRules) {
  const LineCase& c = GetParam();
  // Filled beforehand, so that a SplitLine that returns true without writing both outputs fails
  // the comparisons.
  std::string key = "stale", value = "stale";
  ASSERT_EQ(c.delivers, TxtDataLoader::SplitLine(c.line, key, value)) << c.line;
  if (c.delivers) {
    EXPECT_EQ(c.key, key);
    EXPECT_EQ(c.value, value);
  }
}

// The first "=" splits the line, so "a = b = c" gives "a" and "b = c". When adding rows, mind that
// a hex escape swallows the hex digits after it: a letter right behind \xC9 must not be A to F.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineTest,
    testing::Values(LineCase{"  Graphics =  2  ; renderer", true, "graphics", "2"},
                    LineCase{"hdpath = D:\\Game Data\\Res", true, "hdpath", "d:\\game data\\res"},
                    LineCase{"a = b = c", true, "a", "b = c"}, LineCase{"key=value", true, "key", "value"},
                    LineCase{"\tkey\t=\tvalue\t", true, "key", "value"},
                    LineCase{"first second = value", true, "first", "value"},  // only the first word is the key
                    LineCase{"point = (10, 20)", true, "point", "(10, 20)"},
                    LineCase{"text = a;b", true, "text", "a"},  // the comment cuts the value
                    LineCase{"key =", false, "", ""}, LineCase{"= value", false, "", ""},
                    LineCase{"   = value", false, "", ""}, LineCase{"key = ; only a comment", false, "", ""},
                    LineCase{"; key = value", false, "", ""},
                    LineCase{"key ; = value", false, "", ""},  // the "=" is inside the comment
                    LineCase{"[Config]", false, "", ""}, LineCase{"no equals sign here", false, "", ""},
                    LineCase{"", false, "", ""},
                    LineCase{"Caf\xC9 = \xC9T\xC9", true, "caf\xC9", "\xC9t\xC9"}));  // only A to Z are lowered

TEST(TxtDataLoader, DeliversPairsInFileOrderWithRepeats) {
  RecordingReceiver receiver;
  // The section line has no "=" and gives no pair; the second b is delivered again rather than
  // merged with the first.
  ASSERT_TRUE(GetTxtDataLoader().Load(StreamOf("b = 1\n[section]\na = 2\nb = 3"), &receiver));
  EXPECT_EQ((std::vector<Pair>{{"b", "1"}, {"a", "2"}, {"b", "3"}}), receiver.pairs);
}

TEST(TxtDataLoader, EveryLineEndEndsALine) {
  // CR LF, lone CR, lone LF and zero bytes; the last line has no line end.
  const std::string text = std::string("a = 1\r\nb = 2\rc = 3\nd = 4") + '\0' + "e = 5";
  RecordingReceiver receiver;
  // The text travels with its length, so the zero byte does not end the data after d. Whether CR
  // LF counts as one line end or two makes no difference here, since an empty line delivers
  // nothing.
  ASSERT_TRUE(GetTxtDataLoader().Load(StreamOf(text), &receiver));
  EXPECT_EQ((std::vector<Pair>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}), receiver.pairs);
}

TEST(TxtDataLoader, ReadsFromTheStreamPosition) {
  Qel::StreamPtr stream = StreamOf("skipped = 1\nread = 2\n");
  // "skipped = 1" and its LF take 12 bytes, so reading begins at the r of "read".
  ASSERT_TRUE(stream->Seek(12, Qel::kSeekBegin));
  RecordingReceiver receiver;
  ASSERT_TRUE(GetTxtDataLoader().Load(stream, &receiver));
  EXPECT_EQ((std::vector<Pair>{{"read", "2"}}), receiver.pairs);
}

TEST(TxtDataLoader, NullStreamOrReceiverIsRefused) {
  RecordingReceiver receiver;
  EXPECT_FALSE(GetTxtDataLoader().Load(nullptr, &receiver));
  EXPECT_FALSE(GetTxtDataLoader().Load(StreamOf("a = 1"), nullptr));
  EXPECT_TRUE(receiver.pairs.empty());
}

TEST(TxtDataLoader, EmptyDataDeliversNothing) {
  RecordingReceiver receiver;
  // True does not mean that a pair was found: empty data, blank lines and a bare comment succeed
  // as well.
  EXPECT_TRUE(GetTxtDataLoader().Load(StreamOf(""), &receiver));
  EXPECT_TRUE(GetTxtDataLoader().Load(StreamOf("\r\n\r\n;\n"), &receiver));
  EXPECT_TRUE(receiver.pairs.empty());
}

TEST(TxtDataLoader, OverLongLinesAreCutAndTheNextLineStillCounts) {
  std::vector<std::string> log;
  Qel::DebugLogSink previous = Qel::SetDebugLogSink([&](const std::string& line) { log.push_back(line); });
  const std::string longValue(5000, 'x');
  RecordingReceiver receiver;
  ASSERT_TRUE(GetTxtDataLoader().Load(StreamOf("long = " + longValue + "\nnext = 1\nlast = " + longValue), &receiver));
  // The sink refers to the local log, so the earlier one goes back before the assertions below,
  // which may leave the test early.
  Qel::SetDebugLogSink(previous);

  ASSERT_EQ(3u, receiver.pairs.size());
  EXPECT_EQ("long", receiver.pairs[0].first);
  // "long = " uses 7 characters of the limit, as does "last = ", and the value gets the rest. The
  // tail is dropped, not read as a line of its own, hence three pairs.
  EXPECT_EQ(std::string(TxtDataLoader::kMaxLineLength - 7, 'x'), receiver.pairs[0].second);
  EXPECT_EQ((Pair{"next", "1"}), receiver.pairs[1]);
  EXPECT_EQ(std::string(TxtDataLoader::kMaxLineLength - 7, 'x'), receiver.pairs[2].second);
  // One message for each cut line, none for the short line between them.
  ASSERT_EQ(2u, log.size());
  EXPECT_EQ(0u, log[0].rfind("WARN: ", 0)) << log[0];
}

TEST(TxtDataLoader, LineOfExactlyTheLimitIsKeptWhole) {
  // "k=" takes 2 characters, so the line reaches the limit exactly; its LF does not count.
  const std::string value(TxtDataLoader::kMaxLineLength - 2, 'v');
  RecordingReceiver receiver;
  ASSERT_TRUE(GetTxtDataLoader().Load(StreamOf("k=" + value + "\n"), &receiver));
  ASSERT_EQ(1u, receiver.pairs.size());
  EXPECT_EQ(value, receiver.pairs[0].second);
}

// A receiver that loads another file while it hears a line.
class NestingReceiver : public IHasLoadableTxtData {
 public:
  void OnTxtLine(const char* key, const char* value) override {
    heard.emplace_back(key, value);
    // The pair is stored first, so "include" comes before "inner" in the list. The inner text has
    // no include key, which ends the nesting after one level.
    if (std::string(key) == "include") GetTxtDataLoader().Load(StreamOf("inner = 1\n"), this);
  }
  std::vector<Pair> heard;
};

TEST(TxtDataLoader, ALoadMayStartFromInsideAReceiver) {
  NestingReceiver receiver;
  ASSERT_TRUE(GetTxtDataLoader().Load(StreamOf("include = x\nafter = 2\n"), &receiver));
  EXPECT_EQ((std::vector<Pair>{{"include", "x"}, {"inner", "1"}, {"after", "2"}}), receiver.heard);
}

TEST(TxtDataLoader, LoadResourceRefusesANullName) {
  RecordingReceiver receiver;
  EXPECT_FALSE(GetTxtDataLoader().LoadResource(nullptr, &receiver));
}

TEST(TxtDataLoader, LoadResourceFindsTextResourcesByNameInAnyCase) {
  QelTest::TempFolder folder;
  folder.Write("Rooms/MoonfishData.txt", "Exit = (10, 20) 4\r\n");
  folder.Write("MoonfishData.wav", "not text");  // another type under the same name
  auto tree = std::make_shared<Qel::ResourceTree>();
  tree->Open(Qel::CreateFileSpec(folder.Path().string()), 0);
  // The manager is shared by the whole process, so the tree has to be removed again below. The
  // checks in between are EXPECTs, which do not return early and skip the removal.
  Qel::GetResourceManager()->AddFile(tree, Qel::ResourceManager::kAtFront, 0);

  RecordingReceiver receiver;
  // Neither the folder "Rooms" nor the extension is part of the name.
  EXPECT_TRUE(GetTxtDataLoader().LoadResource("MOONFISHDATA", &receiver));
  EXPECT_FALSE(GetTxtDataLoader().LoadResource("MoonfishObjs", &receiver));  // no such resource
  Qel::GetResourceManager()->RemoveFile(tree);
  EXPECT_EQ((std::vector<Pair>{{"exit", "(10, 20) 4"}}), receiver.pairs);
  EXPECT_FALSE(GetTxtDataLoader().LoadResource("MoonfishData", &receiver));  // its source is gone
}

}  // namespace
