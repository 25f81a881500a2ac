#include "game/framework/nodes/ExitList.h"

#include <cstdio>
#include <string>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "base/DataLimits.h"
#include "game/framework/nodes/ExitDirection.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/textdata/CursorFromName.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {
int gHotspotCounter = 0;
// The numbers that open an exit line: x, y, z, width and height.
constexpr size_t kNumbers = 5;
}  // namespace

int ExitList::GetNextHotspotNumber() { return gHotspotCounter; }

ExitList::~ExitList() {
  hotspots_.clear();
  links_.clear();
}

void ExitList::ParseLine(const char* key, const char* value) {
  if (!key || !value || !Qel::EqualsNoCase(key, "exit")) return;
  // Five numbers, then the node, direction and cursor names: a line without
  // the three names is ignored, whatever its numbers.
  ValueTokenizer tokens(value);
  if (tokens.TokenCount() < kNumbers + 3) return;
  // A position beyond its range is held at the range's end (beyond any screen
  // all the same); any depth and hotspot size stand.
  using Qel::DataLimit::kCoordinate;
  const int x = tokens.NextIntWithin(-kCoordinate, kCoordinate);
  const int y = tokens.NextIntWithin(-kCoordinate, kCoordinate);
  const int z = tokens.NextInt();
  const int width = tokens.NextInt();
  const int height = tokens.NextInt();
  const char* node = tokens.NextString();
  const char* direction = tokens.NextString();
  const char* cursor = tokens.NextString();
  const int target = NodeStringToID(node);
  if (target == kNoNode) Qel::DebugLog("WARN: exit to the unknown room '%s' leads nowhere\n", node);
  int cursorId = CursorFromName(cursor);
  const MouseCursor& mouse = GetMouseCursor();
  if (cursorId != kNoRolloverCursor && mouse.GetSprite() && !mouse.HasShape(cursorId)) {
    Qel::DebugLog("WARN: exit to '%s': cursor '%s' is not a cursor; the arrow is shown\n", node, cursor);
    cursorId = kArrowCursor;
  }
  Add(x, y, z, width, height, target, DirectionFromName(direction), cursorId);
}

ExitLink* ExitList::Add(int x, int y, int z, int width, int height, int targetNode, int direction, int cursorId) {
  char name[32];
  std::snprintf(name, sizeof name, "EnExClickable%d", gHotspotCounter++);
  auto hotspot = std::make_unique<Clickable>(name, "blank", SpriteObject::kGameClock);
  hotspot->SetPosition(static_cast<float>(x), static_cast<float>(y));
  hotspot->SetZ(z);
  hotspot->SetHotspotSize(width, height);
  hotspot->SetRolloverCursor(cursorId);
  auto link = std::make_unique<ExitLink>();
  link->hotspot = hotspot.get();
  link->targetNode = targetNode;
  link->direction = direction;
  hotspots_.push_back(std::move(hotspot));
  links_.push_back(std::move(link));
  return links_.back().get();
}

ExitLink* ExitList::GetAt(size_t index) const { return index < links_.size() ? links_[index].get() : nullptr; }

ExitLink* ExitList::FindByHotspot(const GenericObject* object) const {
  if (!object) return nullptr;
  for (const auto& link : links_) {
    if (link->hotspot == object) return link.get();
  }
  return nullptr;
}
