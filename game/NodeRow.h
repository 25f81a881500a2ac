#pragma once
// A row of the node table (NodeTable.h) without its class: what the game's
// lists of nodes read.

class RoomData;

struct NodeRow {
  int id;
  const char* name;
  int thread;        // Thread::kNone for screens
  RoomData* record;  // null for a room that remembers nothing
  int savePlace;     // the record's place among the save file's records
};
