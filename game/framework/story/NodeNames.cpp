/*
 * Looks up nodes by name or by id with linear searches over the constant table kNodeNames.
 */
#include "game/framework/story/NodeNames.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/DebugLog.h"

const NodeName* GetNodeNames() { return kNodeNames.data(); }

int NodeStringToID(const char* name) {
  if (name) {
    for (const NodeName& row : kNodeNames) {
      if (Qel::EqualsNoCase(row.name, name)) return row.id;
    }
  }
  // Reached for a null name too; the 0 returned is Node::kNone, which no row uses as its id.
  Qel::DebugLog("WARN: NodeStringToID: Unknown node name '%s'\n", name ? name : "");
  return 0;
}

const char* NodeIDToString(int id) {
  const NodeName* row = FindNodeName(id);
  return row ? row->name : nullptr;
}

int NodeThread(int id) {
  const NodeName* row = FindNodeName(id);
  return row ? row->thread : Thread::kNone;
}
