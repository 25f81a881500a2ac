/*
 * Tests the path from sprite file bytes to a playing sprite: files come from SpriteWriter or are
 * written field by field with ByteWriter, are read by SpriteFile::Parse or SpriteLoader::Decode,
 * and become sprites through the loader, LoadSprite or SpriteLoader::Build. The loader tests find
 * their files through a BytesSource that the fixture registers with the shared resource manager.
 * Time moves by a ManualSystemClock and Periodical::UpdateAll, so frame changes and cache purges
 * happen at chosen points. The sound factory, log sink, resource list and maximum image size are
 * shared state, which a test puts back after changing it. The damage tests separate faults that
 * refuse the file from those that just leave an image out.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/sprite/FramePauseEvent.h"
#include "QelSDK/src/sprite/FrameSound.h"
#include "QelSDK/src/sprite/FrameSoundEvent.h"
#include "QelSDK/src/sprite/FrameSoundTriggerEvent.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/LoadSprite.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/surface/MaxImageSize.h"
#include "base/ByteWriter.h"
#include "tests/support/BlitRecorder.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

using namespace Qel;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

// A resource source over byte arrays, counting opens.
class BytesSource : public IResourceFile {
 public:
  MemoryBlockPtr Load(uint32_t, uint32_t) override { return nullptr; }
  StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override {
    auto entry = files.find(nameHash);
    if (typeCode != SpriteLoader::kResourceType || entry == files.end()) return nullptr;
    // Counted after the check, so failed lookups leave the count alone and it equals the number of
    // times the loader really read the file.
    ++opens[nameHash];
    return std::make_shared<MemStream>(MemoryBlock::FromBytes(entry->second));
  }
  std::map<uint32_t, std::vector<uint8_t>> files;
  std::map<uint32_t, int> opens;
};

// Leaves compress and format at the Image defaults; a caller that needs a raw or 16-bit image
// changes them on the result. The factors are widened before the multiplication so that the pixel
// count is not computed in int.
SpriteWriter::Image SolidImage(int w, int h, uint32_t argb, int x = 0, int y = 0) {
  SpriteWriter::Image image;
  image.width = w;
  image.height = h;
  image.x = x;
  image.y = y;
  image.argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
  return image;
}

// Two animations over three images: the first chains to the second.
SpriteWriter::Description SampleDescription() {
  SpriteWriter::Description d;
  d.defaultDuration = 100;
  d.images.push_back(SolidImage(4, 3, 0xFF112233, 5, 6));
  // The colour 0 is a placeholder that the loop overwrites. Pixel i becomes opaque grey i *
  // 0x111111, so the pixel at (2, 1), index 1 * 3 + 2 = 5, is 0xFF555555. A different value at
  // each pixel shows up swapped rows or a wrong pitch.
  auto gradient = SolidImage(3, 2, 0, -2, -1);
  for (size_t i = 0; i < gradient.argb.size(); ++i)
    gradient.argb[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x111111);
  gradient.compress = false;
  d.images.push_back(gradient);
  // Magenta in R5G6B5 has red and blue at 31 and green at 0: 31 << 11 | 31 = 0xF81F, the value the
  // loading test reads back.
  auto small = SolidImage(2, 2, 0xFFFF00FF);
  small.format = PixelFormat::R5G6B5;
  d.images.push_back(small);

  SpriteWriter::Animation first;
  // Applies to each frame of the animation, on top of the file's default: 100 - 20 leaves 80
  // before a frame's own delta.
  first.durationDelta = -20;
  first.endMode = SpriteWriter::Animation::kChain;
  first.next = 1;
  first.name = "idle";
  // Frame fields are the image number, duration delta, event text, and least and greatest pause.
  // Image numbers count from 1, so 1 here means images[0], the one placed at (5, 6).
  first.frames.push_back({1, 50, "splash", 0, 0});
  first.frames.push_back({2, 0, "[bubble]", 200, 100});
  // No text but a valid pause range, so this frame should end up with a pause event alone.
  first.frames.push_back({3, 0, "", 300, 900});
  d.animations.push_back(first);
  SpriteWriter::Animation second;
  // A value other than kChain, which the file keeps as it is and the built animation treats as
  // looping.
  second.endMode = 7;
  // Image 9 lies beyond the three images, and the empty brackets hold no trigger name; both are
  // edge cases the loading test looks at.
  second.frames.push_back({9, 0, "[]", 0, 0});
  d.animations.push_back(second);
  return d;
}

TEST(SpriteFileRoundTrip, ParsedRecordsMatchTheDescription) {
  std::string error;
  const auto bytes = SpriteWriter::Write(SampleDescription(), &error);
  // The writer reports failure by returning no bytes, so this check keeps a writer error from
  // showing up as a parse error.
  ASSERT_FALSE(bytes.empty()) << error;
  SpriteFile file;
  ASSERT_TRUE(file.Parse(bytes, &error)) << error;
  EXPECT_EQ(file.GetVersion(), 7);
  EXPECT_EQ(file.GetDefaultDuration(), 100);
  ASSERT_EQ(file.GetRecords().size(), 2u);
  const auto& first = file.GetRecords()[0];
  EXPECT_EQ(first.durationDelta, -20);
  // kChain is stored as 3; the animation to go on to is kept apart from it, in nextIndex.
  EXPECT_EQ(first.endMode, 3);
  EXPECT_EQ(first.nextIndex, 1);
  ASSERT_EQ(first.frames.size(), 3u);
  EXPECT_EQ(first.frames[0].durationDelta, 50);
  EXPECT_EQ(first.frames[0].eventText, "splash");
  EXPECT_EQ(first.frames[1].eventText, "[bubble]");
  EXPECT_EQ(first.frames[2].pauseMin, 300);
  EXPECT_EQ(first.frames[2].pauseMax, 900);
  EXPECT_EQ(file.GetRecords()[1].endMode, 7);
  ASSERT_EQ(file.GetPlacements().size(), 3u);
  EXPECT_EQ(file.GetPlacements()[0], Point(5, 6));
  EXPECT_EQ(file.GetPlacements()[1], Point(-2, -1));
  ASSERT_EQ(file.GetImages().size(), 3u);
  // The first image left compression at its default and the second turned it off, so both storage
  // kinds pass through the parser.
  EXPECT_EQ(file.GetImages()[0].storage, SpriteImageBlock::kStorageZlib);
  EXPECT_EQ(file.GetImages()[1].storage, SpriteImageBlock::kStorageRaw);
  EXPECT_EQ(file.GetImages()[2].format, PixelFormat::R5G6B5);
}

// Gives each test a display device, a clock at 0, a byte source known to the resource manager and
// a sound factory that records instead of playing. Sprites are locals of the test bodies, so they
// are gone before TearDown runs and before the clock and device they were given are destroyed.
class SpriteLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory captures this, so TearDown must put the previous one back before the fixture is
    // destroyed.
    previousFactory = SetFrameSoundFactory([this](const std::string& name) -> FrameSoundPtr {
      // Holds a plain pointer to the fixture's list, so a recorded sound must not play after the
      // test is over.
      struct Recorded : FrameSound {
        explicit Recorded(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void Play() override { log->push_back(name); }
        std::vector<std::string>* log;
        std::string name;
      };
      // Counts sounds made, not sounds played; the sharing test relies on the difference.
      ++soundsMade;
      return std::make_shared<Recorded>(&played, name);
    });
    source = std::make_shared<BytesSource>();
    GetResourceManager()->AddFile(source, ResourceManager::kAtFront, 0);
    // A fatal failure in SetUp skips the test body but still runs TearDown, so the source and
    // factory are taken back even then.
    ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
  }
  void TearDown() override {
    GetResourceManager()->RemoveFile(source);
    SetFrameSoundFactory(previousFactory);
  }

  // Goes through the loader's cache with the fixture's device and clock and without a target
  // sprite. Tests that need a null device or a target call Load directly.
  SpritePtr LoadNamed(SpriteLoader& loader, const std::string& name, SpriteInfo* info = nullptr) {
    return loader.Load(HashName(name), &device, 0, &clock, 0, false, nullptr, info);
  }

  FrameSoundFactory previousFactory;
  std::shared_ptr<BytesSource> source;
  MemoryDisplayDevice device;
  ManualSystemClock clock{0};
  std::vector<std::string> played;
  int soundsMade = 0;
};

TEST_F(SpriteLoading, BuildsAnimationsFramesAndEvents) {
  source->files[HashName("Fish")] = SpriteWriter::Write(SampleDescription());
  SpriteLoader loader;
  SpriteInfo info;
  SpritePtr sprite = LoadNamed(loader, "Fish", &info);
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->GetAnimationCount(), 2);
  EXPECT_EQ(sprite->GetNextAnimation(0), 1);
  // Chaining is not a loop mode of its own: the first animation stops at its end, and
  // GetNextAnimation above tells what follows. End mode 7 of the second becomes a loop.
  EXPECT_EQ(sprite->GetAnimation(0)->GetLoopMode(), Animation::kEndStop);
  EXPECT_EQ(sprite->GetAnimation(1)->GetLoopMode(), Animation::kEndLoop);

  auto* track = static_cast<FrameTrack*>(sprite->GetAnimation(0)->FindTrack(0));
  ASSERT_NE(track, nullptr);
  // 100 - 20 + 50, then 100 - 20 twice.
  EXPECT_EQ(track->GetStartTimes(), (std::vector<int>{0, 130, 210, 290}));
  const auto* frame0 = track->GetFrame(0);
  ASSERT_NE(frame0->image, nullptr);
  EXPECT_EQ(frame0->offset, Point(5, 6));
  EXPECT_EQ(frame0->image->GetWidth(), 4);
  EXPECT_EQ(frame0->image->GetColorKey(), Color::TransparentMagenta());
  ASSERT_EQ(frame0->events.size(), 1u);
  EXPECT_NE(dynamic_cast<FrameSoundEvent*>(frame0->events[0].get()), nullptr);
  // "[bubble]" is a trigger; a pause of 200 to 100 is no pause.
  const auto* frame1 = track->GetFrame(1);
  ASSERT_EQ(frame1->events.size(), 1u);
  auto* trigger = dynamic_cast<FrameSoundTriggerEvent*>(frame1->events[0].get());
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->GetName(), "bubble");
  const auto* frame2 = track->GetFrame(2);
  ASSERT_EQ(frame2->events.size(), 1u);
  auto* pause = dynamic_cast<FramePauseEvent*>(frame2->events[0].get());
  ASSERT_NE(pause, nullptr);
  // The pause event must refer to the very track that holds it, since that is the one it has to
  // pause.
  EXPECT_EQ(pause->GetOwner(), track);
  // An image index out of range gives a frame without image; "[]" names a sound.
  auto* other = static_cast<FrameTrack*>(sprite->GetAnimation(1)->FindTrack(0));
  EXPECT_EQ(other->GetFrame(0)->image, nullptr);
  EXPECT_NE(dynamic_cast<FrameSoundEvent*>(other->GetFrame(0)->events[0].get()), nullptr);

  // Pixels arrive in their format: the raw image's gradient and the 16-bit magenta.
  auto* gradient = static_cast<MemorySurface*>(track->GetFrame(1)->image.get());
  EXPECT_EQ(gradient->GetPixel(2, 1), 0xFF000000u | 5u * 0x111111u);
  auto* small = static_cast<MemorySurface*>(track->GetFrame(2)->image.get());
  EXPECT_EQ(small->GetPixel(1, 1), 0xF81Fu);

  EXPECT_EQ(info.defaultDuration, 100);
  EXPECT_EQ(info.records.size(), 2u);
  EXPECT_EQ(info.images.size(), 3u);
}

// Frame 0 runs from 0 to 130 and frame 1 from 130 to 210. Updates at 0 and 140 therefore reach the
// sound of the first and the trigger of the second, and stop short of the third.
TEST_F(SpriteLoading, FramesPlaySoundsAndPostTriggers) {
  struct TriggerListener : IEventListener {
    void OnEvent(int category, int code, std::intptr_t data) override {
      // The event data is the address of a string. It is copied at once, so the checks do not
      // depend on how long the sender keeps it.
      if (category == 3 && code == 0) names.push_back(*reinterpret_cast<const std::string*>(data));
    }
    std::vector<std::string> names;
  } listener;
  GetEventManager()->AddListener(3, &listener);
  source->files[HashName("Fish")] = SpriteWriter::Write(SampleDescription());
  SpriteLoader loader;
  SpritePtr sprite = LoadNamed(loader, "Fish");
  sprite->Play(0, 0);
  clock.SetTime(0);
  Periodical::UpdateAll();
  clock.SetTime(140);
  Periodical::UpdateAll();
  // The listener is a local that the manager knows by address, so it has to be removed before the
  // test returns.
  GetEventManager()->RemoveListener(&listener);
  EXPECT_EQ(played, (std::vector<std::string>{"splash"}));
  EXPECT_EQ(listener.names, (std::vector<std::string>{"bubble"}));
}

TEST_F(SpriteLoading, SoundsAreSharedWithinOneBuildOnly) {
  SpriteWriter::Description d;
  d.images.push_back(SolidImage(1, 1, 0xFF000000));
  SpriteWriter::Animation a;
  // Three frames in each of two animations make six uses of two names, so one build should make 2
  // sounds, and a second build 2 more.
  a.frames = {{1, 0, "splash", 0, 0}, {1, 0, "splash", 0, 0}, {1, 0, "drip", 0, 0}};
  d.animations = {a, a};
  source->files[HashName("Drops")] = SpriteWriter::Write(d);
  SpriteLoader loader;
  SpritePtr one = LoadNamed(loader, "Drops");
  EXPECT_EQ(soundsMade, 2);
  auto* track0 = static_cast<FrameTrack*>(one->GetAnimation(0)->FindTrack(0));
  auto* track1 = static_cast<FrameTrack*>(one->GetAnimation(1)->FindTrack(0));
  // Compares pointers: the event object itself is shared, both between frames of one animation
  // and, below, between animations.
  EXPECT_EQ(track0->GetFrame(0)->events[0], track0->GetFrame(1)->events[0]);
  EXPECT_EQ(track0->GetFrame(0)->events[0], track1->GetFrame(0)->events[0]);
  SpritePtr two = LoadNamed(loader, "Drops");
  EXPECT_EQ(soundsMade, 4);
  auto* other = static_cast<FrameTrack*>(two->GetAnimation(0)->FindTrack(0));
  EXPECT_NE(other->GetFrame(0)->events[0], track0->GetFrame(0)->events[0]);
  // Images are shared between the sprites of one file.
  EXPECT_EQ(other->GetFrame(0)->image, track0->GetFrame(0)->image);
}

// The purge looks at a file's first image: the file stays cached while a
// sprite holds that image. Images a sprite holds are its own: a file dropped
// while a sprite still holds its other images leaves them whole, and the next
// load reads the file again.
TEST_F(SpriteLoading, CacheKeepsFilesWhileTheirFirstImageIsInUse) {
  source->files[HashName("Fish")] = SpriteWriter::Write(SampleDescription());
  SpriteLoader loader;
  // Once started, the loader purges its cache on Periodical updates, so each UpdateAll below
  // stands for one tick.
  loader.Start();
  SpritePtr first = LoadNamed(loader, "Fish");
  SpritePtr second = LoadNamed(loader, "Fish");
  EXPECT_EQ(source->opens[HashName("Fish")], 1);
  // The second sprite still holds the first image, so the tick must leave the file cached.
  first.reset();
  Periodical::UpdateAll();
  EXPECT_TRUE(loader.IsCached(HashName("Fish")));

  // Only the second image is held any more: the file goes at the next tick.
  auto* track = static_cast<FrameTrack*>(second->GetAnimation(0)->FindTrack(0));
  // Keeps a reference of its own to the second image, so that it outlives the sprite while the
  // first image has no holder outside the cache.
  DrawingSurfacePtr secondImage = track->GetFrame(1)->image;
  second.reset();
  Periodical::UpdateAll();
  EXPECT_FALSE(loader.IsCached(HashName("Fish")));
  // A count of 1 shows that this variable is the last owner and that the cache has let go. The
  // pixel check that follows then proves the surface does not depend on the dropped file.
  ASSERT_EQ(secondImage.use_count(), 1);
  EXPECT_EQ(static_cast<MemorySurface*>(secondImage.get())->GetPixel(2, 1), 0xFF000000u | 5u * 0x111111u);

  SpritePtr third = LoadNamed(loader, "Fish");
  EXPECT_EQ(source->opens[HashName("Fish")], 2);
  auto* again = static_cast<FrameTrack*>(third->GetAnimation(0)->FindTrack(0));
  // As secondImage is still alive, its address cannot have been reused, so a different pointer
  // really means a newly made surface.
  EXPECT_NE(again->GetFrame(1)->image, secondImage);
  third.reset();
  Periodical::UpdateAll();
  EXPECT_FALSE(loader.IsCached(HashName("Fish")));

  // A file without images goes at the first tick, even while its sprite lives;
  // one whose first image could not be made stays until the loader goes.
  SpriteWriter::Description bare = SampleDescription();
  bare.images.clear();
  source->files[HashName("Bare")] = SpriteWriter::Write(bare);
  SpritePtr bareSprite = LoadNamed(loader, "Bare");
  ASSERT_NE(bareSprite, nullptr);
  // Without a device no surfaces are made, yet the sprite is built. This puts Fish back in the
  // cache with an empty first image.
  SpritePtr blind = loader.Load(HashName("Fish"), nullptr, 0, &clock, 0, false);
  ASSERT_NE(blind, nullptr);
  Periodical::UpdateAll();
  EXPECT_FALSE(loader.IsCached(HashName("Bare")));
  blind.reset();
  Periodical::UpdateAll();
  EXPECT_TRUE(loader.IsCached(HashName("Fish")));
  loader.Stop();
}

TEST_F(SpriteLoading, LargeImagesAreTiledAndCompressedOnesKept) {
  SpriteWriter::Description d;
  // 300 is wider than the limit of 128 set below, while the 20 by 20 image fits and is stored raw.
  d.images.push_back(SolidImage(300, 100, 0xFF336699));
  d.images.push_back(SolidImage(20, 20, 0xFF336699));
  d.images.back().compress = false;
  SpriteWriter::Animation a;
  a.frames = {{1, 0, "", 0, 0}, {2, 0, "", 0, 0}};
  d.animations.push_back(a);
  const auto bytes = SpriteWriter::Write(d);

  // The limit has to be in place while Decode runs, since that is when the surfaces are made. It
  // is set back to 0, 0 before the results are looked at.
  SetMaxImageSize(128, 128);
  SpriteInfo whole;
  ASSERT_TRUE(SpriteLoader::Decode(bytes, &device, false, whole));
  SpriteInfo kept;
  // The same bytes are decoded again with the flag that keeps compressed images, so any difference
  // in surface type comes from that flag.
  ASSERT_TRUE(SpriteLoader::Decode(bytes, &device, true, kept));
  SetMaxImageSize(0, 0);

  ASSERT_NE(whole.images[0].image, nullptr);
  EXPECT_STREQ(whole.images[0].image->GetTypeName(), "Qel::MultiSurface");
  EXPECT_EQ(whole.images[0].image->GetWidth(), 300);
  EXPECT_STREQ(whole.images[1].image->GetTypeName(), MemorySurface::kTypeName);
  ASSERT_NE(kept.images[0].image, nullptr);
  // Kept compressed, the large image is one surface of that kind and not a tiled one, though the
  // size limit was the same.
  EXPECT_STREQ(kept.images[0].image->GetTypeName(), "Qel::CompressedSurface");
  EXPECT_EQ(kept.images[0].image->GetHeight(), 100);
  // Raw images are made at once even when compressed ones are kept.
  EXPECT_STREQ(kept.images[1].image->GetTypeName(), MemorySurface::kTypeName);
}

TEST_F(SpriteLoading, MissingFileGivesNullAndLeavesTheTargetAlone) {
  SpriteLoader loader;
  auto target = std::make_shared<Sprite>();
  // The result is null even though a target was passed, and the target must not be left half
  // filled.
  EXPECT_EQ(loader.Load(HashName("Nowhere"), &device, 0, &clock, 0, false, target), nullptr);
  EXPECT_EQ(target->GetAnimationCount(), 0);
  EXPECT_EQ(SpriteLoader::FailureText("Nowhere"), "Failed to load sprite 'Nowhere'\n");
}

TEST_F(SpriteLoading, UncachedReaderTakesAnOpenedStream) {
  const auto bytes = SpriteWriter::Write(SampleDescription());
  MemStream stream(MemoryBlock::FromBytes(bytes));
  SpriteInfo info;
  SpritePtr sprite = LoadSprite(&stream, &device, 2, &clock, 0, &info);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetAnimationCount(), 2);
  EXPECT_EQ(info.images.size(), 3u);
  // A null stream is a permitted input and gives a null sprite.
  EXPECT_EQ(LoadSprite(nullptr, &device, 0, &clock, 0), nullptr);
}

TEST_F(SpriteLoading, OlderVersionsAreReportedAndLoadWithoutImages) {
  // A version-6 file: one animation of one frame, one placement, no cel frames.
  ByteWriter w;
  w.U32(SpriteFile::kTag);
  w.I32(6);
  w.Zeros(4);          // (v < 7)
  w.Zeros(4);          // (v 5, 6)
  w.I16(80);           // default duration
  w.Zeros(2);          // (v < 7)
  w.I16(1);            // animations
  w.I16(1);            // frames
  w.U32(0x02 | 0x10);  // duration delta, v5/6 extra
  w.I16(20);
  w.Zeros(2);
  w.I16(1);  // end mode hold
  w.U8(0);   // name
  w.I16(1);
  w.U32(0x20);  // a legacy text and 2 bytes
  // Texts are stored as a length byte followed by that many characters, here 3 and "abc".
  w.U8(3);
  w.Text("abc");
  w.Zeros(2);
  w.I16(1);  // images
  // Placements in this version are 32-bit; the oldest layout further down stores them in 16 bits.
  w.I32(7);
  w.I32(8);
  w.U32(1);  // flags: 8 bytes follow
  w.Zeros(8);
  w.Zeros(10);
  // No cel frames follow, so the image has a placement but no pixels.
  w.I16(0);
  std::vector<std::string> lines;
  // The sink writes to a local list by reference, so it is replaced by the previous one straight
  // after the load and before any check can leave the test early.
  auto previous = SetDebugLogSink([&](const std::string& line) { lines.push_back(line); });
  MemStream stream(MemoryBlock::FromBytes(w.Data()));
  SpriteInfo info;
  SpritePtr sprite = LoadSprite(&stream, &device, 0, &clock, 0, &info);
  SetDebugLogSink(previous);
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("loading version 6 sprite: you should convert it to 7 or higher"), std::string::npos);
  EXPECT_EQ(info.images.size(), 1u);
  EXPECT_EQ(info.images[0].offset, Point(7, 8));
  // The default of 80 plus the animation's delta of 20; the frame has no delta of its own.
  EXPECT_EQ(sprite->GetAnimation(0)->GetDuration(), 100);
  EXPECT_EQ(sprite->GetAnimation(0)->GetLoopMode(), Animation::kEndHold);
}

// Each record is 2 bytes of frame count, 4 of flags and 1 of name length: 7 bytes, 70 for the ten.
// A check of the record count against the data left must allow for records this small, or it would
// refuse a valid old file.
TEST(SpriteFileVersions, SmallestRecordsOfOldVersionsFit) {
  // Version 4: ten records of seven bytes each (no frames, no end mode), no images.
  ByteWriter w;
  w.U32(SpriteFile::kTag);
  w.I32(4);
  w.Zeros(4);  // (v < 5)
  w.Zeros(4);  // (v < 7)
  w.I16(90);
  w.Zeros(2);  // (v < 7)
  w.I16(10);
  for (int i = 0; i < 10; ++i) {
    w.I16(0);
    w.U32(0);
    w.U8(0);
  }
  w.I16(0);
  SpriteFile file;
  std::string error;
  ASSERT_TRUE(file.Parse(w.Data(), &error)) << error;
  EXPECT_EQ(file.GetRecords().size(), 10u);
  // This version stores no end mode, so the parser has to leave it at 0.
  EXPECT_EQ(file.GetRecords()[3].endMode, 0);
  EXPECT_EQ(file.GetDefaultDuration(), 90);
}

// No version is refused: each field of the file depends on the version by a
// comparison, so a version above 7 reads as version 7 and one below 1 as the
// versions below 5.
TEST_F(SpriteLoading, VersionsOutsideOneToSevenReadAsTheirNeighbours) {
  // Writes the version into bytes 4 to 7, just after the 4-byte tag, lowest byte first: 100
  // becomes 64 00 00 00 in hex and -1 becomes FF FF FF FF. The bytes are taken by value, so the
  // caller's data stays as it was.
  auto withVersion = [](std::vector<uint8_t> bytes, int32_t version) {
    const auto v = static_cast<uint32_t>(version);
    for (size_t i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(v >> (8 * i));
    return bytes;
  };
  std::vector<std::string> lines;
  auto previous = SetDebugLogSink([&](const std::string& line) { lines.push_back(line); });

  const auto seven = SpriteWriter::Write(SampleDescription());
  for (int32_t version : {8, 100, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(version);
    // One sink serves all rounds, so the list is emptied to keep each round's checks to its own
    // lines.
    lines.clear();
    MemStream stream(MemoryBlock::FromBytes(withVersion(seven, version)));
    SpriteInfo info;
    SpritePtr sprite = LoadSprite(&stream, &device, 0, &clock, 0, &info);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->GetAnimationCount(), 2);
    auto* track = static_cast<FrameTrack*>(sprite->GetAnimation(0)->FindTrack(0));
    EXPECT_EQ(track->GetStartTimes(), (std::vector<int>{0, 130, 210, 290}));
    ASSERT_EQ(info.images.size(), 3u);
    for (const auto& placement : info.images) EXPECT_NE(placement.image, nullptr);
    EXPECT_EQ(info.images[1].offset, Point(-2, -1));
    // The advice to convert concerns old versions; one above 7 must load without a message.
    EXPECT_TRUE(lines.empty());
  }

  // The oldest layout: no end mode, 16-bit placements, cel frames after them.
  ByteWriter old;
  old.U32(SpriteFile::kTag);
  // A placeholder that withVersion replaces in each round.
  old.I32(0);
  old.Zeros(4);  // (v < 5)
  old.Zeros(4);  // (v < 7)
  old.I16(90);
  old.Zeros(2);  // (v < 7)
  old.I16(1);    // animations
  old.I16(1);    // frames
  old.U32(0);
  old.U8(0);  // name
  old.I16(1);
  old.U32(0x08);  // a legacy value (v < 5)
  old.I16(1234);
  old.I16(1);  // images
  old.I16(7);
  old.I16(8);
  old.Zeros(10);
  old.I16(0);  // no cel frames
  for (int32_t version : {0, -1, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(version);
    lines.clear();
    MemStream stream(MemoryBlock::FromBytes(withVersion(old.Data(), version)));
    SpriteInfo info;
    SpritePtr sprite = LoadSprite(&stream, &device, 0, &clock, 0, &info);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->GetAnimationCount(), 1);
    EXPECT_EQ(sprite->GetAnimation(0)->GetDuration(), 90);
    // With no end mode in the file, the animation stops at its end.
    EXPECT_EQ(sprite->GetAnimation(0)->GetLoopMode(), Animation::kEndStop);
    ASSERT_EQ(info.images.size(), 1u);
    EXPECT_EQ(info.images[0].offset, Point(7, 8));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("loading version " + std::to_string(version) + " sprite"), std::string::npos);
  }
  SetDebugLogSink(previous);
}

// Truncations at every length and single-bit flips throughout: each load gives
// a sprite or null, never a read outside the data (checked by the sanitizer
// build). Cuts in the header, records or placements refuse the file; once a cut
// reaches the images the file loads, with the short image and those after it
// empty.
TEST(SpriteFileDamage, TruncatedAndBitFlippedFilesAreHandledCleanly) {
  MemoryDisplayDevice device;
  ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
  ManualSystemClock clock{0};
  auto description = SampleDescription();
  const auto bytes = SpriteWriter::Write(description);
  SpriteFile whole;
  ASSERT_TRUE(whole.Parse(bytes));
  // An image header is ten 4-byte fields: depth, four masks, width, height, pitch, storage and
  // data size.
  constexpr size_t kImageHeaderBytes = 40;
  // The parsed image data points into bytes, so subtracting the start gives its offset, and going
  // back over the header gives where the images begin. It also means that bytes must stay alive
  // and unchanged while whole is used.
  const auto imagesStart = static_cast<size_t>(whole.GetImages()[0].data.data() - bytes.data()) - kImageHeaderBytes;
  auto previous = SetDebugLogSink([](const std::string&) {});
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    MemStream stream(MemoryBlock::FromBytes(cut));
    const bool loaded = LoadSprite(&stream, &device, 0, &clock, 0) != nullptr;
    // The limit is inclusive: a file cut exactly where the first image header would start still
    // loads, with its images empty.
    EXPECT_EQ(loaded, length >= imagesStart) << "cut at " << length << " of " << bytes.size();
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    // The lowest, a middle and the highest bit change a byte by 1, 8 and 128, which gives small
    // shifts, larger ones and sign changes in counts and sizes.
    for (int bit : {0, 3, 7}) {
      auto flipped = bytes;
      flipped[at] ^= static_cast<uint8_t>(1 << bit);
      MemStream stream(MemoryBlock::FromBytes(flipped));
      SpritePtr sprite = LoadSprite(&stream, &device, 0, &clock, 0);
      // A flipped file may load or not, so nothing is expected of the result. A sprite that does
      // load is also started, so that its altered durations and indexes are put to use.
      if (sprite) sprite->Play(0, 0);
    }
  }
  SetDebugLogSink(previous);
}

// A file cut inside its images loads: the images read in full show, the one
// that runs short and those after it have no surface.
TEST(SpriteFileDamage, AFileCutInsideItsImagesLoadsTheImagesBeforeTheCut) {
  MemoryDisplayDevice device;
  ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
  const auto bytes = SpriteWriter::Write(SampleDescription());
  SpriteFile whole;
  ASSERT_TRUE(whole.Parse(bytes));
  auto dataStart = [&](size_t image) {
    return static_cast<size_t>(whole.GetImages()[image].data.data() - bytes.data());
  };
  struct Case {
    const char* what;
    size_t length;
    // Counts images from 1, so that 0 can mean that none runs short.
    int shortImage;
    std::vector<bool> shown;
  };
  // The lengths rest on the layout: the file ends with the last image's data, so one byte less
  // shortens image 3. Ten bytes before the second image's data lies within its 40-byte header, so
  // image 2 is the short one. One byte past the start of the first image's data leaves image 1
  // incomplete.
  const Case cases[] = {
      {"the whole file", bytes.size(), 0, {true, true, true}},
      {"cut inside the last image's data", bytes.size() - 1, 3, {true, true, false}},
      {"cut inside the second image's header", dataStart(1) - 10, 2, {true, false, false}},
      {"cut inside the first image's data", dataStart(0) + 1, 1, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.length));
    SpriteFile file;
    std::string error;
    ASSERT_TRUE(file.Parse(cut, &error)) << error;
    EXPECT_EQ(file.GetShortImage(), c.shortImage);
    std::vector<std::string> log;
    auto previous = SetDebugLogSink([&](const std::string& line) { log.push_back(line); });
    SpriteInfo info;
    const bool decoded = SpriteLoader::Decode(cut, &device, false, info, &error);
    SetDebugLogSink(previous);
    ASSERT_TRUE(decoded) << error;
    // Records come before the images in the file, so both survive each of these cuts.
    EXPECT_EQ(info.records.size(), 2u);
    ASSERT_EQ(info.images.size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(info.images[i].image != nullptr, c.shown[i]) << i;
    // A cut file logs one line, however many images it loses; the whole file logs none.
    EXPECT_EQ(log.size(), c.shortImage > 0 ? 1u : 0u);
    MemStream stream(MemoryBlock::FromBytes(cut));
    ManualSystemClock clock{0};
    SpritePtr sprite = LoadSprite(&stream, &device, 0, &clock, 0);
    ASSERT_NE(sprite, nullptr);
    sprite->Play(0, 0);
  }
}

// Texts whose stored length counts a terminating zero end at that zero: a
// bracketed text stays a trigger, a sound name stays the name.
TEST(SpriteFileRoundTrip, EventTextsEndAtTheirFirstZero) {
  // The stored texts are built with an explicit length, as a string made from a plain literal
  // would end at the zero and the case would test nothing.
  struct Case {
    std::string stored;
    std::string read;
  };
  const Case cases[] = {
      {std::string("[splash]\0", 9), "[splash]"},
      {std::string("splash\0", 7), "splash"},
      {std::string("bubble\0xy", 9), "bubble"},
      {std::string("\0", 1), ""},
      {"plain", "plain"},
  };
  SpriteWriter::Description d;
  d.defaultDuration = 100;
  d.images.push_back(SolidImage(1, 1, 0xFF000000));
  SpriteWriter::Animation animation;
  // One frame per case in the same order, so the frame index below is also the case index.
  for (const Case& c : cases) animation.frames.push_back({1, 0, c.stored, 0, 0});
  d.animations.push_back(animation);
  std::string error;
  const auto bytes = SpriteWriter::Write(d, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  SpriteFile file;
  ASSERT_TRUE(file.Parse(bytes, &error)) << error;
  ASSERT_EQ(file.GetRecords().size(), 1u);
  const auto& frames = file.GetRecords()[0].frames;
  ASSERT_EQ(frames.size(), std::size(cases));
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].eventText, cases[i].read) << i;

  // Built, the first is a trigger named "splash" and the second plays "splash".
  MemoryDisplayDevice device;
  ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
  SpriteInfo info;
  ASSERT_TRUE(SpriteLoader::Decode(bytes, &device, false, info, &error)) << error;
  ManualSystemClock clock{0};
  // Builds straight from the decoded info, without a loader or its cache.
  SpritePtr sprite = SpriteLoader::Build(info, 0, &clock, 0, nullptr);
  ASSERT_NE(sprite, nullptr);
  auto* track = static_cast<FrameTrack*>(sprite->GetAnimation(0)->FindTrack(0));
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->GetFrame(0)->events.size(), 1u);
  auto* trigger = dynamic_cast<FrameSoundTriggerEvent*>(track->GetFrame(0)->events[0].get());
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->GetName(), "splash");
  ASSERT_EQ(track->GetFrame(1)->events.size(), 1u);
  EXPECT_NE(dynamic_cast<FrameSoundEvent*>(track->GetFrame(1)->events[0].get()), nullptr);
  EXPECT_TRUE(track->GetFrame(3)->events.empty());  // nothing before the zero
}

TEST(SpriteFileDamage, ImagesWithImpossibleSizesAreLeftOut) {
  struct Case {
    const char* what;
    int32_t bits, width, height, pitch, storage, size;
  };
  // Each row breaks one rule. At 32 bits a row of 4 pixels needs 16 bytes, more than the pitch of
  // 8; 4 rows of 8 bytes need 32, more than the 16 given. The huge image has a fitting pitch of
  // 400000, but its rows come to 40,000,000,000 bytes, which no 32-bit size can hold. The zlib
  // case gets 16 zero bytes, which are no valid zlib header.
  const Case cases[] = {
      {"zero width", 32, 0, 2, 8, 0, 16},
      {"pitch shorter than a row", 32, 4, 2, 8, 0, 16},
      {"raw data shorter than the rows", 32, 2, 4, 8, 0, 16},
      {"unknown depth", 12, 2, 2, 8, 0, 16},
      {"huge image", 32, 100000, 100000, 400000, 0, 16},
      {"negative height", 32, 2, -2, 8, 0, 16},
      {"stream that is not zlib", 32, 2, 2, 8, 1, 16},
  };
  MemoryDisplayDevice device;
  ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
  for (const Case& c : cases) {
    ByteWriter w;
    w.U32(SpriteFile::kTag);
    w.I32(7);
    w.I16(100);
    // No animations, so the single image placed at (0, 0) follows at once and is the one thing
    // that can go wrong.
    w.I16(0);
    w.I16(1);
    w.I32(0);
    w.I32(0);
    w.I32(c.bits);
    w.U32(0xFF0000);
    w.U32(0xFF00);
    w.U32(0xFF);
    w.U32(0xFF000000);
    w.I32(c.width);
    w.I32(c.height);
    w.I32(c.pitch);
    w.I32(c.storage);
    w.I32(c.size);
    w.Zeros(static_cast<size_t>(c.size));
    SpriteInfo info;
    std::string error;
    // Decoding has to succeed: a bad image costs its own surface, not the file.
    ASSERT_TRUE(SpriteLoader::Decode(w.Data(), &device, false, info, &error)) << c.what << ": " << error;
    ASSERT_EQ(info.images.size(), 1u);
    EXPECT_EQ(info.images[0].image, nullptr) << c.what;
  }
}

TEST(SpriteFileDamage, CountsBeyondTheDataFailTheParse) {
  struct Case {
    const char* what;
    std::vector<uint8_t> tail;
  };
  auto header = [](int16_t animations) {
    ByteWriter w;
    w.U32(SpriteFile::kTag);
    w.I32(7);
    w.I16(100);
    w.I16(animations);
    return w.Take();
  };
  // The data ends right after the count, so even 1 promises a record that is not there. -1 covers
  // a negative count and 5000 a large one.
  for (int16_t count : {int16_t(-1), int16_t(5000), int16_t(1)}) {
    SpriteFile file;
    std::string error;
    EXPECT_FALSE(file.Parse(header(count), &error)) << count;
    EXPECT_FALSE(error.empty());
  }
  ByteWriter w;
  w.U32(SpriteFile::kTag);
  // Version 99 is not what fails here, as versions above 7 read as 7. The data ends after 8 bytes,
  // before the default duration.
  w.I32(99);
  SpriteFile file;
  EXPECT_FALSE(file.Parse(w.Data()));
}

}  // namespace
