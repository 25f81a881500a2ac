#pragma once
// The exits of a room, from its data lines
//   exit = X Y Z W H NODE DIRECTION CURSOR
// each an invisible click area of W by H at (X, Y), depth Z, showing the
// rollover cursor CURSOR, that sends the characters out towards DIRECTION and
// on to NODE. The list owns the click areas; they are numbered
// "EnExClickable<n>" by one counter for the whole run, so no two share a name.
//
// CURSOR is a cursor name or a sequence number of the cursor sprite: -1 gives
// no rollover cursor, and a number the loaded cursor sprite does not have is
// reported in the debug log and shows the arrow.
//
// An exit to a node the game does not know is reported and kept with target
// node 0, so that choosing exits by direction counts it; the room never adds
// its click area, and a swim-out through it does not start (see RoomNode).

#include <memory>
#include <vector>

#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/objects/Clickable.h"

class GenericObject;

class ExitList {
 public:
  static constexpr int kNoNode = 0;
  static constexpr int kNoRolloverCursor = -1;
  static constexpr int kArrowCursor = 0;

  ExitList() = default;
  ~ExitList();
  ExitList(const ExitList&) = delete;
  ExitList& operator=(const ExitList&) = delete;

  // Acts on the key "exit" only; a line without the three names is ignored.
  void ParseLine(const char* key, const char* value);
  ExitLink* Add(int x, int y, int z, int width, int height, int targetNode, int direction, int cursorId);
  // The link at that index, or null.
  ExitLink* GetAt(size_t index) const;
  ExitLink* FindByHotspot(const GenericObject* object) const;
  size_t GetCount() const { return links_.size(); }

  // The number the next exit click area gets.
  static int GetNextHotspotNumber();

 private:
  std::vector<std::unique_ptr<ExitLink>> links_;
  std::vector<std::unique_ptr<Clickable>> hotspots_;
};
