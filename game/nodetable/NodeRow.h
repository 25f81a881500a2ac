#pragma once
// A row of the node table (NodeTable.h) without its class: what the save file
// reads of it.

class RoomData;

struct NodeRow {
  int id;
  RoomData* record;  // null for a room that remembers nothing
  int savePlace;     // the record's place among the save file's records
};
