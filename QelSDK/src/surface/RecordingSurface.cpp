/*
 * Turns drawing calls into entries of a FrameRecord and moves no pixels. Begin attaches the record
 * and takes on the shape of the buffer it stands in for, so it has to come first: with no record
 * attached the primitives fail. Each primitive passes its geometry and colours to RecordShape,
 * which writes one entry in a fixed field order. A lock leaves no entry and marks the record
 * incomplete instead.
 */
#include "QelSDK/src/surface/RecordingSurface.h"

#include "QelSDK/src/surface/DisplayStatus.h"

namespace Qel {

void RecordingSurface::Begin(FrameRecord* record, int width, int height, const PixelFormat& format) {
  RecordDrawingInto(record);
  width_ = width;
  height_ = height;
  format_ = format;
}

void RecordingSurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

void RecordingSurface::SetColorKey(const Color&) {}

void RecordingSurface::DoGetColorKey(Color& out) const { out = Color::Transparent(); }

void* RecordingSurface::DoLock(const Rect*, int* pitch, int) {
  if (FrameRecord* record = Record()) record->MarkIncomplete();
  if (pitch) *pitch = 0;
  return nullptr;
}

// The count goes in ahead of the points, and a shape without points still records a count of 0, so
// the fields keep one order whatever the kind.
int RecordingSurface::RecordShape(FrameRecord::Kind kind, const Rect* area, const Point* points, int count, int width,
                                  const Color& line, const Color& fill) {
  FrameRecord* record = Record();
  if (!record) return DisplayStatus::Failed;
  record->BeginEntry(kind, nullptr);
  record->AddRect(area);
  record->AddInt(count);
  for (int i = 0; i < count; ++i) record->AddPoint(points[i]);
  record->AddInt(width);
  record->AddColor(line);
  record->AddColor(fill);
  return DisplayStatus::Ok;
}

int RecordingSurface::DrawLine(const Point& from, const Point& to, int width, const Color& color) {
  const Point ends[] = {from, to};
  // A line has no inside, so its one colour goes into both colour fields.
  return RecordShape(FrameRecord::kLine, nullptr, ends, 2, width, color, color);
}

int RecordingSurface::DrawPolyline(const Point* points, int count, int width, const Color& color) {
  // Refused before RecordShape runs, so a failed call leaves no half-written entry.
  if (!points || count < 2) return DisplayStatus::Failed;
  return RecordShape(FrameRecord::kPolyline, nullptr, points, count, width, color, color);
}

int RecordingSurface::DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) {
  return RecordShape(FrameRecord::kEllipse, &bounds, nullptr, 0, width, line, fill);
}

int RecordingSurface::DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) {
  if (!points || count < 3) return DisplayStatus::Failed;
  return RecordShape(FrameRecord::kPolygon, nullptr, points, count, width, line, fill);
}

int RecordingSurface::DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) {
  return RecordShape(FrameRecord::kRectangle, area, nullptr, 0, width, line, fill);
}

}  // namespace Qel
