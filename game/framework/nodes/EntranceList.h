#pragma once
// The entrances of a room, from its data lines "entrance = NODE DIRECTION":
// characters that come from NODE swim in from DIRECTION.

#include <cstddef>
#include <vector>

#include "game/framework/nodes/EntranceLink.h"

class EntranceList {
 public:
  // Acts on the key "entrance" only; a line without both a node and a
  // direction is ignored. An unknown node name gives node 0, which no real
  // node matches.
  void ParseLine(const char* key, const char* value);
  void Add(int fromNode, int direction);
  // The first entrance from that node, or null.
  const EntranceLink* FindFrom(int nodeId) const;
  size_t GetCount() const { return links_.size(); }
  const EntranceLink& GetAt(size_t index) const { return links_.at(index); }

 private:
  std::vector<EntranceLink> links_;
};
