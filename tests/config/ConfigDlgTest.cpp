/*
 * Drives CConfigDlg without a window, either by calling OnInitDialog, Content and OnOK directly or
 * by passing DoModal a scripted view. The dialog works on the fixture's own settings object: its
 * values decide what is shown, and an OK writes the choices back into it, which is where the tests
 * look. Control texts come from the text table in a temporary folder, and load errors collect in
 * the fixture's list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/CConfigDlg.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using ConfigTest::ScriptedDialog;

class ConfigDlgTest : public testing::Test {
 protected:
  // Gives each test a complete text table. A test that needs another one writes over this file or
  // passes a different folder.
  void SetUp() override { folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable())); }

  // The lambda captures the fixture, so it must not outlive the test. It keeps the message and
  // drops the caption.
  ErrorReporter Reporter() {
    return [this](const std::string& text, const std::string&) { errors.push_back(text); };
  }

  QelTest::TempFolder folder;
  std::vector<std::string> errors;
  CConfigSettings settings;
};

TEST_F(ConfigDlgTest, OpensWithTheSettingsChoices) {
  for (int graphics : {0, 1, 2}) {
    for (bool music : {false, true}) {
      settings.graphics = graphics;
      settings.streammusic = music;
      CConfigDlg dialog(settings);
      dialog.OnInitDialog(Reporter(), folder.Path().string());
      EXPECT_EQ(2 - graphics, dialog.Content().graphicsChoice);  // graphics 2, 1, 0: High, Medium, Low
      EXPECT_EQ(music, dialog.Content().musicChecked);
      // The control state is a number, 1 or 0, while Content gives the same state as a bool.
      EXPECT_EQ(music ? 1 : 0, dialog.musicCheck);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigDlgTest, EachControlShowsItsText) {
  CConfigDlg dialog(settings);
  dialog.OnInitDialog(Reporter(), folder.Path().string());
  const Platform::ConfigDialogContent content = dialog.Content();
  EXPECT_EQ("Tuli Quest Configuration", content.title);
  EXPECT_EQ("Graphics Detail", content.graphicsBox);
  EXPECT_EQ("&High", content.high);
  EXPECT_EQ("Hardware alpha blending.", content.highDescription);
  EXPECT_EQ("&Medium", content.medium);
  EXPECT_EQ("Software alpha blending.", content.mediumDescription);
  EXPECT_EQ("&Low", content.low);
  EXPECT_EQ("No alpha blending.", content.lowDescription);
  EXPECT_EQ("Music Playback", content.musicBox);
  EXPECT_EQ("Stream off disk", content.musicStream);
  EXPECT_EQ("Streaming off disk is faster.", content.musicDescription);
  EXPECT_EQ("OK", content.ok);
  EXPECT_EQ("Cancel", content.cancel);
  // The ampersand stays in the text on both paths, in Content and in ControlText.
  EXPECT_EQ("&High", dialog.ControlText(CConfigDlg::kGfxHigh));
  EXPECT_EQ("Music Playback", dialog.ControlText(CConfigDlg::kMusicBox));
}

TEST_F(ConfigDlgTest, TextsReachTheViewAsUtf8) {
  // Replaces the full table from SetUp with one that has a single key.
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(u"WindowTitle = Configuraci\u00f3n \u20ac\r\n"));
  CConfigDlg dialog(settings);
  dialog.OnInitDialog(Reporter(), folder.Path().string());
  // ControlText holds one byte per character, F3 for the accented o and 80 for the euro sign.
  // Content turns them into the UTF-8 sequences C3 B3 and E2 82 AC.
  EXPECT_EQ("Configuraci\xF3n \x80", dialog.ControlText(CConfigDlg::kCaption));
  EXPECT_EQ("Configuraci\xC3\xB3n \xE2\x82\xAC", dialog.Content().title);
  EXPECT_EQ("", dialog.Content().ok);  // a missing key blanks its control
}

// Without its text file, after the error box, the dialog still has a title,
// labels and buttons a player can tell apart: its English texts.
TEST_F(ConfigDlgTest, MissingTextFileIsReportedAndTheDialogSpeaksEnglish) {
  QelTest::TempFolder empty;
  CConfigDlg dialog(settings);
  dialog.OnInitDialog(Reporter(), empty.Path().string());
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // template and brace syntax.
  EXPECT_EQ((std::vector<std::string>{"Error: Can't open config file TuliConfig.ini"}), errors);
  for (const CConfigDlg::TextBinding& binding : CConfigDlg::kTexts) {
    EXPECT_FALSE(binding.text.english.empty()) << binding.text.key;
    EXPECT_EQ(binding.text.english, dialog.ControlText(binding.control)) << binding.text.key;
  }
  const Platform::ConfigDialogContent content = dialog.Content();
  EXPECT_EQ("Tuli Quest Configuration", content.title);
  EXPECT_EQ("OK", content.ok);
  EXPECT_EQ("Cancel", content.cancel);
  EXPECT_EQ(2 - settings.graphics, content.graphicsChoice);  // the dialog still works
}

TEST_F(ConfigDlgTest, OkStoresTheChoices) {
  settings.graphics = 0;
  settings.streammusic = true;
  ScriptedDialog view;
  view.result = Platform::DialogResult::kOk;
  view.graphicsChoice = 0;  // High
  view.musicChecked = 0;    // check box cleared
  CConfigDlg dialog(settings);
  EXPECT_EQ(Platform::DialogResult::kOk, dialog.DoModal(view.View(), Reporter(), folder.Path().string()));
  // Graphics 0 opens on choice 2 - 0 = 2. The scripted answer 0 then comes back as graphics 2 - 0
  // = 2.
  EXPECT_EQ(2, view.shown.graphicsChoice);  // opened on Low
  EXPECT_EQ(2, settings.graphics);
  EXPECT_FALSE(settings.streammusic);
}

TEST_F(ConfigDlgTest, OkMapsEachRadioButton) {
  for (int radio : {0, 1, 2}) {
    ScriptedDialog view;
    view.result = Platform::DialogResult::kOk;
    view.graphicsChoice = radio;
    view.musicChecked = 1;
    // Cleared in each round, so that a true afterwards can only come from this round's OK.
    settings.streammusic = false;
    CConfigDlg dialog(settings);
    dialog.DoModal(view.View(), Reporter(), folder.Path().string());
    EXPECT_EQ(2 - radio, settings.graphics);
    EXPECT_TRUE(settings.streammusic);
  }
}

TEST_F(ConfigDlgTest, CancelKeepsTheValuesRead) {
  settings.graphics = 1;
  settings.streammusic = false;
  ScriptedDialog view;
  view.result = Platform::DialogResult::kCancel;
  // Both answers differ from the settings, so a cancel that stored them would show up as graphics
  // 2 and music on.
  view.graphicsChoice = 0;
  view.musicChecked = 1;
  CConfigDlg dialog(settings);
  EXPECT_EQ(Platform::DialogResult::kCancel, dialog.DoModal(view.View(), Reporter(), folder.Path().string()));
  EXPECT_EQ(1, settings.graphics);
  EXPECT_FALSE(settings.streammusic);
}

TEST_F(ConfigDlgTest, OkWithNoRadioButtonOnStoresTheDetailOfNoButton) {
  settings.graphics = 3;  // the game's renderer of its own: none of the three
  CConfigDlg dialog(settings);
  dialog.OnInitDialog(Reporter(), folder.Path().string());
  EXPECT_EQ(-1, dialog.Content().graphicsChoice);
  // The mapping 2 - choice also holds here: 3 was shown as -1, and -1 is stored as 2 + 1 = 3, so a
  // value without a button survives an OK.
  dialog.OnOK(-1, true);
  EXPECT_EQ(3, settings.graphics);
  EXPECT_TRUE(settings.streammusic);
}

// Without a view DoModal returns a result of its own, which a caller can tell apart from a
// player's OK or Cancel.
TEST_F(ConfigDlgTest, NoViewMeansUnavailable) {
  CConfigDlg dialog(settings);
  EXPECT_EQ(Platform::DialogResult::kUnavailable, dialog.DoModal(nullptr, Reporter(), folder.Path().string()));
}

}  // namespace
