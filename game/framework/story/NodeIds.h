#pragma once
// The game's node ids and story threads by name. Code asks for a node as
// `GetNodeManager().RequestNode(Node::kSignIn)`. The names (NodeNames.h) give
// each id its data name and its thread; the node table
// (game/nodetable/NodeTable.h) its room class and its record.

namespace Node {
inline constexpr int kNone = 0;  // names no node
inline constexpr int kTitleScreen = 1;
inline constexpr int kSignIn = 2;
inline constexpr int kReplay = 3;
inline constexpr int kLusa1 = 4;
inline constexpr int kLusa2 = 5;
inline constexpr int kToothclub = 6;
inline constexpr int kBuddy = 7;
inline constexpr int kSubChase1 = 8;
inline constexpr int kSubChase2 = 9;
inline constexpr int kSubChase3 = 10;
inline constexpr int kSubChaseHall = 11;
inline constexpr int kSubChaseTorpedo = 12;
inline constexpr int kSub1 = 13;
inline constexpr int kSub2 = 14;
inline constexpr int kSub3 = 15;
inline constexpr int kSubHall1 = 16;
inline constexpr int kSubHall2 = 17;
inline constexpr int kSubHall3 = 18;
inline constexpr int kSubTorpedo = 19;
inline constexpr int kAbyssPeek = 20;
inline constexpr int kAbyss = 21;
inline constexpr int kAngler = 22;
inline constexpr int kMoonfish = 23;
inline constexpr int kJellyfish = 24;
inline constexpr int kJellyfishGame = 25;
inline constexpr int kTurtles = 26;
inline constexpr int kRideCurrent = 27;
inline constexpr int kTutorial = 28;
inline constexpr int kObjectives = 29;
inline constexpr int kPufka = 30;
inline constexpr int kGlorpo = 31;
inline constexpr int kBubbles = 32;
inline constexpr int kChestCU = 33;
inline constexpr int kBubbleCatch = 34;
inline constexpr int kScuvell = 35;
inline constexpr int kDiverCU = 36;
inline constexpr int kZae = 37;
inline constexpr int kVolcano = 38;
inline constexpr int kOstra = 39;
inline constexpr int kEnterFilter = 40;
inline constexpr int kFilter = 41;
inline constexpr int kTikiSequence = 42;
inline constexpr int kPreCrabs = 43;
inline constexpr int kCrabGame = 44;
inline constexpr int kScoop = 45;
inline constexpr int kTurnfish = 46;
inline constexpr int kFinale1 = 47;
inline constexpr int kCredits = 48;
inline constexpr int kTest = 99;
}  // namespace Node

// The story threads a room belongs to; the story progress keeps the one being
// played and, per thread, the rooms last entered and left.
namespace Thread {
inline constexpr int kNone = 0;  // screens and the test node
inline constexpr int kOcean = 1;
inline constexpr int kTank = 2;
inline constexpr int kConverged = 3;
}  // namespace Thread
