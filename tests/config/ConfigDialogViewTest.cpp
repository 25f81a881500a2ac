// The real dialog window, driven through the keyboard. Needs a display (the test
// command provides a virtual one); skipped without.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/CConfigApp.h"
#include "platform/dialog/DialogKeyFeed.h"
#include "tests/config/ConfigTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The toolkit keeps caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libfontconfig.so\n"
         "leak:libpango\nleak:libcairo.so\nleak:libgio-2.0.so\nleak:libharfbuzz.so\nleak:libX11.so\n";
}
#endif

namespace {

class ConfigDialogViewTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Platform::DialogKeyFeed::Clear();
  }
  void TearDown() override { Platform::DialogKeyFeed::Clear(); }

  // Runs the program with the real dialog (and error box) on the keys fed.
  int Run(const std::vector<std::string>& keysPerWindow) {
    for (const std::string& keys : keysPerWindow) Platform::DialogKeyFeed::Queue(keys);
    CConfigApp::Services services = CConfigApp::HostServices();
    services.probe = &machine;
    services.folder = folder.Path().string();
    return CConfigApp(services).InitInstance({});
  }

  std::string Written() { return QelTest::ReadFileText(folder / "Tuli.ini"); }

  QelTest::TempFolder folder;
  ConfigTest::FixedMachine machine{1000, 512};
};

TEST_F(ConfigDialogViewTest, EnterPressesOk) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  folder.Write("Tuli.ini", "[Config]\r\ngraphics= 1\r\nstreammusic= false\r\n");
  ASSERT_EQ(0, Run({"Return"}));
  EXPECT_EQ("[Config]\r\ngraphics= 1\r\nstreammusic= false\r\ncpu= 1000\r\nmem= 512\r\n", Written());
}

TEST_F(ConfigDialogViewTest, ArrowKeyChoosesTheNextDetail) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  folder.Write("Tuli.ini", "[Config]\r\ngraphics= 2\r\n");
  ASSERT_EQ(0, Run({"Down Return"}));  // from High to Medium
  EXPECT_EQ("[Config]\r\ngraphics= 1\r\nstreammusic= true\r\ncpu= 1000\r\nmem= 512\r\n", Written());
}

TEST_F(ConfigDialogViewTest, SpaceTogglesTheCheckBox) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  ASSERT_EQ(0, Run({"Tab space Return"}));  // from the radio group to the check box, which is on
  EXPECT_EQ("[Config]\r\ngraphics= 2\r\nstreammusic= false\r\ncpu= 1000\r\nmem= 512\r\n", Written());
}

TEST_F(ConfigDialogViewTest, EscapeCancelsAndStillWrites) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  folder.Write("Tuli.ini", "[Config]\r\ngraphics= 0\r\nstreammusic= false\r\n");
  ASSERT_EQ(0, Run({"Down Down Escape"}));
  EXPECT_EQ("[Config]\r\ngraphics= 0\r\nstreammusic= false\r\ncpu= 1000\r\nmem= 512\r\n", Written());
}

TEST_F(ConfigDialogViewTest, MissingTextFileShowsTheErrorBoxFirst) {
  ASSERT_EQ(0, Run({"Return", "Return"}));  // the error box, then the dialog
  EXPECT_EQ("[Config]\r\ngraphics= 2\r\nstreammusic= true\r\ncpu= 1000\r\nmem= 512\r\n", Written());
}

}  // namespace
