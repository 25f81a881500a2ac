/*
 * Checks how host key presses become the key codes the game understands, first through tables and
 * then in a running game. Three parameterised suites call WinApp's translators directly, the last
 * of them with a whole shell event under both renderers. The final two tests push the same three
 * events into the shell queue, run a frame and compare what a listener received. That listener
 * must be registered before the frame and live through it, which KeysTypedOn takes care of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "game/app/WinApp.h"
#include "game/framework/shell/KeyInputRecord.h"
#include "platform/shell/ShellEvents.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct KeyCase {
  int character;
  int virtualKey;
  int expected;
};

class TranslateKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyTest, MapsCharactersAndVirtualKeys) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(WinApp::TranslateKey(c.character, c.virtualKey), c.expected)
      << "character " << c.character << " virtual key " << c.virtualKey;
}

// Many rows sit on either side of a limit: characters 32 to 126 pass, so 31 and 127 give 0.
// Lower-case letters lose 32, which turns 97 into 65, while the neighbours 96 and 123 stay as they
// are. With character 0 the virtual key decides, and 13 is refused there although character 13 is
// accepted.
INSTANTIATE_TEST_SUITE_P(Table, TranslateKeyTest,
                         testing::Values(KeyCase{8, 0, 8}, KeyCase{9, 0, 9}, KeyCase{13, 0, 13}, KeyCase{27, 0, 27},
                                         KeyCase{10, 0, 0}, KeyCase{31, 0, 0}, KeyCase{32, 0, 32}, KeyCase{33, 0, 33},
                                         KeyCase{96, 0, 96}, KeyCase{97, 0, 65}, KeyCase{'z', 0, 'Z'},
                                         KeyCase{123, 0, 123}, KeyCase{126, 0, 126}, KeyCase{127, 0, 0},
                                         KeyCase{200, 0, 0}, KeyCase{-5, 0, 0},
                                         // A character wins over the virtual key given with it.
                                         KeyCase{'a', 37, 65},
                                         // Virtual keys: End to Down, Insert, Delete, F1 to F8.
                                         KeyCase{0, 35, 35}, KeyCase{0, 40, 40}, KeyCase{0, 34, 0}, KeyCase{0, 41, 0},
                                         KeyCase{0, 45, 45}, KeyCase{0, 46, 46}, KeyCase{0, 112, 112},
                                         KeyCase{0, 119, 119}, KeyCase{0, 120, 0}, KeyCase{0, 13, 0}));

struct SdlCase {
  int symbol;
  int expected;
  // True where the key is sent as a key-down or key-up event instead of a character. Rows
  // expecting 0 leave it false, but it isn't checked there.
  bool special;
};

class TranslateSdlKeyTest : public testing::TestWithParam<SdlCase> {};

TEST_P(TranslateSdlKeyTest, CharacterRuleFirstThenSpecialKeys) {
  const SdlCase& c = GetParam();
  // Starting from the opposite of the expected flag means that TranslateSDLKey has to write its
  // output argument; a flag left untouched would fail the row.
  bool special = !c.special;
  EXPECT_EQ(WinApp::TranslateSDLKey(c.symbol, special), c.expected) << "symbol " << c.symbol;
  // The flag has meaning only together with a key, so rows expecting 0, such as 290, place no
  // demand on it.
  if (c.expected != 0) {
    EXPECT_EQ(special, c.special) << "symbol " << c.symbol;
  }
}

// The function keys keep a fixed distance of 170: 282 gives 112 and 289 gives 119. Symbol 127 is
// below the other special symbols here, yet it comes back as the special key 46 and not as a
// character.
INSTANTIATE_TEST_SUITE_P(Table, TranslateSdlKeyTest,
                         testing::Values(SdlCase{'a', 65, false}, SdlCase{'1', '1', false}, SdlCase{32, 32, false},
                                         SdlCase{27, 27, false}, SdlCase{127, 46, true}, SdlCase{273, 38, true},
                                         SdlCase{274, 40, true}, SdlCase{275, 39, true}, SdlCase{276, 37, true},
                                         SdlCase{277, 45, true}, SdlCase{278, 36, true}, SdlCase{279, 35, true},
                                         SdlCase{282, 112, true}, SdlCase{285, 115, true}, SdlCase{289, 119, true},
                                         SdlCase{290, 0, false}, SdlCase{281, 0, false}, SdlCase{304, 0, false},
                                         SdlCase{271, 0, false},
                                         // The keypad's digits and point give nothing.
                                         SdlCase{256, 0, false}, SdlCase{257, 0, false}, SdlCase{266, 0, false}));

using Type = Platform::ShellEvent::Type;
using Qel::InputEvent::kChar;
using Qel::InputEvent::kKeyDown;
using Qel::InputEvent::kKeyUp;
using Inputs = std::vector<WinApp::KeyInput>;

// A key of the host as the renderers' windows give it to the game.
struct KeyEventCase {
  const char* what;
  Type type;
  int symbol;
  int character;  // typed, with the layout and the modifiers held
  bool numLock;
  bool alt;
  Inputs hardware;
  Inputs sdl;
};

class KeyEventTest : public testing::TestWithParam<KeyEventCase> {};

// Lists are compared as text so that a mismatch prints readable events. Char 33 followed by down
// 38 becomes " char 33 down 38", and an empty list becomes " nothing", which keeps silence visible
// in a failure message.
std::string Describe(const Inputs& inputs) {
  std::string text;
  for (const WinApp::KeyInput& input : inputs) {
    text += (input.event == kChar ? " char " : input.event == kKeyDown ? " down " : " up ") + std::to_string(input.key);
  }
  return text.empty() ? " nothing" : text;
}

TEST_P(KeyEventTest, EachRendererGivesItsWindowsCodes) {
  const KeyEventCase& c = GetParam();
  Platform::ShellEvent event;
  event.type = c.type;
  event.key = c.symbol;
  event.character = c.character;
  event.numLock = c.numLock;
  event.alt = c.alt;
  // The same event goes through both translations, told apart by this flag alone. Separate
  // messages show which side failed.
  EXPECT_EQ(Describe(WinApp::TranslateKeyEvent(event, true)), Describe(c.hardware)) << c.what << ", hardware";
  EXPECT_EQ(Describe(WinApp::TranslateKeyEvent(event, false)), Describe(c.sdl)) << c.what << ", SDL";
}

// The hardware side follows the typed character, so Shift+1 gives 33 where SDL gives 49, and
// Ctrl+A, which types 1, gives nothing where SDL gives 65. A release gives an input only for keys
// sent as virtual keys: Up released gives up 38, while a released 'a' gives nothing on either
// side.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyEventTest,
    testing::Values(
        KeyEventCase{"a", Type::kKeyDown, 'a', 'a', false, false, {{kChar, 65}}, {{kChar, 65}}},
        KeyEventCase{"Shift+a", Type::kKeyDown, 'a', 'A', false, false, {{kChar, 65}}, {{kChar, 65}}},
        KeyEventCase{"a released", Type::kKeyUp, 'a', 0, false, false, {}, {}},
        // The hardware window types the shifted character; SDL gives the key's own.
        KeyEventCase{"Shift+1", Type::kKeyDown, '1', '!', false, false, {{kChar, 33}}, {{kChar, 49}}},
        KeyEventCase{"Shift+[", Type::kKeyDown, '[', '{', false, false, {{kChar, 123}}, {{kChar, 91}}},
        KeyEventCase{"Shift+2 on a layout where it types a quote",
                     Type::kKeyDown,
                     '2',
                     '"',
                     false,
                     false,
                     {{kChar, 34}},
                     {{kChar, 50}}},
        KeyEventCase{"Space", Type::kKeyDown, ' ', ' ', false, false, {{kChar, 32}}, {{kChar, 32}}},
        KeyEventCase{"Escape", Type::kKeyDown, 27, 27, false, false, {{kChar, 27}}, {{kChar, 27}}},
        KeyEventCase{"Return", Type::kKeyDown, 13, 13, false, false, {{kChar, 13}}, {{kChar, 13}}},
        KeyEventCase{"Backspace", Type::kKeyDown, 8, 8, false, false, {{kChar, 8}}, {{kChar, 8}}},
        KeyEventCase{"Ctrl+H types a backspace", Type::kKeyDown, 'h', 8, false, false, {{kChar, 8}}, {{kChar, 72}}},
        KeyEventCase{"Ctrl+A types nothing the game takes", Type::kKeyDown, 'a', 1, false, false, {}, {{kChar, 65}}},
        KeyEventCase{"a letter beyond ASCII", Type::kKeyDown, 'e', 0x20AC, false, false, {}, {{kChar, 69}}},
        // The keypad: characters with Num Lock, navigation keys without; nothing under SDL.
        KeyEventCase{"keypad 1, Num Lock on", Type::kKeyDown, 257, '1', true, false, {{kChar, 49}}, {}},
        KeyEventCase{"keypad 1, Num Lock on, released", Type::kKeyUp, 257, 0, true, false, {}, {}},
        KeyEventCase{"keypad 1, Num Lock off", Type::kKeyDown, 257, 0, false, false, {{kKeyDown, 35}}, {}},
        KeyEventCase{"keypad 1, Num Lock off, released", Type::kKeyUp, 257, 0, false, false, {{kKeyUp, 35}}, {}},
        KeyEventCase{"keypad 8, Num Lock off", Type::kKeyDown, 264, 0, false, false, {{kKeyDown, 38}}, {}},
        KeyEventCase{"keypad 5, Num Lock off", Type::kKeyDown, 261, 0, false, false, {}, {}},
        KeyEventCase{"keypad 9, Num Lock off", Type::kKeyDown, 265, 0, false, false, {}, {}},
        KeyEventCase{"keypad point, Num Lock on", Type::kKeyDown, 266, '.', true, false, {{kChar, 46}}, {}},
        KeyEventCase{"keypad point, Num Lock off", Type::kKeyDown, 266, 0, false, false, {{kKeyDown, 46}}, {}},
        KeyEventCase{"keypad plus", Type::kKeyDown, 270, '+', true, false, {{kChar, 43}}, {}},
        KeyEventCase{"keypad Enter", Type::kKeyDown, 271, 13, true, false, {{kChar, 13}}, {}},
        // Special keys: their virtual keys down and up on both.
        KeyEventCase{"Up", Type::kKeyDown, 273, 0, false, false, {{kKeyDown, 38}}, {{kKeyDown, 38}}},
        KeyEventCase{"Up released", Type::kKeyUp, 273, 0, false, false, {{kKeyUp, 38}}, {{kKeyUp, 38}}},
        KeyEventCase{"Delete, which types the delete character",
                     Type::kKeyDown,
                     127,
                     127,
                     false,
                     false,
                     {{kKeyDown, 46}},
                     {{kKeyDown, 46}}},
        KeyEventCase{"F1", Type::kKeyDown, 282, 0, false, false, {{kKeyDown, 112}}, {{kKeyDown, 112}}},
        KeyEventCase{"F8 released", Type::kKeyUp, 289, 0, false, false, {{kKeyUp, 119}}, {{kKeyUp, 119}}},
        KeyEventCase{"F9", Type::kKeyDown, 290, 0, false, false, {}, {}},
        KeyEventCase{"Page Down", Type::kKeyDown, 281, 0, false, false, {}, {}},
        // With Alt held the hardware window sees system keys only.
        KeyEventCase{"Alt+1", Type::kKeyDown, '1', '1', false, true, {}, {{kChar, 49}}},
        KeyEventCase{"Alt+Up", Type::kKeyDown, 273, 0, false, true, {}, {{kKeyDown, 38}}},
        KeyEventCase{"a mouse button", Type::kMouseDown, 0, 0, false, false, {}, {}}));

// What reaches the game's input listeners.
class KeyRecorder : public Qel::IEventListener {
 public:
  // The event manager is handed a plain pointer to this object, so the destructor has to take it
  // out again; otherwise later input events would go to a recorder that no longer exists.
  KeyRecorder() { Qel::GetEventManager()->AddListener(Qel::EventCategory::kInput, this); }
  ~KeyRecorder() override { Qel::GetEventManager()->RemoveListener(this); }
  void OnEvent(int, int code, std::intptr_t data) override {
    // The filter comes before the cast: data is read as a KeyInputRecord only for these three
    // codes, and other codes in the category are dropped unread.
    if (code != kChar && code != kKeyDown && code != kKeyUp) return;
    const auto* record = reinterpret_cast<const KeyInputRecord*>(data);
    inputs.push_back({code, record->keyCode});
  }
  Inputs inputs;
};

// The running game on a renderer, fed Shift+1, keypad 1 with Num Lock and
// keypad 8 without: what reaches its input listeners.
Inputs KeysTypedOn(QelTest::GameDriver& game) {
  // This frame runs before the recorder exists, so input delivered during it can't reach the
  // result.
  game.RunFrames(1);
  KeyRecorder recorder;
  Platform::ShellEvent key;
  // One event object serves all three pushes, so whatever differs has to be set again. Num Lock
  // must go back to false for keypad 8, or the last press would no longer be a navigation key.
  key.type = Type::kKeyDown;
  key.key = '1';
  key.character = '!';
  EXPECT_TRUE(Platform::ShellEvents::Push(key));
  key.key = 257;
  key.character = '1';
  key.numLock = true;
  EXPECT_TRUE(Platform::ShellEvents::Push(key));
  key.key = 264;
  key.character = 0;
  key.numLock = false;
  EXPECT_TRUE(Platform::ShellEvents::Push(key));
  game.RunFrames(1);
  return recorder.inputs;
}

// The display is chosen before Start, but the kind of renderer can be asked only once the game is
// up, hence two separate skips.
TEST(KeyEventGameTest, TheHardwareRendererTypesShiftedAndKeypadCharacters) {
  QelTest::GameDriver game;
  if (!game.UseXDisplay()) GTEST_SKIP() << "no X display";
  game.SetOption("graphics", "3");
  ASSERT_TRUE(game.Start("test")) << game.GetFailure();
  if (!game.UsesHardwareRenderer()) GTEST_SKIP() << "no OpenGL context on this display";
  EXPECT_EQ(Describe(KeysTypedOn(game)), Describe({{kChar, 33}, {kChar, 49}, {kKeyDown, 38}}));
}

// The shifted '1' arrives as its own code 49 and both keypad presses leave no trace, so one input
// remains out of three events.
TEST(KeyEventGameTest, TheSdlRendererGivesTheKeysOwnCharactersAndNoKeypad) {
  QelTest::GameDriver game;
  game.SetOption("graphics", "1");
  ASSERT_TRUE(game.Start("test")) << game.GetFailure();
  EXPECT_EQ(Describe(KeysTypedOn(game)), Describe({{kChar, 49}}));
}

}  // namespace
