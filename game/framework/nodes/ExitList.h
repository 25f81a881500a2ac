#pragma once
// The exits of a room, from its data lines
//   exit = X Y Z W H NODE DIRECTION CURSOR
// each an invisible click area of W by H at (X, Y), depth Z, showing the
// rollover cursor CURSOR, that sends the characters out towards DIRECTION and
// on to NODE. The list owns the click areas; they are numbered
// "EnExClickable<n>" by one counter for the whole run, so no two share a name.
//
// An exit to a node the game does not know, or with a cursor outside the
// cursor table, is reported in the debug log; the first is dropped, the
// second gets the arrow cursor.

#include <memory>
#include <vector>

#include "game/framework/objects/Clickable.h"
#include "game/framework/nodes/ExitLink.h"

class GenericObject;

class ExitList {
 public:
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
