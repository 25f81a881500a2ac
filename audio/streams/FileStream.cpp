/*
 * Serves a file's bytes either directly from the C file or from a copy of the whole file in
 * memory. Open makes the choice by size and the autoStreaming setting, but only reserves the copy;
 * the first Read fills it. For a preloaded file the reading position is position_, otherwise it is
 * that of the C file, and Seek, Read and Clone keep to this split. Streams come from a pool with
 * one reference and go back to it at the last Release.
 */
#include "audio/streams/FileStream.h"

#include <algorithm>
#include <cstring>

#include "audio/core/AudioContext.h"
#include "platform/files/HostPath.h"

namespace Audio {

namespace {

// Tells whether the base folder may be put in front: "fx/a.wav" qualifies, while an empty path, a
// leading separator or a drive such as "C:" does not.
bool IsRelative(const std::string& path) {
  if (path.empty()) return false;
  if (Platform::IsSeparator(path[0])) return false;
  return !(path.size() > 1 && path[1] == ':');
}

std::FILE* OpenForReading(const std::string& path) {
  auto host = Platform::ResolveExisting(path);
  if (!host) return nullptr;
  return std::fopen(host->c_str(), "rb");
}

}  // namespace

ObjectPool<FileStream>& FileStream::Pool() {
  static ObjectPool<FileStream> pool;
  return pool;
}

AudioStreamPtr FileStream::Create() {
  FileStream* stream = Pool().Take();
  stream->AddRef();
  return AudioStreamPtr(stream);
}

FileStream::~FileStream() = default;

uint32_t FileStream::AddRef() { return ++references_; }

uint32_t FileStream::Release() {
  uint32_t left = --references_;
  if (left == 0) {
    // The object lives on in the pool, so Close must put every per-file field back before the next
    // taker gets it.
    Close();
    Pool().Return(this);
  }
  return left;
}

void FileStream::Close() {
  file_.reset();
  size_ = 0;
  path_.clear();
  preload_ = false;
  filled_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
  position_ = 0;
}

ComResult FileStream::Open(const std::string& path) {
  // An open stream is not reopened; it keeps its file and position.
  if (file_) return kEFail;
  path_ = path;
  file_.reset(OpenForReading(path));
  if (!file_ && IsRelative(path)) {
    // The same name under the audio manager's base folder.
    const std::string& base = AudioContext::Instance().BasePath();
    if (!base.empty()) file_.reset(OpenForReading(base + "/" + path));
  }
  if (!file_) {
    path_.clear();
    return kEFail;
  }
  std::fseek(file_.get(), 0, SEEK_END);
  long end = std::ftell(file_.get());
  std::fseek(file_.get(), 0, SEEK_SET);
  size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
  if (size_ <= kPreloadLimit && AudioContext::Instance().Settings().autoStreaming) {
    preload_ = true;
    buffer_.resize(size_);
  }
  return kSOk;
}

ComResult FileStream::Read(void* buffer, uint32_t count, uint32_t* read) {
  if (read) *read = 0;
  if (!file_) return kEFail;
  if (preload_) {
    if (!filled_) {
      std::fseek(file_.get(), 0, SEEK_SET);
      // filled_ stays false after a short read, so the next Read starts again from the first byte.
      if (std::fread(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) return kEFail;
      filled_ = true;
    }
    // A position past the end (a seek may go there) reads nothing.
    uint64_t n = position_ < size_ ? std::min<uint64_t>(count, size_ - position_) : 0;
    if (n) std::memcpy(buffer, buffer_.data() + position_, n);
    // With 100 bytes and position_ at 90, a request for 20 copies 10 and leaves position_ at 100.
    position_ += n;
    if (read) *read = static_cast<uint32_t>(n);
    return kSOk;
  }
  size_t n = std::fread(buffer, 1, count, file_.get());
  if (read) *read = static_cast<uint32_t>(n);
  // A short count is still a success; callers see the end of the file from the number of bytes
  // read.
  return kSOk;
}

ComResult FileStream::Write(const void*, uint32_t, uint32_t* written) {
  if (written) *written = 0;
  return kENotImpl;
}

uint64_t FileStream::CurrentPosition() {
  if (preload_) return position_;
  long at = std::ftell(file_.get());
  return at > 0 ? static_cast<uint64_t>(at) : 0;
}

ComResult FileStream::Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) {
  if (!file_) return kEFail;
  if (preload_) {
    int64_t base = 0;
    if (origin == kSeekCur) {
      base = static_cast<int64_t>(position_);
    } else if (origin == kSeekEnd) {
      base = static_cast<int64_t>(size_);
    } else if (origin != kSeekSet) {
      return kEInvalidArg;
    }
    int64_t target = base + offset;
    // Only positions before the start are refused; one past the end is kept.
    if (target < 0) return kEFail;
    position_ = static_cast<uint64_t>(target);
    if (newPosition) *newPosition = position_;
    return kSOk;
  }
  int whence = origin == kSeekCur ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
  if (origin > kSeekEnd) return kEInvalidArg;
  if (std::fseek(file_.get(), static_cast<long>(offset), whence) != 0) return kEFail;
  if (newPosition) *newPosition = CurrentPosition();
  return kSOk;
}

ComResult FileStream::Stat(AudioStreamStat* stat, uint32_t flag) {
  if (!stat) return kEInvalidArg;
  *stat = {};
  if (flag != kStatNoName) {
    stat->hasName = true;
    stat->name = path_.substr(0, 259);
  }
  stat->type = 2;
  stat->size = size_;
  return kSOk;
}

ComResult FileStream::Clone(AudioStreamPtr& clone) {
  clone.reset();
  if (!file_) return kEFail;
  AudioStreamPtr made;
  // The clone opens the file anew by the path first given, so it has its own position, set here to
  // the current one, and both can then be read independently.
  if (!AudioContext::Instance().CreateStream(made)) return kEFail;
  if (made->Open(path_) != kSOk) return kEFail;
  if (made->Seek(static_cast<int64_t>(CurrentPosition()), kSeekSet, nullptr) != kSOk) return kEFail;
  clone = std::move(made);
  return kSOk;
}

}  // namespace Audio
