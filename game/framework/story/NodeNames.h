#pragma once
// Node ids and their names: 99 "test", then 1 "titlescreen" to 48 "credits".
// Data files name nodes; the table turns the names into ids.

#include <cstddef>

struct NodeName {
  int id;
  const char* name;
};

inline constexpr size_t kNodeNameCount = 49;
// The 49 rows in table order.
const NodeName* GetNodeNames();
// The id of the name (without regard to case); 0 with a line in the debug log
// when no node has that name (also for a null name).
int NodeStringToID(const char* name);
// The name of an id; null for an id not in the table.
const char* NodeIDToString(int id);
