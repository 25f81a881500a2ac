/*
 * Mixes the playing buffers and the added sources into one stereo float mix and converts that to
 * PCM bytes in the output format. One mutex guards the output format, the lists of playing
 * buffers, 3D buffers and sources, the focus flag and the mix storage, and Render holds it for a
 * whole block. Methods ending in Locked do not take the mutex themselves and rely on the caller
 * holding it. With speakers, Render runs from the callback passed to the SDL output; with manual
 * output, nothing here calls it.
 */
#include "platform/sound/SoundDevice.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sound/SdlAudioOutput.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundSource.h"

namespace Platform {

namespace {

WaveFormat DefaultOutputFormat() { return WaveFormat::Pcm(2, 22050, 16); }

// The derived fields must agree with the basic ones: 16-bit stereo at 22050 Hz needs a blockAlign
// of 2 * 16 / 8 = 4 and 22050 * 4 = 88200 bytes per second.
bool IsSecondaryFormat(const WaveFormat& f) {
  return f.formatTag == kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
         f.samplesPerSec >= SoundBuffer::kFrequencyMin && f.samplesPerSec <= SoundBuffer::kFrequencyMax &&
         f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

// The limits are tested before the cast because converting a float outside the int16_t range is
// undefined. The cast truncates, so half is added away from zero first: 2.5 gives 3 and -2.5 gives
// -3.
int16_t ToSample16(float v) {
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
}

}  // namespace

SoundDevice::SoundDevice(SoundOutput output) : output_(output), outputFormat_(DefaultOutputFormat()) {}

SoundDevice::~SoundDevice() {
  // Stops the audio thread before the mixer goes away.
  if (sdl_) sdl_->Close();
}

// The choice lives in the process environment, so it is shared by all devices. An empty diskFile
// leaves an earlier file name in place, and the disk delay is set without overwriting one that is
// already there.
void SoundDevice::SelectDriver(const std::string& driver, const std::string& diskFile) {
  if (driver.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }
  if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
  // The disk driver waits this long between blocks of about 46 ms: close to the
  // pace of playback, so that streams are refilled in time.
  if (driver == "disk") setenv("SDL_DISKAUDIODELAY", "40", 0);
}

SoundResult SoundDevice::Create(SoundOutput output, std::shared_ptr<SoundDevice>& device) {
  // Cleared first, so that a failed creation leaves the caller with a null device.
  device.reset();
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<SoundDevice> made(new SoundDevice(output));
  if (output == SoundOutput::kSpeakers) {
    made->sdl_ = std::make_unique<SdlAudioOutput>();
    // The callback gets a raw pointer, because a shared one would let the device own itself
    // through its output. The destructor closes the output, so the pointer is not used after that.
    SoundDevice* raw = made.get();
    if (!made->sdl_->Open(made->outputFormat_, [raw](std::span<uint8_t> out) { raw->Render(out); })) {
      return kDsErrNoDriver;
    }
  }
  device = std::move(made);
  return kDsOk;
}

SoundResult SoundDevice::SetCooperativeLevel(const void* /*window*/, uint32_t level) {
  // The level is only checked to lie in 1 to 3; it is not stored.
  if (level < kCooperativeNormal || level > 3) return kDsErrInvalidParam;
  return kDsOk;
}

SoundResult SoundDevice::GetCaps(Caps& caps) const {
  caps = {};
  // A software mixer: every rate, both widths, no hardware buffers.
  caps.flags = kCapsPrimaryMono | kCapsPrimaryStereo | kCapsPrimary8Bit | kCapsPrimary16Bit | kCapsContinuousRate |
               kCapsCertified | kCapsSecondaryMono | kCapsSecondaryStereo | kCapsSecondary8Bit | kCapsSecondary16Bit;
  caps.minSecondarySampleRate = SoundBuffer::kFrequencyMin;
  caps.maxSecondarySampleRate = SoundBuffer::kFrequencyMax;
  caps.primaryBuffers = 1;
  return kDsOk;
}

SoundResult SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc, std::shared_ptr<SoundBuffer>& buffer) {
  buffer.reset();
  if (desc.flags & kBufferPrimary) {
    if (desc.bufferBytes != 0) return kDsErrInvalidParam;
    // shared_from_this needs a device already owned by a shared_ptr, which Create ensures.
    buffer.reset(new SoundBuffer(shared_from_this(), desc));
    return kDsOk;
  }
  // Asking for both locations is a contradiction with its own result, so it is tested before the
  // hardware flag alone.
  if ((desc.flags & kBufferLocHardware) && (desc.flags & kBufferLocSoftware)) return kDsErrInvalidParam;
  // Everything is mixed in software: there are no hardware buffers to hand out.
  if (desc.flags & kBufferLocHardware) return kDsErrAllocated;
  if (!IsSecondaryFormat(desc.format)) return kDsErrBadFormat;
  if (desc.bufferBytes < kBufferSizeMin || desc.bufferBytes > kBufferSizeMax ||
      desc.bufferBytes < desc.format.blockAlign) {
    return kDsErrInvalidParam;
  }
  // A 3D buffer gets its left and right gains from its position, so it must have a single channel
  // and cannot have a pan control as well.
  if ((desc.flags & kBufferCtrl3D) && desc.format.channels != 1) return kDsErrInvalidParam;
  if ((desc.flags & kBufferCtrl3D) && (desc.flags & kBufferCtrlPan)) return kDsErrInvalidParam;
  // Sizes up to kBufferSizeMax, just under 256 MiB, pass the checks, so a failed allocation is
  // turned into a result code here.
  try {
    buffer.reset(new SoundBuffer(shared_from_this(), desc));
  } catch (const std::bad_alloc&) {
    return kDsErrOutOfMemory;
  }
  if (desc.flags & kBufferCtrl3D) {
    std::lock_guard lock(mutex_);
    // The list holds bare pointers and keeps no buffer alive: an entry has to be taken out with
    // Forget3DLocked before its buffer is destroyed.
    buffers3D_.push_back(buffer.get());
  }
  return kDsOk;
}

void SoundDevice::Forget3DLocked(SoundBuffer* buffer) {
  auto it = std::find(buffers3D_.begin(), buffers3D_.end(), buffer);
  if (it != buffers3D_.end()) buffers3D_.erase(it);
}

void SoundDevice::SetPropertySetProvider(PropertySetProvider provider) {
  std::lock_guard lock(mutex_);
  propertySetProvider_ = std::move(provider);
}

SoundResult SoundDevice::QueryPropertySet(const std::shared_ptr<SoundBuffer>& buffer,
                                          std::shared_ptr<KsPropertySet>& out) {
  out.reset();
  if (!buffer || buffer->IsPrimary()) return kDsErrNoInterface;
  // The provider is copied under the lock but called outside it, so it can call back into the
  // device without deadlocking on the non-recursive mutex.
  PropertySetProvider provider;
  {
    std::lock_guard lock(mutex_);
    provider = propertySetProvider_;
  }
  // Without a provider the answer is an object that supports nothing, not an error;
  // kDsErrNoInterface arises here only when a provider returns null.
  out = provider ? provider(*buffer) : std::make_shared<UnsupportedPropertySet>();
  return out ? kDsOk : kDsErrNoInterface;
}

WaveFormat SoundDevice::OutputFormat() const {
  std::lock_guard lock(mutex_);
  return outputFormat_;
}

SoundResult SoundDevice::SetOutputFormat(const WaveFormat& format) {
  {
    std::lock_guard lock(mutex_);
    // An unchanged format returns early, which spares the output a needless close and reopen.
    if (outputFormat_ == format) return kDsOk;
  }
  // The audio thread takes the mixer lock, so the output is reopened outside it.
  if (sdl_ && sdl_->IsOpen()) {
    // Closed before outputFormat_ changes, so that no callback fills a block of the old format
    // with samples laid out in the new one.
    sdl_->Close();
    {
      std::lock_guard lock(mutex_);
      outputFormat_ = format;
    }
    if (!sdl_->Open(format, [this](std::span<uint8_t> out) { Render(out); })) {
      // Keep sounding in the old format rather than not at all.
      std::lock_guard lock(mutex_);
      outputFormat_ = DefaultOutputFormat();
      sdl_->Open(outputFormat_, [this](std::span<uint8_t> out) { Render(out); });
      return kDsErrBadFormat;
    }
    return kDsOk;
  }
  std::lock_guard lock(mutex_);
  outputFormat_ = format;
  return kDsOk;
}

void SoundDevice::StartPlayingLocked(SoundBuffer* buffer) {
  // A buffer listed twice would be mixed twice into the same block, so playing one that already
  // plays must not add it again.
  if (std::find(playing_.begin(), playing_.end(), buffer) == playing_.end()) playing_.push_back(buffer);
}

void SoundDevice::StopPlayingLocked(SoundBuffer* buffer) {
  auto it = std::find(playing_.begin(), playing_.end(), buffer);
  if (it != playing_.end()) playing_.erase(it);
}

void SoundDevice::AddSource(SoundSource* source) {
  std::lock_guard lock(mutex_);
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void SoundDevice::RemoveSource(SoundSource* source) {
  // Taking the lock waits for a running Render to finish, so once this returns the source is no
  // longer mixed and its owner can destroy it.
  std::lock_guard lock(mutex_);
  std::erase(sources_, source);
}

void SoundDevice::SetFocus(bool focused) {
  std::lock_guard lock(mutex_);
  focused_ = focused;
}

bool SoundDevice::HasFocus() const {
  std::lock_guard lock(mutex_);
  return focused_;
}

void SoundDevice::Render(std::span<uint8_t> out) {
  std::lock_guard lock(mutex_);
  const WaveFormat& f = outputFormat_;
  // Guards the division below against a format whose blockAlign is zero.
  const uint32_t blockAlign = f.blockAlign ? f.blockAlign : 1;
  const uint32_t frames = static_cast<uint32_t>(out.size() / blockAlign);
  // The mix only grows, so blocks of a steady size stop allocating after the first.
  if (mix_.size() < static_cast<size_t>(frames) * 2) mix_.resize(static_cast<size_t>(frames) * 2);
  std::fill_n(mix_.begin(), static_cast<size_t>(frames) * 2, 0.0f);
  // Erasing moves the next buffer into slot i, so i advances only when the current buffer stays. A
  // buffer silenced for lack of focus stays listed; one whose MixLocked returns false has ended
  // and is dropped.
  for (size_t i = 0; i < playing_.size();) {
    if (!focused_ && !playing_[i]->HasGlobalFocus()) {
      ++i;
    } else if (playing_[i]->MixLocked(mix_.data(), frames, f.samplesPerSec)) {
      ++i;
    } else {
      playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Sources are mixed whether or not the program has the focus.
  for (SoundSource* source : sources_) source->Mix(mix_.data(), frames, f.samplesPerSec);
  uint8_t* p = out.data();
  for (uint32_t i = 0; i < frames; ++i) {
    float l = mix_[2 * i];
    float r = mix_[2 * i + 1];
    if (f.channels == 1) {
      float m = (l + r) * 0.5f;
      l = m;
      r = m;
    }
    for (int c = 0; c < f.channels; ++c) {
      int16_t s = ToSample16(c == 0 ? l : r);
      // 8-bit PCM is unsigned with silence at 128, so the high byte is shifted up: -32768 gives 0,
      // 0 gives 128 and 32767 gives 255. 16-bit samples go out low byte first, whatever the host's
      // byte order.
      if (f.bitsPerSample == 8) {
        *p++ = static_cast<uint8_t>((s >> 8) + 128);
      } else {
        *p++ = static_cast<uint8_t>(s & 0xFF);
        *p++ = static_cast<uint8_t>((s >> 8) & 0xFF);
      }
    }
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames) * blockAlign, out.end(), uint8_t{0});
}

}  // namespace Platform
