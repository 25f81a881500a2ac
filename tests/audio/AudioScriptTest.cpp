/*
 * Runs small music scripts and checks what their routines do to segments and variables, which
 * mistakes are reported, and where runaway calls end. MakeScript writes the script beside two
 * sound files and returns it initialized; Load then reads the text, and until it succeeds neither
 * routines nor variables answer. The effect of a routine on the music is seen through the
 * manager's current and queued segments. The collection tests at the end share this fixture and
 * skip their loading checks where no SoundFont is installed.
 */
#include "audio/music/AudioScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "audio/music/DLS.h"
#include "platform/midi/MidiSynth.h"
#include "tests/audio/AudioFixture.h"
#include "tests/support/MidiFile.h"

namespace {

using Audio::AudioScriptPtr;

class AudioScriptTest : public QelTest::AudioFixture {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = QelTest::ManualSettings();
    settings.manualSteps = true;
    return settings;
  }

  // Init accepts the path without judging the text, so a script with mistakes also comes back from
  // here and fails later, in Load. The sound files lie in the script's own folder because the
  // scripts name them without a path.
  AudioScriptPtr MakeScript(const std::string& text) {
    WriteWav("intro.wav", QelTest::Tone(4410, 1, 22050, 441));
    WriteWav("theme.wav", QelTest::Tone(4410, 1, 22050, 882));
    AudioScriptPtr script;
    EXPECT_TRUE(Manager().CreateAudioScript(script));
    Audio::AudioScriptDesc desc;
    desc.path = folder_.Write("music.qas", text);
    EXPECT_TRUE(script->Init(desc));
    return script;
  }

  static Audio::ISegment* Current() {
    // Starting from null lets a test read "no music" as nullptr, since the call's own result is
    // ignored.
    Audio::ISegment* segment = nullptr;
    Manager().GetCurrentMusic(segment);
    return segment;
  }
  static Audio::ISegment* Queued() {
    Audio::ISegment* segment = nullptr;
    Manager().GetQueuedMusic(segment);
    return segment;
  }
};

// Covers both ways to write a file name, bare and quoted, and a variable with and without a start
// value; the latter starts at 0. The damage test below also cuts this text into words, so a change
// here changes its inputs too.
constexpr const char* kScript = R"(; the music of one room
segment intro intro.wav
segment theme "theme.wav" loop
var mood = 2
var plays

routine Start
  play intro
  queue theme
  add plays 1
end

routine Calm
  if mood >= 2 set mood 1
  if mood = 1 call Quiet
end

routine Quiet
  stopall
end
)";

TEST_F(AudioScriptTest, RoutinesPlayQueueAndStopItsSegments) {
  AudioScriptPtr script = MakeScript(kScript);
  int value = -1;
  EXPECT_FALSE(script->GetVariableNumber("mood", value));  // not loaded yet
  EXPECT_FALSE(script->CallRoutine("Start"));
  ASSERT_TRUE(script->Load());
  ASSERT_TRUE(script->IsLoaded());

  ASSERT_TRUE(script->CallRoutine("start"));  // names ignore case
  ASSERT_NE(Current(), nullptr);
  // "queue" puts the theme behind the playing intro without starting it; its looping comes from
  // the word "loop" in the segment line.
  ASSERT_NE(Queued(), nullptr);
  EXPECT_TRUE(Current()->IsPlaying());
  EXPECT_FALSE(Queued()->IsPlaying());
  EXPECT_TRUE(Queued()->IsLooping());
  ASSERT_TRUE(script->GetVariableNumber("PLAYS", value));
  EXPECT_EQ(value, 1);

  // Statements see the changes made before them: mood is 2, so the first "if" sets it to 1, which
  // makes the second one true. Quiet then runs "stopall", which clears the current and the queued
  // segment alike.
  ASSERT_TRUE(script->CallRoutine("Calm"));
  ASSERT_TRUE(script->GetVariableNumber("mood", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Queued(), nullptr);

  ASSERT_TRUE(script->SetVariableNumber("mood", 7));
  ASSERT_TRUE(script->GetVariableNumber("mood", value));
  EXPECT_EQ(value, 7);
  // Setting an unknown name is refused and does not create the variable, as the failing read after
  // it shows.
  EXPECT_FALSE(script->SetVariableNumber("tempo", 1));
  EXPECT_FALSE(script->GetVariableNumber("tempo", value));
  EXPECT_FALSE(script->CallRoutine("Missing"));

  // Unloaded, the script releases its segments and answers nothing.
  ASSERT_TRUE(script->Unload());
  EXPECT_FALSE(script->CallRoutine("Start"));
}

TEST_F(AudioScriptTest, MistakesAreReportedWithTheirLine) {
  // The detail is a part of the expected message, matched anywhere in the logged line.
  struct Case {
    std::string text;
    const char* detail;
  };
  // Mistakes seen while reading a line are matched with its number. A missing "end" and a call to
  // an unknown routine are matched by the routine's name in lower case, the form in which names
  // are compared. The last case has 4 + 1100 = 1104 characters, above the limit of 1023.
  const Case cases[] = {
      {"routine A\n  play nothing\nend\n", "line 2: no segment \"nothing\""},
      {"var x = 1\nroutine A\n  set x y\nend\n", "line 3: \"y\" is neither a number nor a variable"},
      {"routine A\n  play\n", "line 2: \"play\" takes 1 word(s)"},
      {"routine A\n", "routine \"a\" has no \"end\""},
      {"routine A\n  call B\nend\n", "routine \"a\" calls the unknown routine \"b\""},
      {"segment a \"intro.wav\n", "line 1: unclosed quotation"},
      {"var x = lots\n", "line 1: \"lots\" is not a number"},
      {"var x\nroutine A\n  if x ~ 1 stopall\nend\n", "line 3: unknown comparison \"~\""},
      {"routine A\nend\nroutine A\nend\n", "line 3: routine \"A\" defined twice"},
      {"dance\n", "line 1: expected"},
      {"var " + std::string(1100, 'x') + "\n", "line 1: line longer than 1023 characters"},
  };
  for (const auto& c : cases) {
    AudioScriptPtr script = MakeScript(c.text);
    EXPECT_FALSE(script->Load()) << c.text;
    const std::string path = folder_.Path().string() + "/music.qas";
    EXPECT_EQ(Audio::MessageLog::Instance().Last(),
              "Could not load audio script " + path + ". Error = DMUS_E_SCRIPT_ERROR_IN_SCRIPT.");
    auto lines = Audio::MessageLog::Instance().Lines();
    // A failed load ends the log with two lines, first the detail and then the summary checked
    // above. The detail is thus the last but one, and this check keeps the index from wrapping
    // below zero.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find(c.detail), std::string::npos) << lines[lines.size() - 2];
    EXPECT_FALSE(script->IsLoaded());
  }
}

TEST_F(AudioScriptTest, SegmentThatCannotLoadFailsTheScript) {
  AudioScriptPtr script = MakeScript("segment gone missing.wav\n");
  // The text itself is valid; the load fails on the segment's missing file, with a different
  // message from the one for script mistakes.
  EXPECT_FALSE(script->Load());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(),
            "Could not initialize audio script " + folder_.Path().string() + "/music.qas.  Error = DMUS_E_NOT_FOUND");
  AudioScriptPtr missing;
  ASSERT_TRUE(Manager().CreateAudioScript(missing));
  Audio::AudioScriptDesc desc;
  desc.path = folder_.Path().string() + "/none.qas";
  // Init does not look for the file, so a missing script shows up only in Load.
  ASSERT_TRUE(missing->Init(desc));
  EXPECT_FALSE(missing->Load());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Failed to open segment file " + desc.path + ".");
}

TEST_F(AudioScriptTest, RecursiveCallsStopAtTheirDepthLimit) {
  AudioScriptPtr script = MakeScript("var n\nroutine Again\n  add n 1\n  call Again\nend\n");
  ASSERT_TRUE(script->Load());
  EXPECT_FALSE(script->CallRoutine("Again"));
  int n = 0;
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  // Each level adds 1 before it calls the next, so n counts the levels entered. The call beyond
  // the limit is refused before its own "add", and what the earlier levels wrote stays although
  // the whole call failed.
  EXPECT_EQ(n, Audio::AudioScript::kMaxCallDepth);
}

// A routine that calls itself several times over stops the whole call at the
// depth limit instead of retrying it at every level (3^16 calls).
TEST_F(AudioScriptTest, RecursionThatBranchesEndsTheWholeCallAtTheDepthLimit) {
  AudioScriptPtr script =
      MakeScript("var n\nroutine Again\n  add n 1\n  call Again\n  call Again\n  call Again\nend\n");
  ASSERT_TRUE(script->Load());
  EXPECT_FALSE(script->CallRoutine("Again"));
  int n = 0;
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  // The first refusal has to end all levels at once. If a level went on to its second "call Again"
  // after the first had failed, n would rise above the depth limit.
  EXPECT_EQ(n, Audio::AudioScript::kMaxCallDepth);
  // The next call starts afresh.
  ASSERT_TRUE(script->SetVariableNumber("n", 0));
  EXPECT_FALSE(script->CallRoutine("Again"));
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  EXPECT_EQ(n, Audio::AudioScript::kMaxCallDepth);
}

// Routines that call each other many times over without any recursion end
// after a bounded number of statements.
TEST_F(AudioScriptTest, CallsThatMultiplyEndAfterTheStatementLimit) {
  // R0 adds 1 and each higher routine calls the one below ten times, so R8 would make 10^8
  // additions. The calls nest just nine deep, so it takes the limit on statements, not the one on
  // depth, to stop them.
  std::string text = "var n\nroutine R0\n  add n 1\nend\n";
  for (int level = 1; level <= 8; ++level) {
    text += "routine R" + std::to_string(level) + "\n";
    for (int i = 0; i < 10; ++i) text += "  call R" + std::to_string(level - 1) + "\n";
    text += "end\n";
  }
  AudioScriptPtr script = MakeScript(text);
  ASSERT_TRUE(script->Load());
  EXPECT_FALSE(script->CallRoutine("R8"));
  int n = 0;
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  EXPECT_GT(n, 0);
  // n counts the additions alone, a part of the statements run, so it stays below the limit.
  EXPECT_LT(n, Audio::AudioScript::kMaxStatementsPerCall);
  // A small call below the limit runs whole.
  ASSERT_TRUE(script->SetVariableNumber("n", 0));
  EXPECT_TRUE(script->CallRoutine("R2"));
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  // R2 calls R1 ten times and R1 calls R0 ten times: 100 additions. The stopped call before it
  // must not have used up this call's allowance.
  EXPECT_EQ(n, 100);
}

TEST_F(AudioScriptTest, SumsWrapAroundInsteadOfOverflowing) {
  // Signed overflow is undefined in C++, so the script's sum has to wrap by other means than a
  // plain int addition. Up takes 2147483647 to -2147483648, and Down takes it back.
  AudioScriptPtr script = MakeScript("var n = 2147483647\nroutine Up\n  add n 1\nend\nroutine Down\n  add n -1\nend\n");
  ASSERT_TRUE(script->Load());
  ASSERT_TRUE(script->CallRoutine("Up"));
  int n = 0;
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  EXPECT_EQ(n, INT32_MIN);
  ASSERT_TRUE(script->CallRoutine("Down"));
  ASSERT_TRUE(script->GetVariableNumber("n", n));
  EXPECT_EQ(n, INT32_MAX);
}

// Scripts damaged at random (words dropped, doubled, swapped, cut, quotes and
// comparisons thrown in) load or fail with a message, and every routine of
// those that load runs to an end.
TEST_F(AudioScriptTest, DamagedScriptsLoadOrFailCleanly) {
  // Line breaks are kept as words of their own, so that dropping or moving one joins or splits
  // script lines. The text ends with a line break, so no last word is left behind after the loop.
  std::vector<std::string> words;
  {
    std::string word;
    for (char c : std::string(kScript)) {
      if (c == ' ' || c == '\n') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (c == '\n') words.push_back("\n");
      } else {
        word += c;
      }
    }
  }
  // Holds words likely to upset the reader: a lone quotation mark, the smallest 32-bit number, one
  // far too large for 32 bits, and keywords or routine names out of place.
  const std::vector<std::string> extras = {"\"",   "if",   "call",        "end",         "routine", ";",
                                           "=",    "<=",   "-2147483648", "99999999999", "+",       "Start",
                                           "Calm", "loop", "\r",          "\t"};
  // The seed is fixed and the generator's output is set by the standard, so each run damages the
  // scripts in the same way. A standard distribution in place of the remainders could differ
  // between libraries.
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> damaged = words;
    const int changes = 1 + static_cast<int>(random() % 4);
    // Dropping words could empty the list, and the remainder by its size would then divide by
    // zero.
    for (int c = 0; c < changes && !damaged.empty(); ++c) {
      const size_t at = random() % damaged.size();
      switch (random() % 4) {
        case 0:
          damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        case 1:
          damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), damaged[at]);
          break;
        case 2:
          std::swap(damaged[at], damaged[random() % damaged.size()]);
          break;
        default:
          damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), extras[random() % extras.size()]);
          break;
      }
    }
    std::string text;
    for (const std::string& word : damaged) text += word == "\n" ? word : word + " ";
    AudioScriptPtr script = MakeScript(text);
    if (!script->Load()) {
      // Both kinds of failed load, a script mistake and a segment that cannot load, end with a
      // message holding these words.
      EXPECT_NE(Audio::MessageLog::Instance().Last().find("Could not"), std::string::npos) << text;
      continue;
    }
    // The results are ignored, because damage may have removed a routine or made it fail. What
    // counts is that each call returns.
    for (const char* routine : {"Start", "Calm", "Quiet"}) script->CallRoutine(routine);
    script->Unload();
  }
}

class CollectionTest : public AudioScriptTest {};

TEST_F(CollectionTest, CollectionStaysWhileASegmentStillUsesIt) {
  const std::string soundFont = Platform::MidiSynth::FindSoundFont();
  if (soundFont.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  // Declared before the segments, so it is destroyed after them: they are given a plain pointer to
  // it.
  Audio::DLSPtr collection;
  ASSERT_TRUE(Manager().CreateDLS(collection));
  ASSERT_TRUE(collection->Init(soundFont));
  auto segment = [&](const char* name) {
    Audio::SegmentPtr made;
    EXPECT_TRUE(Manager().CreateSegment(made));
    Audio::SegmentDesc desc;
    desc.path = folder_.Write(name, QelTest::MakeMidiFile({60}));
    desc.dls = collection.get();
    EXPECT_TRUE(made->Init(desc));
    return made;
  };
  Audio::SegmentPtr first = segment("a.mid");
  Audio::SegmentPtr second = segment("b.mid");
  ASSERT_TRUE(first->Load());
  ASSERT_TRUE(second->Load());
  EXPECT_TRUE(collection->IsLoaded());
  // The test does not load the collection itself: each segment's Load takes a use of it, and the
  // first one loads it. The last Unload to give its use back unloads it.
  EXPECT_EQ(static_cast<Audio::DLS&>(*collection).UseCount(), 2);
  ASSERT_TRUE(first->Unload());
  EXPECT_TRUE(collection->IsLoaded());
  ASSERT_TRUE(second->Unload());
  EXPECT_FALSE(collection->IsLoaded());
}

TEST_F(CollectionTest, FileThatIsNoCollectionIsRefused) {
  Audio::DLSPtr collection;
  ASSERT_TRUE(Manager().CreateDLS(collection));
  // The length is given because the text holds zero bytes, at which a string made from the bare
  // literal would end.
  const std::string path = folder_.Write("fake.dls", std::string("RIFF\x04\0\0\0DLS ", 12));
  ASSERT_TRUE(collection->Init(path));
  if (Platform::MidiSynth::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  EXPECT_FALSE(collection->Load());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Could not load DLS file " + path);
  EXPECT_FALSE(collection->IsLoaded());
  // After a failed load, asking again must fail as well rather than report the collection as
  // ready.
  EXPECT_FALSE(collection->EnsureLoaded());
}

}  // namespace
