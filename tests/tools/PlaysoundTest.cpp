// The playsound tool, run as a program: it plays a sound of a folder database
// through SDL's disk driver and reports its duration.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "tests/support/SoundFixtures.h"

namespace {

int RunPlaysound(const std::string& arguments, const std::string& output) {
  const std::string program = std::string(QEL_BIN_DIR) + "/playsound";
  return std::system((program + " " + arguments + " > '" + output + "' 2>/dev/null").c_str());
}

TEST(PlaysoundTest, PlaysASoundOfADatabaseAndReportsItsDuration) {
  QelTest::TempFolder folder;
  auto tone = QelTest::Tone(22050 * 3 / 10, 1, 22050, 440, 9000);  // 300 ms
  QelTest::WavSpec spec;
  spec.data = QelTest::Pcm16Bytes(tone);
  folder.Write("res/universal/Effects/Chime.wav", QelTest::MakeWav(spec));
  const std::string raw = folder / "out.raw";
  const std::string report = folder / "report.txt";
  ASSERT_EQ(RunPlaysound("--root '" + (folder / "res") + "' --database Effects --disk '" + raw + "' chime", report), 0);
  EXPECT_EQ(QelTest::ReadFileText(report), "chime: 300 ms\n");
  // The disk driver received the tone (22050 Hz 16-bit stereo).
  auto samples = QelTest::Samples16(QelTest::ReadFileBytes(raw));
  ASSERT_GE(samples.size(), 2 * tone.size());
  int16_t loudest = 0;
  for (int16_t s : samples) loudest = std::max<int16_t>(loudest, s);
  EXPECT_EQ(loudest, 9000);

  EXPECT_NE(RunPlaysound("--root '" + (folder / "res") + "' --database Effects --disk '" + raw + "' missing", report),
            0);
  EXPECT_NE(RunPlaysound("", report), 0);
}

}  // namespace
