#pragma once
// The game's nodes by name: 99 "test", then 1 "titlescreen" to 48 "credits",
// each with the story thread its room belongs to. Data files name nodes; these
// turn the names into ids. The node table (game/nodetable/NodeTable.h) gives
// the same nodes, in the same order, their classes and their rooms' records.

#include <array>
#include <cstddef>

#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeName.h"

inline constexpr size_t kNodeNameCount = 49;

// clang-format off
inline constexpr std::array<NodeName, kNodeNameCount> kNodeNames{{
    {Node::kTest, "test", Thread::kNone},
    {Node::kTitleScreen, "titlescreen", Thread::kNone},
    {Node::kSignIn, "signin", Thread::kNone},
    {Node::kReplay, "replay", Thread::kNone},
    {Node::kLusa1, "lusa1", Thread::kOcean},
    {Node::kLusa2, "lusa2", Thread::kOcean},
    {Node::kToothclub, "toothclub", Thread::kOcean},
    {Node::kBuddy, "buddy", Thread::kOcean},
    {Node::kSubChase1, "subchase1", Thread::kOcean},
    {Node::kSubChase2, "subchase2", Thread::kOcean},
    {Node::kSubChase3, "subchase3", Thread::kOcean},
    {Node::kSubChaseHall, "subchasehall", Thread::kOcean},
    {Node::kSubChaseTorpedo, "subchasetorpedo", Thread::kOcean},
    {Node::kSub1, "sub1", Thread::kOcean},
    {Node::kSub2, "sub2", Thread::kOcean},
    {Node::kSub3, "sub3", Thread::kOcean},
    {Node::kSubHall1, "subhall1", Thread::kOcean},
    {Node::kSubHall2, "subhall2", Thread::kOcean},
    {Node::kSubHall3, "subhall3", Thread::kOcean},
    {Node::kSubTorpedo, "subtorpedo", Thread::kOcean},
    {Node::kAbyssPeek, "abysspeek", Thread::kOcean},
    {Node::kAbyss, "abyss", Thread::kOcean},
    {Node::kAngler, "angler", Thread::kOcean},
    {Node::kMoonfish, "moonfish", Thread::kOcean},
    {Node::kJellyfish, "jellyfish", Thread::kOcean},
    {Node::kJellyfishGame, "jellyfishgame", Thread::kOcean},
    {Node::kTurtles, "turtles", Thread::kOcean},
    {Node::kRideCurrent, "ridecurrent", Thread::kOcean},
    {Node::kTutorial, "tutorial", Thread::kTank},
    {Node::kObjectives, "objectives", Thread::kTank},
    {Node::kPufka, "pufka", Thread::kTank},
    {Node::kGlorpo, "glorpo", Thread::kTank},
    {Node::kBubbles, "bubbles", Thread::kTank},
    {Node::kChestCU, "chestcu", Thread::kTank},
    {Node::kBubbleCatch, "bubblecatch", Thread::kTank},
    {Node::kScuvell, "scuvell", Thread::kTank},
    {Node::kDiverCU, "divercu", Thread::kTank},
    {Node::kZae, "zae", Thread::kTank},
    {Node::kVolcano, "volcano", Thread::kTank},
    {Node::kOstra, "ostra", Thread::kTank},
    {Node::kEnterFilter, "enterfilter", Thread::kTank},
    {Node::kFilter, "filter", Thread::kTank},
    {Node::kTikiSequence, "tikisequence", Thread::kTank},
    {Node::kPreCrabs, "precrabs", Thread::kOcean},
    {Node::kCrabGame, "crabgame", Thread::kConverged},
    {Node::kScoop, "scoop", Thread::kConverged},
    {Node::kTurnfish, "turnfish", Thread::kConverged},
    {Node::kFinale1, "finale1", Thread::kConverged},
    {Node::kCredits, "credits", Thread::kConverged},
}};
// clang-format on

// The rows in table order.
const NodeName* GetNodeNames();
// The row of an id; null for an id not in the table.
constexpr const NodeName* FindNodeName(int id) {
  for (const NodeName& row : kNodeNames) {
    if (row.id == id) return &row;
  }
  return nullptr;
}
// The id of the name (without regard to case); 0 with a line in the debug log
// when no node has that name (also for a null name).
int NodeStringToID(const char* name);
// The name of an id; null for an id not in the table.
const char* NodeIDToString(int id);
// The story thread of a node's room (Thread::kNone for a screen or an id not
// in the table).
int NodeThread(int id);
