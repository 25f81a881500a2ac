/*
 * Moves a block of pixels between RGB layouts by choosing one row kernel and running it over the
 * block. ConvertPixels checks layouts, sizes, pitches and overlap first, because the kernels check
 * nothing themselves. A pair of named layouts gets a kernel with its shifts and widths compiled
 * in, in a 256-bit variant where processor and switch allow it; any other pair shares nine table
 * kernels, fed by a TablePlan built for that call. Both routes use the same rounding formula, so
 * the choice affects speed and not results. In-place conversion feeds the same kernels from a
 * scratch buffer.
 */
#include "QelSDK/src/surface/ConvertPixels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace Qel {
namespace {

using Kernel = void (*)(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination, ptrdiff_t destinationPitch,
                        int width, int height, const void* plan);

// Uses memcpy instead of a pointer cast, so the rows need not be aligned for T. The bytes are read
// in the processor's own order.
template <typename T>
inline T LoadCell(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <typename T>
inline void StoreCell(uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

// Maps a cell size in bytes to the integer that holds one pixel. Only 1, 2 and 4 are defined, so a
// kernel for any other size does not compile.
template <int Bytes>
struct Cell;
template <>
struct Cell<1> {
  using Type = uint8_t;
};
template <>
struct Cell<2> {
  using Type = uint16_t;
};
template <>
struct Cell<4> {
  using Type = uint32_t;
};

// ---------------------------------------------------------------------------
// Kernels for the named layouts: every shift, width and divisor is a constant,
// so the compiler turns the rounding division into multiplications and
// vectorises the rows.

// The rounding division of RescaleChannel as a multiplication and a shift of a
// 16-bit numerator, proven exact for every source value at compile time; a
// multiplier of 0 when no such pair exists.
struct Divisor {
  uint32_t multiplier;
  int shift;
};

// Tries growing shifts until the rounded-up multiplier matches the division for every source
// value. From 4 to 8 bits the divisor is 30, and shift 16 gives 65536 / 30 rounded up = 2185.
// Value 1 then has the numerator 15 + 2 * 255 = 525, and 525 * 2185 >> 16 is 17, the same as 525 /
// 30.
constexpr Divisor FindDivisor(int sourceBits, int destinationBits) {
  const uint32_t sourceMax = (1u << sourceBits) - 1u;
  const uint32_t destinationMax = (1u << destinationBits) - 1u;
  // The largest numerator has to fit 16 bits. From 5 to 8 bits it is 31 + 2 * 31 * 255 = 15841,
  // which fits; from 8 to 8 bits it would be 130305, which does not.
  if (sourceMax + 2u * sourceMax * destinationMax > 0xFFFFu) return {0, 0};
  const uint32_t divisor = 2u * sourceMax;
  for (int shift = 16; shift < 32; ++shift) {
    const uint64_t multiplier = ((uint64_t{1} << shift) + divisor - 1) / divisor;
    // The multiplier only grows with the shift, so the search can end here. The limit also keeps
    // its product with a 16-bit numerator inside 32 bits, which PlaceChannel relies on.
    if (multiplier > 0xFFFFu) break;
    bool exact = true;
    for (uint32_t v = 0; v <= sourceMax && exact; ++v) {
      const uint32_t numerator = sourceMax + 2u * v * destinationMax;
      exact = ((numerator * multiplier) >> shift) == numerator / divisor;
    }
    if (exact) return {static_cast<uint32_t>(multiplier), shift};
  }
  return {0, 0};
}

// Yields one channel at its destination position with zeros around it, so that four results can be
// ORed together. The cases for absent channels must come before the rescaling, which divides by
// twice sourceMax, and that is 0 for a channel of no bits.
template <int SourceBits, int SourceShift, int DestinationBits, int DestinationShift, bool IsAlpha, bool NarrowLanes>
inline uint32_t PlaceChannel(uint32_t pixel) {
  if constexpr (DestinationBits == 0) {
    return 0;
  } else if constexpr (SourceBits == 0) {
    return IsAlpha ? ((1u << DestinationBits) - 1u) << DestinationShift : 0u;
  } else {
    const uint32_t value = (pixel >> SourceShift) & ((1u << SourceBits) - 1u);
    if constexpr (SourceBits == DestinationBits) {
      return value << DestinationShift;
    } else {
      constexpr Divisor divisor = FindDivisor(SourceBits, DestinationBits);
      constexpr uint32_t sourceMax = (1u << SourceBits) - 1u;
      constexpr uint32_t destinationMax = (1u << DestinationBits) - 1u;
      if constexpr (NarrowLanes && divisor.multiplier != 0) {
        // 16-bit lanes: the numerator fits, and the division is a high multiply.
        const uint16_t numerator = static_cast<uint16_t>(sourceMax + 2u * value * destinationMax);
        return ((static_cast<uint32_t>(numerator) * divisor.multiplier) >> divisor.shift) << DestinationShift;
      } else {
        // Adding sourceMax, half the divisor, turns truncation into rounding: 200 going from 8 to
        // 5 bits is (255 + 2 * 200 * 31) / 510 = 12655 / 510 = 24.
        return ((sourceMax + 2u * value * destinationMax) / (2u * sourceMax)) << DestinationShift;
      }
    }
  }
}

// Inlining is forced so that the loops are compiled inside each caller with that caller's
// instruction set. A separate copy called from NamedKernelWide would be built without AVX2 and
// gain nothing.
template <PixelLayout S, PixelLayout D>
[[gnu::always_inline]] inline void NamedRows(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                             ptrdiff_t destinationPitch, int width, int height) {
  using SourceCell = typename Cell<S.CellBytes()>::Type;
  using DestinationCell = typename Cell<D.CellBytes()>::Type;
  // 16-bit lanes pay off where the source cells are 16 bits or narrower.
  constexpr bool narrow = S.CellBytes() <= 2;
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = source + row * sourcePitch;
    uint8_t* out = destination + row * destinationPitch;
    for (int i = 0; i < width; ++i) {
      const uint32_t pixel = LoadCell<SourceCell>(in + i * sizeof(SourceCell));
      // Destination bits that belong to no channel come out as 0.
      const uint32_t result = PlaceChannel<S.alphaBits, S.alphaShift, D.alphaBits, D.alphaShift, true, narrow>(pixel) |
                              PlaceChannel<S.redBits, S.redShift, D.redBits, D.redShift, false, narrow>(pixel) |
                              PlaceChannel<S.greenBits, S.greenShift, D.greenBits, D.greenShift, false, narrow>(pixel) |
                              PlaceChannel<S.blueBits, S.blueShift, D.blueBits, D.blueShift, false, narrow>(pixel);
      StoreCell<DestinationCell>(out + i * sizeof(DestinationCell), static_cast<DestinationCell>(result));
    }
  }
}

template <PixelLayout S, PixelLayout D>
void NamedKernel(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination, ptrdiff_t destinationPitch,
                 int width, int height, const void*) {
  NamedRows<S, D>(source, sourcePitch, destination, destinationPitch, width, height);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define QEL_WIDE_VECTORS 1
// The same rows compiled for processors with 256-bit vectors, chosen at run time.
template <PixelLayout S, PixelLayout D>
[[gnu::target("avx2")]] void NamedKernelWide(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                             ptrdiff_t destinationPitch, int width, int height, const void*) {
  NamedRows<S, D>(source, sourcePitch, destination, destinationPitch, width, height);
}

bool gWideAllowed = true;

// The processor is queried once, on the first call, but the switch is read each time, so a change
// applies from the next conversion. A wide kernel may be called only after this answers true,
// since its instructions fault on a processor without AVX2.
bool HasWideVectors() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide && gWideAllowed;
}
#endif

// 24-bit layouts share the kernels of their 32-bit cells.
constexpr PixelLayout Normalised(PixelLayout layout) {
  // Only the pixel size changes, so a 24-bit layout compares equal to a 32-bit one with the same
  // channels.
  if (layout.bitsPerPixel == 24) layout.bitsPerPixel = 32;
  return layout;
}

// Each layout is paired with every one, itself included: six give 36 kernels, plus 36 wide ones
// where those are built. A seventh would make it 49 of each.
constexpr std::array<PixelLayout, 6> kNamedLayouts = {
    PixelLayout::From(PixelFormat::A8R8G8B8), PixelLayout::From(PixelFormat::X8R8G8B8),
    PixelLayout::From(PixelFormat::R5G6B5),   PixelLayout::From(PixelFormat::X1R5G5B5),
    PixelLayout::From(PixelFormat::A1R5G5B5), PixelLayout::From(PixelFormat::A4R4G4B4),
};

struct NamedPair {
  PixelLayout source;
  PixelLayout destination;
  Kernel kernel;
  Kernel wideKernel;
};

// Splits a running index into a pair: the quotient by n picks the source, the remainder the
// destination. With n = 6, index 8 is source 1 (X8R8G8B8) and destination 2 (R5G6B5).
template <size_t... I>
constexpr auto MakeNamedPairs(std::index_sequence<I...>) {
  constexpr size_t n = kNamedLayouts.size();
  return std::array<NamedPair, sizeof...(I)>{NamedPair{kNamedLayouts[I / n], kNamedLayouts[I % n],
                                                       &NamedKernel<kNamedLayouts[I / n], kNamedLayouts[I % n]>,
#ifdef QEL_WIDE_VECTORS
                                                       &NamedKernelWide<kNamedLayouts[I / n], kNamedLayouts[I % n]>
#else
                                                       nullptr
#endif
  }...};
}

constexpr auto kNamedPairs = MakeNamedPairs(std::make_index_sequence<kNamedLayouts.size() * kNamedLayouts.size()>{});

// ---------------------------------------------------------------------------
// Any other layout: one table per channel maps the source field to its placed
// destination bits.

struct TablePlan {
  // 256 entries are enough because a convertible layout has no channel wider than 8 bits. An
  // unused channel keeps mask 0 and reads entry 0, which must therefore stay 0.
  std::array<std::array<uint32_t, 256>, 4> tables{};
  std::array<uint32_t, 4> masks{};
  std::array<int, 4> shifts{};
  uint32_t constant = 0;
};

// Expects a newly constructed plan: masks and shifts are reset here, but old table entries are not
// cleared and constant only gains bits.
void MakePlan(const PixelLayout& s, const PixelLayout& d, TablePlan& plan) {
  const int sourceBits[4] = {s.alphaBits, s.redBits, s.greenBits, s.blueBits};
  const int sourceShifts[4] = {s.alphaShift, s.redShift, s.greenShift, s.blueShift};
  const int destinationBits[4] = {d.alphaBits, d.redBits, d.greenBits, d.blueBits};
  const int destinationShifts[4] = {d.alphaShift, d.redShift, d.greenShift, d.blueShift};
  for (int c = 0; c < 4; ++c) {
    auto& table = plan.tables[static_cast<size_t>(c)];
    plan.masks[static_cast<size_t>(c)] = 0;
    plan.shifts[static_cast<size_t>(c)] = 0;
    if (destinationBits[c] == 0) continue;
    if (sourceBits[c] == 0) {
      // Channel 0 is alpha. With 8 alpha bits at shift 24 this sets 0xFF000000 in every result,
      // while a missing colour adds nothing.
      if (c == 0) plan.constant |= ((1u << destinationBits[c]) - 1u) << destinationShifts[c];
      continue;
    }
    const uint32_t sourceMax = (1u << sourceBits[c]) - 1u;
    plan.masks[static_cast<size_t>(c)] = sourceMax;
    plan.shifts[static_cast<size_t>(c)] = sourceShifts[c];
    for (uint32_t v = 0; v <= sourceMax; ++v) {
      // The 5-bit value 16 going to 8 bits at shift 16 is stored as 132 << 16, since (31 + 2 * 16
      // * 255) / 62 = 132.
      table[v] = RescaleChannel(v, sourceBits[c], destinationBits[c]) << destinationShifts[c];
    }
  }
}

template <int SourceBytes, int DestinationBytes>
void TableKernel(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination, ptrdiff_t destinationPitch,
                 int width, int height, const void* planPointer) {
  using SourceCell = typename Cell<SourceBytes>::Type;
  using DestinationCell = typename Cell<DestinationBytes>::Type;
  const TablePlan& plan = *static_cast<const TablePlan*>(planPointer);
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = source + row * sourcePitch;
    uint8_t* out = destination + row * destinationPitch;
    for (int i = 0; i < width; ++i) {
      const uint32_t pixel = LoadCell<SourceCell>(in + i * SourceBytes);
      uint32_t result = plan.constant;
      // The mask is the channel's own maximum, so the index stays inside the table whatever the
      // pixel's other bits hold.
      for (size_t c = 0; c < 4; ++c) result |= plan.tables[c][(pixel >> plan.shifts[c]) & plan.masks[c]];
      StoreCell<DestinationCell>(out + i * DestinationBytes, static_cast<DestinationCell>(result));
    }
  }
}

Kernel TableKernelFor(int sourceBytes, int destinationBytes) {
  static const Kernel kKernels[3][3] = {
      {&TableKernel<1, 1>, &TableKernel<1, 2>, &TableKernel<1, 4>},
      {&TableKernel<2, 1>, &TableKernel<2, 2>, &TableKernel<2, 4>},
      {&TableKernel<4, 1>, &TableKernel<4, 2>, &TableKernel<4, 4>},
  };
  auto index = [](int bytes) { return bytes == 1 ? 0 : bytes == 2 ? 1 : 2; };
  return kKernels[index(sourceBytes)][index(destinationBytes)];
}

// The bytes [first, last) that `height` rows of `rowBytes` cover, the rows
// `pitch` bytes apart from the first (upwards for a negative pitch).
struct Extent {
  uintptr_t first;
  uintptr_t last;
};

// Needs a height of at least 1. Three rows of 12 bytes starting at 1000 cover [1000, 1044) at
// pitch 16 and [968, 1012) at pitch -16; padding after the last row is not counted.
Extent ExtentOf(const void* pixels, ptrdiff_t pitch, int height, ptrdiff_t rowBytes) {
  const auto start = reinterpret_cast<uintptr_t>(pixels);
  const ptrdiff_t span = static_cast<ptrdiff_t>(height - 1) * pitch;
  if (span < 0) return {start - static_cast<uintptr_t>(-span), start + static_cast<uintptr_t>(rowBytes)};
  return {start, start + static_cast<uintptr_t>(span + rowBytes)};
}

// Widened before the negation, because the lowest int has no positive counterpart in int.
ptrdiff_t Magnitude(int pitch) { return pitch < 0 ? -static_cast<ptrdiff_t>(pitch) : pitch; }

}  // namespace

void UseWideConversionKernels([[maybe_unused]] bool enabled) {
#ifdef QEL_WIDE_VECTORS
  gWideAllowed = enabled;
#endif
}

bool ConvertPixels(int width, int height, const void* source, int sourcePitch, const PixelLayout& sourceLayout,
                   void* destination, int destinationPitch, const PixelLayout& destinationLayout) {
  if (!sourceLayout.IsConvertible() || !destinationLayout.IsConvertible()) return false;
  if (width < 0 || height < 0) return false;
  // An empty block succeeds before the pointers are looked at, so null buffers are accepted for
  // it, though an unconvertible layout is not.
  if (width == 0 || height == 0) return true;
  if (!source || !destination) return false;
  const int sourceBytes = sourceLayout.CellBytes();
  const int destinationBytes = destinationLayout.CellBytes();
  const ptrdiff_t sourceRow = static_cast<ptrdiff_t>(width) * sourceBytes;
  const ptrdiff_t destinationRow = static_cast<ptrdiff_t>(width) * destinationBytes;
  if (Magnitude(sourcePitch) < sourceRow || Magnitude(destinationPitch) < destinationRow) return false;

  // Equal cell sizes and pitches put each result exactly on the pixel it came from. The same
  // buffer with different pitches goes on to the overlap test and is refused there.
  const bool inPlace = source == destination && sourceBytes == destinationBytes && sourcePitch == destinationPitch;
  if (!inPlace) {
    const Extent in = ExtentOf(source, sourcePitch, height, sourceRow);
    const Extent out = ExtentOf(destination, destinationPitch, height, destinationRow);
    // Buffers that merely touch pass. Gaps between rows count as covered, so converting the left
    // half of an image into its right half is refused when there is more than one row.
    if (in.first < out.last && out.first < in.last) return false;
  }

  Kernel kernel = nullptr;
  const void* plan = nullptr;
  const PixelLayout s = Normalised(sourceLayout);
  const PixelLayout d = Normalised(destinationLayout);
  for (const NamedPair& pair : kNamedPairs) {
    if (pair.source == s && pair.destination == d) {
      kernel = pair.kernel;
#ifdef QEL_WIDE_VECTORS
      if (HasWideVectors()) kernel = pair.wideKernel;
#endif
      break;
    }
  }
  // Declared outside the branch so that the tables live until the last kernel call has returned.
  auto tablePlan = std::unique_ptr<TablePlan>();
  if (!kernel) {
    tablePlan = std::make_unique<TablePlan>();
    MakePlan(sourceLayout, destinationLayout, *tablePlan);
    plan = tablePlan.get();
    kernel = TableKernelFor(sourceBytes, destinationBytes);
  }

  const auto* in = static_cast<const uint8_t*>(source);
  auto* out = static_cast<uint8_t*>(destination);
  if (!inPlace) {
    kernel(in, sourcePitch, out, destinationPitch, width, height, plan);
    return true;
  }
  // In place: each stretch of a row goes through a scratch copy, so the kernel
  // never reads what it has already written.
  constexpr int kScratchBytes = 4096;
  alignas(16) uint8_t scratch[kScratchBytes];
  // This is 4096, 2048 or 1024 pixels, with no cell split at the end of the buffer. A row of 2500
  // four-byte pixels is done as 1024, 1024 and 452.
  const int stretch = kScratchBytes / sourceBytes;
  for (int row = 0; row < height; ++row) {
    uint8_t* line = out + static_cast<ptrdiff_t>(row) * destinationPitch;
    for (int x = 0; x < width; x += stretch) {
      const int count = width - x < stretch ? width - x : stretch;
      std::memcpy(scratch, line + static_cast<ptrdiff_t>(x) * sourceBytes, static_cast<size_t>(count) * sourceBytes);
      // Only row 0 is processed, so the pitches are multiplied by 0 and can be passed as 0.
      kernel(scratch, 0, line + static_cast<ptrdiff_t>(x) * destinationBytes, 0, count, 1, plan);
    }
  }
  return true;
}

bool ConvertPixels(int width, int height, const void* source, int sourcePitch, const PixelFormat& sourceFormat,
                   void* destination, int destinationPitch, const PixelFormat& destinationFormat) {
  return ConvertPixels(width, height, source, sourcePitch, PixelLayout::From(sourceFormat), destination,
                       destinationPitch, PixelLayout::From(destinationFormat));
}

bool ConvertPixels(int width, int height, const void* source, int sourcePitch, int sourceBitsPerPixel,
                   int sourceAlphaBits, int sourceRedBits, int sourceGreenBits, int sourceBlueBits,
                   int sourceAlphaShift, int sourceRedShift, int sourceGreenShift, int sourceBlueShift,
                   void* destination, int destinationPitch, int destinationBitsPerPixel, int destinationAlphaBits,
                   int destinationRedBits, int destinationGreenBits, int destinationBlueBits, int destinationAlphaShift,
                   int destinationRedShift, int destinationGreenShift, int destinationBlueShift) {
  // Filled by position, so this depends on the order in which PixelLayout declares its fields.
  const PixelLayout s{sourceBitsPerPixel, sourceAlphaBits, sourceRedBits,    sourceGreenBits, sourceBlueBits,
                      sourceAlphaShift,   sourceRedShift,  sourceGreenShift, sourceBlueShift};
  const PixelLayout d{destinationBitsPerPixel, destinationAlphaBits,  destinationRedBits,
                      destinationGreenBits,    destinationBlueBits,   destinationAlphaShift,
                      destinationRedShift,     destinationGreenShift, destinationBlueShift};
  return ConvertPixels(width, height, source, sourcePitch, s, destination, destinationPitch, d);
}

}  // namespace Qel
