/*
 * Feeds the text file made by the data generator to the real dialog and text table. One test
 * proves that each control ends up with a text, the other that the bytes have the expected
 * encoding and number of entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/CConfigDlg.h"
#include "tools/datagen/ConfigDialogTexts.h"

namespace {

// The generated game folder's "TuliConfig.ini" labels every control of the
// dialog: a new user running TuliConfig there meets a complete window.
TEST(GeneratedDialogTexts, LabelEveryControlOfTheDialog) {
  QelTest::TempFolder folder;
  folder.Write(CTextTable::kFileName, ConfigDialogTextFile());
  CConfigSettings settings;
  CConfigDlg dialog(settings);
  std::vector<std::string> errors;
  dialog.OnInitDialog([&](const std::string& text, const std::string&) { errors.push_back(text); },
                      folder.Path().string());
  EXPECT_TRUE(errors.empty());
  for (const CConfigDlg::TextBinding& binding : CConfigDlg::kTexts) {
    EXPECT_FALSE(dialog.ControlText(binding.control).empty()) << binding.text.key;
  }
  EXPECT_EQ("Tuli Quest Configuration", dialog.ControlText(CConfigDlg::kCaption));
  EXPECT_EQ("OK", dialog.ControlText(CConfigDlg::kOk));
  EXPECT_EQ("Cancel", dialog.ControlText(CConfigDlg::kCancel));
}

TEST(GeneratedDialogTexts, AreUtf16WithItsByteOrderMark) {
  const std::vector<uint8_t> bytes = ConfigDialogTextFile();
  // Room for the mark and one more code unit; the assert also guards the indexing below.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(0xFF, bytes[0]);
  EXPECT_EQ(0xFE, bytes[1]);
  // A UTF-16 code unit takes two bytes, so an odd size would mean a cut character.
  EXPECT_EQ(0u, bytes.size() % 2);
  CTextTable table;
  table.Parse(bytes);
  // The table counts repeated keys too, so an equal count leaves no room for doubled or surplus
  // entries.
  EXPECT_EQ(CConfigDlg::kTexts.size(), table.Size());
}

}  // namespace
