#pragma once
// What a frame will show, written down cheaply before any pixel is drawn: every
// copy and blit onto the back buffer (which surface, holding which pixels,
// with which colour key, from which area to which), every drawing primitive,
// and what else decides the picture (the gamma ramp, a cursor that the device
// draws itself), as a row of numbers in drawing order. Drawing is
// deterministic, so two complete records that are equal stand for the same
// picture.
//
// A record is incomplete when something was drawn that it cannot describe (a
// lock of the back buffer): an incomplete record equals nothing, not even
// itself, so such a frame is always drawn.
//
// The record is a row of entries, one per drawing call, each with the area of
// the screen that the call may touch. Where two records differ, the changed
// entries' areas (those of the old record and those of the new) bound every
// pixel that can differ: a pixel outside them is drawn by the same calls in
// the same order in both frames.

#include <cstdint>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/Color.h"

namespace Qel {

class DrawingSurface;

class FrameRecord {
 public:
  // What was drawn; each kind is followed by its own arguments.
  enum Kind : uint64_t {
    kCopy = 1,
    kBlit,
    kLine,
    kPolyline,
    kEllipse,
    kPolygon,
    kRectangle,
    kPresentation,
  };

  FrameRecord() = default;

  // Empty and complete.
  void Clear();
  // A copy or blit of the source's area (null = all of it) to the
  // destination area (null = the whole destination); 1 without a source (as
  // the draw itself would answer), else 0. It may touch the destination area
  // and, as some pairs do not scale, the source area's size from the
  // destination's top-left.
  int AddDrawing(Kind kind, const DrawingSurface* source, const Rect* sourceArea, const Rect* destinationArea);
  // Starts an entry of another kind that may touch the area (null: anything
  // on screen); its arguments follow through the Add functions.
  void BeginEntry(Kind kind, const Rect* area);
  void AddValue(uint64_t value) { words_.push_back(value); }
  void AddInt(int value) { words_.push_back(static_cast<uint32_t>(value)); }
  void AddFloat(float value);
  void AddPoint(const Point& point);
  // A null area is recorded as such, not as an empty one.
  void AddRect(const Rect* area);
  void AddColor(const Color& color);

  // Something was drawn that the record cannot describe.
  void MarkIncomplete() { complete_ = false; }
  bool IsComplete() const { return complete_; }
  // Both complete and holding the same drawing.
  bool SameAs(const FrameRecord& other) const { return complete_ && other.complete_ && words_ == other.words_; }
  // The area in which this frame can differ from the earlier one (empty when
  // they are the same); false when that cannot be bounded (a record is
  // incomplete, or a changed entry may touch anything).
  bool ChangedArea(const FrameRecord& earlier, Rect& area) const;
  void Swap(FrameRecord& other) noexcept;

  // Whether the destination of each copy and blit is written down (it always
  // is in the game; tests switch it off to show that a skip rule which misses
  // an object's move leaves a stale picture on screen).
  void SetPlacesRecorded(bool recorded) { placesRecorded_ = recorded; }
  bool ArePlacesRecorded() const { return placesRecorded_; }

 private:
  struct Entry {
    size_t begin = 0;  // its first word
    Rect area;
    bool anywhere = false;
  };

  // The words of entry i.
  const uint64_t* EntryWords(size_t i, size_t& count) const;
  bool SameEntry(size_t i, const FrameRecord& other, size_t j) const;

  std::vector<uint64_t> words_;
  std::vector<Entry> entries_;
  bool complete_ = true;
  bool placesRecorded_ = true;
};

}  // namespace Qel
