#include "game/framework/story/NodeNames.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "game/NodeTable.h"

static_assert(kNodeNameCount == kNodeCount);

const NodeName* GetNodeNames() { return kNodeRows.data(); }

int NodeStringToID(const char* name) {
  if (name) {
    for (const NodeName& row : kNodeRows) {
      if (Qel::EqualsNoCase(row.name, name)) return row.id;
    }
  }
  Qel::DebugLog("WARN: NodeStringToID: Unknown node name '%s'\n", name ? name : "");
  return 0;
}

const char* NodeIDToString(int id) {
  const NodeRow* row = FindNodeRow(id);
  return row ? row->name : nullptr;
}

int NodeThread(int id) {
  const NodeRow* row = FindNodeRow(id);
  return row ? row->thread : Thread::kNone;
}
