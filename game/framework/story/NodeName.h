#pragma once
// A node's name and the story thread of its room (one row of NodeNames.h).

struct NodeName {
  int id;
  const char* name;  // what data files call the node
  int thread;        // Thread::kNone for screens
};
