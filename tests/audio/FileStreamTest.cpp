/*
 * Runs file streams obtained from the audio manager through opening, seeking, reading, cloning and
 * pooling. StartWith restarts the manager with the settings a test needs, and the test then takes
 * a stream from CreateStream and opens a file on it. With autoStreaming on, the 100-byte file is
 * preloaded; with it off, the 300000-byte file is read directly. The pool is static, so its counts
 * carry over from one test to the next.
 */
#include "audio/streams/FileStream.h"

#include <gtest/gtest.h>

#include "tests/audio/AudioFixture.h"

namespace {

class FileStreamTest : public QelTest::AudioFixture {
 protected:
  // Shuts the manager down first so that Initialize takes the new settings. Call it before
  // CreateStream.
  void StartWith(bool autoStreaming, const std::string& basePath = {}) {
    Manager().Shutdown();
    auto settings = QelTest::ManualSettings();
    settings.autoStreaming = autoStreaming;
    settings.basePath = basePath;
    ASSERT_TRUE(Manager().Initialize(settings));
  }
};

TEST_F(FileStreamTest, PreloadedFileSeeksFromTheEndAndReadsNothingBeyondIt) {
  StartWith(true);
  std::string bytes(100, 'a');
  // Each byte holds its own offset, so the first byte read shows where the stream stood: 10 back
  // from 100 is 90.
  for (int i = 0; i < 100; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(i);
  const std::string path = folder_.Write("hundred.bin", bytes);
  Audio::AudioStreamPtr stream;
  ASSERT_TRUE(Manager().CreateStream(stream));
  ASSERT_EQ(stream->Open(path), Audio::kSOk);
  EXPECT_TRUE(static_cast<Audio::FileStream&>(*stream).IsPreloaded());
  EXPECT_EQ(stream->Open(path), Audio::kEFail);  // already open
  uint64_t at = 0;
  ASSERT_EQ(stream->Seek(-10, Audio::IAudioStream::kSeekEnd, &at), Audio::kSOk);
  EXPECT_EQ(at, 90u);
  uint8_t buffer[32];
  uint32_t read = 0;
  ASSERT_EQ(stream->Read(buffer, 32, &read), Audio::kSOk);
  EXPECT_EQ(read, 10u);
  EXPECT_EQ(buffer[0], 90);
  // Past the end: allowed, and reads nothing.
  ASSERT_EQ(stream->Seek(1000, Audio::IAudioStream::kSeekSet, &at), Audio::kSOk);
  ASSERT_EQ(stream->Read(buffer, 32, &read), Audio::kSOk);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(stream->Seek(-1, Audio::IAudioStream::kSeekSet, &at), Audio::kEFail);
  Audio::AudioStreamPtr clone;
  // The clone takes over the position, so its first byte is 42. A null result pointer is accepted.
  ASSERT_EQ(stream->Seek(42, Audio::IAudioStream::kSeekSet, nullptr), Audio::kSOk);
  ASSERT_EQ(stream->Clone(clone), Audio::kSOk);
  ASSERT_EQ(clone->Read(buffer, 1, &read), Audio::kSOk);
  EXPECT_EQ(buffer[0], 42);
}

TEST_F(FileStreamTest, DirectFileReadsAndReportsItsSizeAndName) {
  StartWith(false);
  const std::string path = folder_.Write("Some.bin", std::string(300000, 'z'));
  Audio::AudioStreamPtr stream;
  ASSERT_TRUE(Manager().CreateStream(stream));
  // Any letter case and either separator find the file.
  std::string spelled = path;
  // The last 8 characters are the file name, so the folder keeps its spelling. Stat later reports
  // the name as passed to Open, not as on disk.
  spelled.replace(spelled.size() - 8, 8, "SOME.BIN");
  ASSERT_EQ(stream->Open(spelled), Audio::kSOk);
  EXPECT_FALSE(static_cast<Audio::FileStream&>(*stream).IsPreloaded());
  Audio::AudioStreamStat stat;
  ASSERT_EQ(stream->Stat(&stat, Audio::IAudioStream::kStatDefault), Audio::kSOk);
  EXPECT_TRUE(stat.hasName);
  EXPECT_EQ(stat.name, spelled);
  EXPECT_EQ(stat.size, 300000u);
  // Reuses the filled stat, so the earlier name has to be cleared.
  ASSERT_EQ(stream->Stat(&stat, Audio::IAudioStream::kStatNoName), Audio::kSOk);
  EXPECT_FALSE(stat.hasName);
  EXPECT_TRUE(stat.name.empty());
  EXPECT_EQ(stream->Stat(nullptr, 0), Audio::kEInvalidArg);
  uint32_t written = 9;
  EXPECT_EQ(stream->Write("x", 1, &written), Audio::kENotImpl);
  uint64_t at = 0;
  ASSERT_EQ(stream->Seek(-10, Audio::IAudioStream::kSeekEnd, &at), Audio::kSOk);
  EXPECT_EQ(at, 299990u);
}

TEST_F(FileStreamTest, NameOnlyUnderTheBaseFolderIsFoundThere) {
  folder_.Write("base/only-here.wav", "RIFF");
  StartWith(false, folder_ / "base");
  Audio::AudioStreamPtr stream;
  ASSERT_TRUE(Manager().CreateStream(stream));
  EXPECT_EQ(stream->Open("only-here.wav"), Audio::kSOk);
  Audio::AudioStreamPtr other;
  ASSERT_TRUE(Manager().CreateStream(other));
  EXPECT_EQ(other->Open("nowhere.wav"), Audio::kEFail);
  uint32_t read = 0;
  char c;
  // A failed Open leaves nothing to read from.
  EXPECT_EQ(other->Read(&c, 1, &read), Audio::kEFail);
}

TEST_F(FileStreamTest, LastReleaseReturnsTheStreamToItsPool) {
  const size_t free = Audio::FileStream::Pool().FreeCount();
  const size_t made = Audio::FileStream::Pool().Size();
  {
    Audio::AudioStreamPtr stream;
    ASSERT_TRUE(Manager().CreateStream(stream));
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
  }
  // With an empty pool the stream is the first one made, giving 1 and 1. Otherwise a free one is
  // reused and both counts end as they began.
  EXPECT_EQ(Audio::FileStream::Pool().Size(), made == 0 ? 1u : made);
  EXPECT_EQ(Audio::FileStream::Pool().FreeCount(), made == 0 ? 1u : free);
}

}  // namespace
