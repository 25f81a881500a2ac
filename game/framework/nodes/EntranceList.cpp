/*
 * Keeps the links read from "entrance" lines in the order they were added and looks one up by the
 * node a character comes from; duplicates are kept, so the earliest link for a node wins.
 */
#include "game/framework/nodes/EntranceList.h"

#include <string>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/nodes/ExitDirection.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/textdata/ValueTokenizer.h"

void EntranceList::ParseLine(const char* key, const char* value) {
  if (!key || !value || !Qel::EqualsNoCase(key, "entrance")) return;
  ValueTokenizer tokens(value);
  const char* node = tokens.NextString();
  if (!node) return;
  const std::string nodeName = node;
  const char* direction = tokens.NextString();
  if (!direction) return;
  // An unknown direction name becomes 0, north, and the entrance still counts.
  Add(NodeStringToID(nodeName.c_str()), DirectionFromName(direction));
}

void EntranceList::Add(int fromNode, int direction) { links_.push_back(EntranceLink{fromNode, direction}); }

const EntranceLink* EntranceList::FindFrom(int nodeId) const {
  for (const EntranceLink& link : links_) {
    if (link.fromNode == nodeId) return &link;
  }
  return nullptr;
}
