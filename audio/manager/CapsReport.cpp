/*
 * Writes the device's capability flags as sentences and its figures as numbers into the message
 * log. ReportCaps reads the structure it is given and changes nothing, so the decision between
 * hardware and software mixing is left to its caller.
 */
#include "audio/manager/CapsReport.h"

#include "audio/core/MessageLog.h"

namespace Audio {

namespace {

// Supplies the verb for a line's %s: a set bit gives "is", a clear one "is not".
const char* IsOrNot(uint32_t flags, uint32_t flag) { return (flags & flag) ? "is" : "is not"; }
// The same test for lines built with a plain verb, giving for example "does not support".
const char* DoesOrNot(uint32_t flags, uint32_t flag) { return (flags & flag) ? "does" : "does not"; }

}  // namespace

void ReportCaps(const Platform::SoundDevice::Caps& caps) {
  const uint32_t f = caps.flags;
  using D = Platform::SoundDevice;
  Log("Reporting sound driver caps...");
  Log("\tSound Driver %s certified or is a WDM driver.", IsOrNot(f, D::kCapsCertified));
  Log("\tSound Driver %s support variable sample rate playback.", DoesOrNot(f, D::kCapsContinuousRate));
  // Here a set flag reports a limitation, while in the other flag lines it reports a certification
  // or a supported feature.
  Log("\tSound Driver %s being emulated with waveform audio functions.", IsOrNot(f, D::kCapsEmulatedDriver));
  Log("\tSound Driver %s support 16-bit primary buffers.", DoesOrNot(f, D::kCapsPrimary16Bit));
  Log("\tSound Driver %s support 8-bit primary buffers.", DoesOrNot(f, D::kCapsPrimary8Bit));
  Log("\tSound Driver %s support mono primary buffers.", DoesOrNot(f, D::kCapsPrimaryMono));
  Log("\tSound Driver %s support stereo primary buffers.", DoesOrNot(f, D::kCapsPrimaryStereo));
  Log("\tSound Driver %s support 16-bit secondary buffers.", DoesOrNot(f, D::kCapsSecondary16Bit));
  Log("\tSound Driver %s support 8-bit secondary buffers.", DoesOrNot(f, D::kCapsSecondary8Bit));
  Log("\tSound Driver %s support mono secondary buffers.", DoesOrNot(f, D::kCapsSecondaryMono));
  Log("\tSound Driver %s support stereo secondary buffers.", DoesOrNot(f, D::kCapsSecondaryStereo));
  const auto& c = caps;
  // The %d in the formats expects an int, so the unsigned fields are converted before they pass
  // through the variable arguments. A value above 2147483647 shows as negative: 4294967295 appears
  // as -1.
  auto n = [](uint32_t v) { return static_cast<int>(v); };
  Log("\tMinimum secondary buffer sample rate = %d", n(c.minSecondarySampleRate));
  Log("\tMaximum secondary buffer sample rate = %d", n(c.maxSecondarySampleRate));
  Log("\tNumber of primary buffers = %d", n(c.primaryBuffers));
  // The audio manager compares this figure with its minimum of 2D voices.
  Log("\tMaximum hardware buffers = %d", n(c.maxHwMixingAllBuffers));
  Log("\tMaximum hardware static buffers = %d", n(c.maxHwMixingStaticBuffers));
  Log("\tMaximum hardware streaming buffers = %d", n(c.maxHwMixingStreamingBuffers));
  Log("\tFree hardware buffers = %d", n(c.freeHwMixingAllBuffers));
  Log("\tFree hardware static buffers = %d", n(c.freeHwMixingStaticBuffers));
  Log("\tFree hardware streaming buffers = %d", n(c.freeHwMixingStreamingBuffers));
  Log("\tMaximum hardware 3D buffers = %d", n(c.maxHw3DAllBuffers));
  Log("\tMaximum hardware 3D static buffers = %d", n(c.maxHw3DStaticBuffers));
  Log("\tMaximum hardware 3D streaming buffers = %d", n(c.maxHw3DStreamingBuffers));
  // The audio manager's 3D decision uses this free count, not the maximum logged above, so buffers
  // already taken count against it.
  Log("\tFree hardware 3D buffers = %d", n(c.freeHw3DAllBuffers));
  Log("\tFree hardware 3D static buffers = %d", n(c.freeHw3DStaticBuffers));
  Log("\tFree hardware 3D streaming buffers = %d", n(c.freeHw3DStreamingBuffers));
  // The memory figures are in bytes, although the log line gives no unit.
  Log("\tTotal hardware memory = %d", n(c.totalHwMemBytes));
  Log("\tFree hardware memory = %d", n(c.freeHwMemBytes));
  Log("\tMax contiguous free memory = %d", n(c.maxContigFreeHwMemBytes));
  Log("\tHardware buffer data transfer rate = %d", n(c.unlockTransferRateHwBuffers));
  Log("\tCPU overhead for software buffers = %d", n(c.playCpuOverheadSwBuffers));
}

}  // namespace Audio
