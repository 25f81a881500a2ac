/*
 * Gives the display title of a story node from a fixed table of node ids and texts. The table is
 * private to this file, so RoomTitle is the only way to it. A new room needs its own entry: the
 * compiler does not notice a missing one, and the room then simply gets an empty title.
 */
#include "tools/datagen/RoomTitle.h"

#include <utility>

#include "game/framework/story/NodeIds.h"

namespace {

// No two rooms share a title.
constexpr std::pair<int, const char*> kTitles[] = {
    {Node::kTitleScreen, "TULI QUEST"},
    {Node::kSignIn, "SIGN IN"},
    {Node::kReplay, "PLAY AGAIN"},
    {Node::kLusa1, "MEETING LUSA"},
    {Node::kLusa2, "LUSA'S REEF"},
    {Node::kToothclub, "TOOTH CLUB"},
    {Node::kBuddy, "THE BUNK ROOM"},
    {Node::kSubChase1, "SUBMARINE: THE CHASE"},
    {Node::kSubChase2, "SUBMARINE: THE GALLEY"},
    {Node::kSubChase3, "SUBMARINE: THE ENGINES"},
    {Node::kSubChaseHall, "SUBMARINE HALL"},
    {Node::kSubChaseTorpedo, "SUBMARINE: THE TORPEDO TUBE"},
    {Node::kSub1, "INSIDE THE SUBMARINE"},
    {Node::kSub2, "A SUBMARINE CABIN"},
    {Node::kSub3, "THE SUBMARINE'S GALLEY"},
    {Node::kSubHall1, "THE FIRST HALL"},
    {Node::kSubHall2, "THE SECOND HALL"},
    {Node::kSubHall3, "THE THIRD HALL"},
    {Node::kSubTorpedo, "THE TORPEDO ROOM"},
    {Node::kAbyssPeek, "THE EDGE OF THE ABYSS"},
    {Node::kAbyss, "THE ABYSS"},
    {Node::kAngler, "THE DEEP"},
    {Node::kMoonfish, "MOONFISH"},
    {Node::kJellyfish, "THE TRENCH"},
    {Node::kJellyfishGame, "THE JELLYFISH FIELD"},
    {Node::kTurtles, "THE SEA TURTLES"},
    {Node::kRideCurrent, "THE CURRENT"},
    {Node::kTutorial, "THE TANK"},
    {Node::kObjectives, "BROM'S TASK"},
    {Node::kPufka, "PUFKA'S CORNER"},
    {Node::kGlorpo, "GLORPO'S CHEST"},
    {Node::kBubbles, "BUBBLES' CHEST"},
    {Node::kChestCU, "THE CHEST LOCK"},
    {Node::kBubbleCatch, "BUBBLE CATCH"},
    {Node::kScuvell, "THE DIVER"},
    {Node::kDiverCU, "THE DIVER'S GEARS"},
    {Node::kZae, "ZAE GROTTO"},
    {Node::kVolcano, "THE VOLCANO"},
    {Node::kOstra, "OSTRA WINDOW"},
    {Node::kEnterFilter, "INTO THE FILTER"},
    {Node::kFilter, "THE FILTER"},
    {Node::kTikiSequence, "THE TIKIS"},
    {Node::kPreCrabs, "THE HARBOUR"},
    {Node::kCrabGame, "THE CRAB HOLES"},
    {Node::kScoop, "THE SCOOP"},
    {Node::kTurnfish, "TURN THE FISH"},
    {Node::kFinale1, "FREE AT LAST"},
    {Node::kCredits, "CREDITS"},
    {Node::kTest, "TEST NODE"},
};

}  // namespace

// Searches from the top and returns the first match, so the order of the entries does not matter
// while each id appears once. Node::kSub1, for example, gives "INSIDE THE SUBMARINE". The caller
// gets its own string, and an empty one means the id is not listed, not that the lookup failed.
std::string RoomTitle(int node) {
  for (const auto& [id, title] : kTitles) {
    if (id == node) return title;
  }
  return "";
}
