/*
 * Plays known waveforms through the sound device and compares the rendered samples, positions,
 * events and result codes with worked-out values. Most tests use a manual device, which mixes when
 * Render is called, so time advances by exact frame counts; the last one uses a speaker device
 * that a driver runs by itself. BufferWith creates and fills a buffer through Lock and Unlock, the
 * test sets levels and starts it, and Render returns the mix as interleaved left and right
 * samples. Buffer offsets are in bytes, while rendering is counted in frames.
 */
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundEvent.h"
#include "tests/support/SoundFixtures.h"

namespace {

using Platform::SoundBuffer;
using Platform::SoundBufferDesc;
using Platform::SoundDevice;
using Platform::WaveFormat;

// A buffer accepts volume, frequency and pan changes only if it was created with the matching
// flag, so the helper asks for all three by default.
constexpr uint32_t kControls = Platform::kBufferCtrlVolume | Platform::kBufferCtrlFrequency | Platform::kBufferCtrlPan;

// EXPECT is used because the fatal ASSERT macros need a function returning void; on failure the
// caller may get a null pointer.
std::shared_ptr<SoundDevice> ManualDevice() {
  std::shared_ptr<SoundDevice> device;
  EXPECT_EQ(SoundDevice::Create(Platform::SoundOutput::kManual, device), Platform::kDsOk);
  return device;
}

// Locks the whole buffer from offset 0, so the region does not wrap and the second part has to be
// empty. Returns null if creation fails. The buffer comes back filled but stopped.
std::shared_ptr<SoundBuffer> BufferWith(SoundDevice& device, const WaveFormat& format,
                                        const std::vector<uint8_t>& bytes, uint32_t flags = kControls) {
  SoundBufferDesc desc;
  desc.flags = flags;
  desc.bufferBytes = static_cast<uint32_t>(bytes.size());
  desc.format = format;
  std::shared_ptr<SoundBuffer> buffer;
  EXPECT_EQ(device.CreateSoundBuffer(desc, buffer), Platform::kDsOk);
  if (!buffer) return nullptr;
  SoundBuffer::Locked parts;
  EXPECT_EQ(buffer->Lock(0, desc.bufferBytes, parts), Platform::kDsOk);
  std::memcpy(parts.first.data(), bytes.data(), parts.first.size());
  EXPECT_TRUE(parts.second.empty());
  EXPECT_EQ(buffer->Unlock(parts), Platform::kDsOk);
  return buffer;
}

// Renders `frames` stereo frames and returns the interleaved samples.
std::vector<int16_t> Render(SoundDevice& device, uint32_t frames) {
  // Four bytes per frame: two channels of 16 bits, which is the device's output format unless a
  // primary buffer changes it.
  std::vector<uint8_t> out(static_cast<size_t>(frames) * 4);
  device.Render(out);
  return QelTest::Samples16(out);
}

// Root mean square of one channel, 0 for left and 1 for right. A sine with a peak of 12000 gives
// 12000 / sqrt(2), about 8485. Needs at least one frame, as the frame count is the divisor.
double Rms(const std::vector<int16_t>& stereo, int channel) {
  double sum = 0;
  size_t n = stereo.size() / 2;
  for (size_t i = 0; i < n; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return std::sqrt(sum / double(n));
}

TEST(SoundDeviceTest, FullVolumeCentredToneComesOutUnchangedOnBothSides) {
  auto device = ManualDevice();
  // 2205 frames at 22050 Hz are a tenth of a second, and 441 Hz makes a period of 50 frames. The
  // buffer's rate equals the output's, so nothing is interpolated and the samples can be compared
  // exactly.
  auto tone = QelTest::Tone(2205, 1, 22050, 441);
  auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone));
  ASSERT_EQ(buffer->Play(false), Platform::kDsOk);
  auto out = Render(*device, 2205);
  for (size_t i = 0; i < tone.size(); ++i) {
    ASSERT_EQ(out[2 * i], tone[i]) << i;
    ASSERT_EQ(out[2 * i + 1], tone[i]) << i;
  }
}

// Volume and pan are in hundredths of a decibel, so the gain is 10^(value / 2000): -600 gives
// 10^-0.3 = 0.501187 and -2000 gives 0.1. A positive pan lowers the left side, a negative one the
// right, and the volume lowers both.
struct LevelCase {
  int32_t volume;
  int32_t pan;
  double left;   // expected gain on the left
  double right;  // expected gain on the right
};

class SoundDeviceLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(SoundDeviceLevelTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
  const LevelCase c = GetParam();
  auto device = ManualDevice();
  auto tone = QelTest::Tone(2205, 1, 22050, 441, 20000);
  auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone));
  ASSERT_EQ(buffer->SetVolume(c.volume), Platform::kDsOk);
  ASSERT_EQ(buffer->SetPan(c.pan), Platform::kDsOk);
  ASSERT_EQ(buffer->Play(true), Platform::kDsOk);
  auto out = Render(*device, 2205);
  for (size_t i = 0; i < tone.size(); ++i) {
    // One step of tolerance covers rounding. It also lets -10000 count as silence: 20000 * 10^-5
    // is only 0.2.
    ASSERT_NEAR(out[2 * i], tone[i] * c.left, 1.0) << i;
    ASSERT_NEAR(out[2 * i + 1], tone[i] * c.right, 1.0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundDeviceLevelTest,
                         testing::Values(LevelCase{0, 0, 1.0, 1.0}, LevelCase{-600, 0, 0.501187, 0.501187},
                                         LevelCase{-2000, 0, 0.1, 0.1}, LevelCase{-10000, 0, 0.0, 0.0},
                                         LevelCase{0, -2000, 1.0, 0.1}, LevelCase{0, 600, 0.501187, 1.0},
                                         LevelCase{-600, 10000, 0.0, 0.501187}),
                         [](const testing::TestParamInfo<LevelCase>& param) {
                           // Test names may hold only letters, digits and underscores, so the
                           // minus signs are dropped: {-600, 10000} becomes
                           // Volume600PanRight10000. A pan of 0 reads as Right0.
                           return "Volume" + std::to_string(-param.param.volume) + "Pan" +
                                  (param.param.pan < 0 ? "Left" : "Right") + std::to_string(std::abs(param.param.pan));
                         });

TEST(SoundDeviceTest, FrequencyChangesThePitch) {
  struct Case {
    uint32_t frequency;
    double expectedHz;
  };
  for (Case c : {Case{22050, 441}, Case{11025, 220.5}, Case{44100, 882}}) {
    auto device = ManualDevice();
    // One second holds 441 whole periods, so the loop joins without a jump. At 44100 the buffer is
    // read twice within the rendered second, which is why it has to loop.
    auto tone = QelTest::Tone(22050, 1, 22050, 441);
    auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone));
    ASSERT_EQ(buffer->SetFrequency(c.frequency), Platform::kDsOk);
    ASSERT_EQ(buffer->Play(true), Platform::kDsOk);
    auto out = Render(*device, 22050);
    // Count rising zero crossings over one second of output.
    int crossings = 0;
    // Starts at 1 because each frame is compared with the one before. A negative sample followed
    // by one at or above zero occurs once per period, so the count is the frequency in Hz; the
    // tolerance of 2 covers partial periods at the ends.
    for (size_t i = 1; i < out.size() / 2; ++i) {
      if (out[2 * (i - 1)] < 0 && out[2 * i] >= 0) ++crossings;
    }
    EXPECT_NEAR(crossings, c.expectedHz, 2.0) << c.frequency;
    // Interpolation keeps the level.
    EXPECT_NEAR(Rms(out, 0), 12000 / std::sqrt(2.0), 150.0) << c.frequency;
  }
}

TEST(SoundDeviceTest, EightBitAndStereoSourcesAreWidenedAndKeptApart) {
  auto device = ManualDevice();
  auto stereo = QelTest::Tone(1000, 2, 22050, 441, 12000, true);
  auto wide = BufferWith(*device, WaveFormat::Pcm(2, 22050, 16), QelTest::Pcm16Bytes(stereo));
  ASSERT_EQ(wide->Play(false), Platform::kDsOk);
  auto out = Render(*device, 1000);
  EXPECT_EQ(out, stereo);

  auto device8 = ManualDevice();
  auto mono = QelTest::Tone(1000, 1, 22050, 441);
  auto narrow = BufferWith(*device8, WaveFormat::Pcm(1, 22050, 8), QelTest::Pcm8Bytes(mono));
  ASSERT_EQ(narrow->Play(false), Platform::kDsOk);
  auto out8 = Render(*device8, 1000);
  // Eight bits keep only the high byte of each sample, and widening puts zeros below it: 1000
  // comes back as 3 * 256 = 768, and -1000 as -4 * 256 = -1024.
  for (size_t i = 0; i < mono.size(); ++i) ASSERT_EQ(out8[2 * i], (mono[i] >> 8) * 256) << i;
}

TEST(SoundDeviceTest, OneShotStopsAtItsEndAndRewindsWhileLoopingWraps) {
  auto device = ManualDevice();
  auto tone = QelTest::Tone(100, 1, 22050, 441);
  auto once = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone));
  auto looped = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone));
  // Opposite full pans keep the two buffers apart in a single mix, so each can be checked on its
  // own channel.
  ASSERT_EQ(once->SetPan(-10000), Platform::kDsOk);   // left only
  ASSERT_EQ(looped->SetPan(10000), Platform::kDsOk);  // right only
  once->Play(false);
  looped->Play(true);
  auto out = Render(*device, 250);
  for (size_t i = 0; i < 250; ++i) {
    // The one-shot buffer falls silent after its 100 frames, while the looped one starts over:
    // frame 130 must be tone[30].
    EXPECT_EQ(out[2 * i], i < 100 ? tone[i] : 0) << i;
    EXPECT_EQ(out[2 * i + 1], tone[i % 100]) << i;
  }
  // play starts at 1 so that the 0 expected for the rewound buffer has to come from the call.
  uint32_t status = 0, play = 1;
  once->GetStatus(status);
  once->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(play, 0u);
  looped->GetStatus(status);
  looped->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(status, SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
  // 250 frames are two full rounds of 100 and 50 more, at 2 bytes each.
  EXPECT_EQ(play, 50u * 2);
}

// Without the focus, buffers made without global focus are silent and keep
// their place; buffers with it sound on. With the focus back, each goes on
// from where it was.
TEST(SoundDeviceTest, BuffersWithoutGlobalFocusAreSilentWhileTheFocusIsAway) {
  struct Case {
    const char* what;
    uint32_t flags;
    bool heardWithoutFocus;
  };
  const Case cases[] = {
      {"no global focus", kControls, false},
      {"global focus", kControls | Platform::kBufferGlobalFocus, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto device = ManualDevice();
    // Long enough for three renders of 100 frames: with the focus, without it, and with it again.
    auto tone = QelTest::Tone(300, 1, 22050, 441);
    auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(tone), c.flags);
    ASSERT_EQ(buffer->Play(false), Platform::kDsOk);
    auto out = Render(*device, 100);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], tone[i]) << i;
    device->SetFocus(false);
    EXPECT_FALSE(device->HasFocus());
    out = Render(*device, 100);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], c.heardWithoutFocus ? tone[100 + i] : 0) << i;
    uint32_t status = 0;
    buffer->GetStatus(status);
    // A buffer silenced by the lost focus still reports that it is playing.
    EXPECT_EQ(status, SoundBuffer::kStatusPlaying);
    device->SetFocus(true);
    out = Render(*device, 100);
    // The muted buffer stood still at frame 100, while the one with global focus played on to 200.
    const size_t resumedAt = c.heardWithoutFocus ? 200 : 100;
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], tone[resumedAt + i]) << i;
  }
}

TEST(SoundDeviceTest, NotificationsFireWhenPlaybackPassesTheirOffsetAndOnStop) {
  auto device = ManualDevice();
  // 200 bytes are 100 frames of 16-bit mono, so the notification at byte 100 belongs to frame 50.
  auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), std::vector<uint8_t>(200, 0));
  auto atStart = std::make_shared<Platform::SoundEvent>();
  auto atMiddle = std::make_shared<Platform::SoundEvent>();
  auto atStop = std::make_shared<Platform::SoundEvent>();
  ASSERT_EQ(buffer->SetNotificationPositions({{0, atStart}, {100, atMiddle}, {SoundBuffer::kOffsetStop, atStop}}),
            Platform::kDsOk);
  buffer->Play(true);
  // Playback begins at offset 0: the start counts as passing it.
  Render(*device, 10);
  EXPECT_TRUE(atStart->Test());
  EXPECT_FALSE(atStart->Test());  // auto-reset
  EXPECT_FALSE(atMiddle->Test());
  Render(*device, 50);  // frames 10..59 include frame 50 (byte 100)
  EXPECT_TRUE(atMiddle->Test());
  EXPECT_FALSE(atStart->Test());
  // Playback stands at frame 60, so 45 more frames run to the end after 40 and go on to frame 5.
  Render(*device, 45);  // wraps through frame 0
  EXPECT_TRUE(atStart->Test());
  // Changing positions while playing is refused.
  EXPECT_EQ(buffer->SetNotificationPositions({}), Platform::kDsErrInvalidCall);
  // Wrapping round a loop does not count as stopping; only Stop signals this event.
  EXPECT_FALSE(atStop->Test());
  buffer->Stop();
  EXPECT_TRUE(atStop->Test());
}

TEST(SoundDeviceTest, LockWrapsRoundTheRing) {
  auto device = ManualDevice();
  auto buffer = BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), std::vector<uint8_t>(100, 0));
  SoundBuffer::Locked parts;
  // 40 bytes from offset 80 of a 100-byte ring: 20 up to the end, then 20 from the start.
  ASSERT_EQ(buffer->Lock(80, 40, parts), Platform::kDsOk);
  EXPECT_EQ(parts.first.size(), 20u);
  EXPECT_EQ(parts.second.size(), 20u);
  EXPECT_EQ(buffer->Unlock(parts), Platform::kDsOk);
  // Valid offsets run from 0 to 99, and a lock may not be longer than the buffer.
  EXPECT_EQ(buffer->Lock(100, 4, parts), Platform::kDsErrInvalidParam);
  EXPECT_EQ(buffer->Lock(0, 101, parts), Platform::kDsErrInvalidParam);
  EXPECT_EQ(buffer->SetCurrentPosition(100), Platform::kDsErrInvalidParam);
}

TEST(SoundDeviceTest, RefusalsCarryTheirSymbolicNames) {
  auto device = ManualDevice();
  SoundBufferDesc desc;
  desc.bufferBytes = 400;
  desc.format = WaveFormat::Pcm(2, 22050, 16);
  // With only the volume control requested, pan and frequency are refused for lack of the control,
  // while the volume is refused for its value, one step below the minimum of -10000.
  desc.flags = Platform::kBufferCtrlVolume;
  std::shared_ptr<SoundBuffer> stereo;
  ASSERT_EQ(device->CreateSoundBuffer(desc, stereo), Platform::kDsOk);
  EXPECT_STREQ(Platform::SoundResultName(stereo->SetPan(100)), "DSERR_CONTROLUNAVAIL");
  EXPECT_STREQ(Platform::SoundResultName(stereo->SetFrequency(11025)), "DSERR_CONTROLUNAVAIL");
  EXPECT_STREQ(Platform::SoundResultName(stereo->SetVolume(-10001)), "DSERR_INVALIDPARAM");

  std::shared_ptr<SoundBuffer> refused;
  auto bad = desc;
  // Two channels of 16 bits need a block of 4 bytes, so 3 contradicts the rest of the format.
  bad.format.blockAlign = 3;
  EXPECT_STREQ(Platform::SoundResultName(device->CreateSoundBuffer(bad, refused)), "DSERR_BADFORMAT");
  // Starting again from the accepted description leaves each refusal a single cause.
  bad = desc;
  bad.format = WaveFormat::Pcm(1, 22050, 24);
  EXPECT_STREQ(Platform::SoundResultName(device->CreateSoundBuffer(bad, refused)), "DSERR_BADFORMAT");
  bad = desc;
  bad.flags |= Platform::kBufferLocHardware;
  EXPECT_STREQ(Platform::SoundResultName(device->CreateSoundBuffer(bad, refused)), "DSERR_ALLOCATED");
  bad = desc;
  bad.flags |= Platform::kBufferCtrl3D;
  EXPECT_STREQ(Platform::SoundResultName(device->CreateSoundBuffer(bad, refused)), "DSERR_INVALIDPARAM");
  // Refused creations must leave the caller's pointer null.
  EXPECT_EQ(refused, nullptr);
  EXPECT_STREQ(Platform::SoundResultName(Platform::kDsOk), "DS_OK");
  EXPECT_STREQ(Platform::SoundResultName(Platform::kDsErrNoDriver), "DSERR_NODRIVER");
  EXPECT_STREQ(Platform::SoundResultName(0x12345), "Unknown");
}

TEST(SoundDeviceTest, PrimaryBufferSetsTheOutputFormat) {
  auto device = ManualDevice();
  EXPECT_EQ(device->OutputFormat(), WaveFormat::Pcm(2, 22050, 16));
  // A primary buffer is described without a size or a format; it stands for the device's own
  // output, whose format is then set through it.
  SoundBufferDesc desc;
  desc.flags = Platform::kBufferPrimary;
  std::shared_ptr<SoundBuffer> primary;
  ASSERT_EQ(device->CreateSoundBuffer(desc, primary), Platform::kDsOk);
  ASSERT_EQ(primary->SetFormat(WaveFormat::Pcm(1, 44100, 8)), Platform::kDsOk);
  EXPECT_EQ(device->OutputFormat(), WaveFormat::Pcm(1, 44100, 8));
  EXPECT_EQ(primary->Play(true), Platform::kDsOk);
  // Silence in 8-bit output is 128.
  std::vector<uint8_t> out(16, 7);
  // The bytes were preset to 7, so each 128 must have been written by Render, even though the
  // primary buffer is playing.
  device->Render(out);
  for (uint8_t b : out) EXPECT_EQ(b, 128);
  EXPECT_EQ(primary->SetFormat(WaveFormat::Pcm(6, 44100, 16)), Platform::kDsErrBadFormat);
}

TEST(SoundDeviceTest, SpeakerOutputRunsOnTheDummyDriverAndFailsWithoutOne) {
  SoundDevice::SelectDriver("dummy");
  {
    // The inner scope lets go of the device and its buffer before another driver is selected.
    std::shared_ptr<SoundDevice> device;
    ASSERT_EQ(SoundDevice::Create(Platform::SoundOutput::kSpeakers, device), Platform::kDsOk);
    auto buffer =
        BufferWith(*device, WaveFormat::Pcm(1, 22050, 16), QelTest::Pcm16Bytes(QelTest::Tone(441, 1, 22050, 441)));
    ASSERT_EQ(buffer->Play(false), Platform::kDsOk);
    // The driver's thread mixes at the speed of playback: 20 ms of sound end soon.
    uint32_t status = SoundBuffer::kStatusPlaying;
    // Polls for at most 200 * 10 ms = 2 s, so a device that never finishes fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 200 && status; ++i) {
      // Nobody signals this temporary event, so waiting on it is simply a 10 ms pause.
      Platform::SoundEvent().Wait(10);
      buffer->GetStatus(status);
    }
    EXPECT_EQ(status, 0u);
  }
  SoundDevice::SelectDriver("no-such-driver");
  std::shared_ptr<SoundDevice> none;
  // An unknown driver must make creation fail with the no-driver code and leave the pointer null.
  EXPECT_EQ(SoundDevice::Create(Platform::SoundOutput::kSpeakers, none), Platform::kDsErrNoDriver);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
