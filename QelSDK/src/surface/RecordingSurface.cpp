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

void RecordingSurface::AddPoints(FrameRecord& record, const Point* points, int count) {
  record.AddInt(count);
  for (int i = 0; i < count; ++i) record.AddPoint(points[i]);
}

int RecordingSurface::DrawLine(const Point& from, const Point& to, int width, const Color& color) {
  FrameRecord* record = Record();
  if (!record) return DisplayStatus::Failed;
  record->AddKind(FrameRecord::kLine);
  record->AddPoint(from);
  record->AddPoint(to);
  record->AddInt(width);
  record->AddColor(color);
  return DisplayStatus::Ok;
}

int RecordingSurface::DrawPolyline(const Point* points, int count, int width, const Color& color) {
  FrameRecord* record = Record();
  if (!record || !points || count < 2) return DisplayStatus::Failed;
  record->AddKind(FrameRecord::kPolyline);
  AddPoints(*record, points, count);
  record->AddInt(width);
  record->AddColor(color);
  return DisplayStatus::Ok;
}

int RecordingSurface::DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) {
  FrameRecord* record = Record();
  if (!record) return DisplayStatus::Failed;
  record->AddKind(FrameRecord::kEllipse);
  record->AddRect(&bounds);
  record->AddInt(width);
  record->AddColor(line);
  record->AddColor(fill);
  return DisplayStatus::Ok;
}

int RecordingSurface::DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) {
  FrameRecord* record = Record();
  if (!record || !points || count < 3) return DisplayStatus::Failed;
  record->AddKind(FrameRecord::kPolygon);
  AddPoints(*record, points, count);
  record->AddInt(width);
  record->AddColor(line);
  record->AddColor(fill);
  return DisplayStatus::Ok;
}

int RecordingSurface::DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) {
  FrameRecord* record = Record();
  if (!record) return DisplayStatus::Failed;
  record->AddKind(FrameRecord::kRectangle);
  record->AddRect(area);
  record->AddInt(width);
  record->AddColor(line);
  record->AddColor(fill);
  return DisplayStatus::Ok;
}

}  // namespace Qel
