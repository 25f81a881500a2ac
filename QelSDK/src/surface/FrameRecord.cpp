/*
 * Writes each drawing call as a run of 64-bit words and compares two such records to find where
 * their frames can differ. BeginEntry opens an entry with its kind, and the Add functions append
 * to whichever entry was opened last. No entry stores a length: it ends where the next one begins,
 * or at the end of the words.
 */
#include "QelSDK/src/surface/FrameRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {
namespace {

int32_t ClampToInt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The low half passes through uint32_t so that a negative value is not sign-extended over the high
// half: Pair(1, -1) gives 0x00000001FFFFFFFF.
uint64_t Pair(int32_t high, int32_t low) {
  return static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low);
}

}  // namespace

void FrameRecord::Clear() {
  words_.clear();
  entries_.clear();
  complete_ = true;
}

void FrameRecord::BeginEntry(Kind kind, const Rect* area) {
  Entry entry;
  entry.begin = words_.size();
  entry.anywhere = area == nullptr;
  if (area) entry.area = *area;
  entries_.push_back(entry);
  words_.push_back(kind);
}

int FrameRecord::AddDrawing(Kind kind, const DrawingSurface* source, const Rect* sourceArea,
                            const Rect* destinationArea) {
  // Without a destination area the drawing may cover the whole destination.
  if (destinationArea && source) {
    // The larger of both sizes counts: a 64x32 source area onto a 10x10 destination area touches
    // 64x32 pixels from the destination's top-left. The sums are 64-bit, so a far edge is clamped
    // instead of wrapping.
    const int64_t width =
        std::max<int64_t>(destinationArea->Width(), sourceArea ? sourceArea->Width() : source->GetWidth());
    const int64_t height =
        std::max<int64_t>(destinationArea->Height(), sourceArea ? sourceArea->Height() : source->GetHeight());
    const Rect touched(destinationArea->left, destinationArea->top, ClampToInt(destinationArea->left + width),
                       ClampToInt(destinationArea->top + height));
    BeginEntry(kind, &touched);
  } else {
    BeginEntry(kind, destinationArea);
  }
  // A call without a source still leaves an entry, holding its kind and a 0.
  if (!source) {
    AddValue(0);
    return 1;
  }
  // The stamp names the surface and its pixels at once; the key is read
  // apart, since setting it changes no pixel.
  AddValue(source->GetContentStamp());
  AddColor(source->GetColorKey());
  AddRect(sourceArea);
  if (placesRecorded_) AddRect(destinationArea);
  return 0;
}

void FrameRecord::AddFloat(float value) { AddValue(std::bit_cast<uint32_t>(value)); }

void FrameRecord::AddPoint(const Point& point) { AddValue(Pair(point.x, point.y)); }

void FrameRecord::AddRect(const Rect* area) {
  if (!area) {
    AddValue(0);
    return;
  }
  AddValue(1);
  AddValue(Pair(area->left, area->top));
  AddValue(Pair(area->right, area->bottom));
}

void FrameRecord::AddColor(const Color& color) {
  AddValue(uint64_t{color.GetAlpha()} << 24 | uint64_t{color.GetRed()} << 16 | uint64_t{color.GetGreen()} << 8 |
           color.GetBlue());
}

const uint64_t* FrameRecord::EntryWords(size_t i, size_t& count) const {
  const size_t end = i + 1 < entries_.size() ? entries_[i + 1].begin : words_.size();
  count = end - entries_[i].begin;
  return words_.data() + entries_[i].begin;
}

// Compares the words only; the entries' areas take no part.
bool FrameRecord::SameEntry(size_t i, const FrameRecord& other, size_t j) const {
  size_t count = 0, otherCount = 0;
  const uint64_t* words = EntryWords(i, count);
  const uint64_t* otherWords = other.EntryWords(j, otherCount);
  return count == otherCount && std::equal(words, words + count, otherWords);
}

bool FrameRecord::ChangedArea(const FrameRecord& earlier, Rect& area) const {
  area = Rect();
  if (!complete_ || !earlier.complete_) return false;
  // The entries both frames share at their start and at their end are drawn
  // alike; what lies between changed.
  const size_t count = entries_.size();
  const size_t earlierCount = earlier.entries_.size();
  size_t first = 0;
  while (first < count && first < earlierCount && SameEntry(first, earlier, first)) ++first;
  size_t last = 0;
  // Bounding the tail by what the head left over keeps one entry from being matched twice. With
  // two equal entries now and one earlier, first is 1 and last stays 0, so the second entry counts
  // as changed.
  while (last < count - first && last < earlierCount - first &&
         SameEntry(count - 1 - last, earlier, earlierCount - 1 - last)) {
    ++last;
  }
  const auto add = [&](const Entry& entry) {
    if (entry.area.Width() > 0 && entry.area.Height() > 0) area.Union(entry.area);
  };
  for (size_t i = first; i < count - last; ++i) {
    // On this return the area may already hold a partial union, so it means nothing to the caller.
    if (entries_[i].anywhere) return false;
    add(entries_[i]);
  }
  for (size_t i = first; i < earlierCount - last; ++i) {
    if (earlier.entries_[i].anywhere) return false;
    add(earlier.entries_[i]);
  }
  return true;
}

// The placesRecorded_ setting stays with each object; only the recorded content changes hands.
void FrameRecord::Swap(FrameRecord& other) noexcept {
  words_.swap(other.words_);
  entries_.swap(other.entries_);
  std::swap(complete_, other.complete_);
}

}  // namespace Qel
