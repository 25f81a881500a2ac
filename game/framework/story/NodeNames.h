#pragma once
// Node ids and their names: 99 "test", then 1 "titlescreen" to 48 "credits",
// as the node table (NodeTable.h) lists them. Data files name nodes; these
// turn the names into ids.

#include <cstddef>

#include "game/NodeRow.h"

using NodeName = NodeRow;

inline constexpr size_t kNodeNameCount = 49;
// The rows in table order.
const NodeName* GetNodeNames();
// The id of the name (without regard to case); 0 with a line in the debug log
// when no node has that name (also for a null name).
int NodeStringToID(const char* name);
// The name of an id; null for an id not in the table.
const char* NodeIDToString(int id);
// The story thread of a node's room (Thread::kNone for a screen or an id not
// in the table).
int NodeThread(int id);
