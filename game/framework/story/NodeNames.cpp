#include "game/framework/story/NodeNames.h"

#include <strings.h>

#include "QelSDK/src/foundation/DebugLog.h"

namespace {

constexpr NodeName kNames[kNodeNameCount] = {
    {99, "test"},          {1, "titlescreen"},   {2, "signin"},          {3, "replay"},
    {4, "lusa1"},          {5, "lusa2"},         {6, "toothclub"},       {7, "buddy"},
    {8, "subchase1"},      {9, "subchase2"},     {10, "subchase3"},      {11, "subchasehall"},
    {12, "subchasetorpedo"}, {13, "sub1"},       {14, "sub2"},           {15, "sub3"},
    {16, "subhall1"},      {17, "subhall2"},     {18, "subhall3"},       {19, "subtorpedo"},
    {20, "abysspeek"},     {21, "abyss"},        {22, "angler"},         {23, "moonfish"},
    {24, "jellyfish"},     {25, "jellyfishgame"}, {26, "turtles"},       {27, "ridecurrent"},
    {28, "tutorial"},      {29, "objectives"},   {30, "pufka"},          {31, "glorpo"},
    {32, "bubbles"},       {33, "chestcu"},      {34, "bubblecatch"},    {35, "scuvell"},
    {36, "divercu"},       {37, "zae"},          {38, "volcano"},        {39, "ostra"},
    {40, "enterfilter"},   {41, "filter"},       {42, "tikisequence"},   {43, "precrabs"},
    {44, "crabgame"},      {45, "scoop"},        {46, "turnfish"},       {47, "finale1"},
    {48, "credits"},
};

}  // namespace

const NodeName* GetNodeNames() { return kNames; }

int NodeStringToID(const char* name) {
  if (name) {
    for (const NodeName& row : kNames) {
      if (strcasecmp(row.name, name) == 0) return row.id;
    }
  }
  Qel::DebugLog("WARN: NodeStringToID: Unknown node name '%s'\n", name ? name : "");
  return 0;
}

const char* NodeIDToString(int id) {
  for (const NodeName& row : kNames) {
    if (row.id == id) return row.name;
  }
  return nullptr;
}
