#pragma once
// What the tables of the five shark-chase rooms (nodes 8 to 12) share: the
// art they add to the shared database "SubSharedArt" (Belvan and Lusa with
// their heads, the "wrong way" thing, the submarine halls' pictures and
// Grint's bash; the ambiences are the submarine rooms'), and the parts every
// chase room has in its own database.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/StoryArt.h"

namespace SubChaseArt {

// The chase rooms' part of the database "SubSharedArt", and the chase music.
void AddShared(DataSet& data);
// The object entries of Belvan, Lusa and their heads.
std::string ChaseCharacters();
// ChaseCharacters and the "wrong" thing.
std::string ChaseObjects();
// How Grint's animation plays: one sequence that ends, or two, the first
// chained to the second (which ends).
enum class GrintAnim { kOneSequence, kChained };
// A chase room's database `db`: its forms, Grint's animation
// "<db>_GrintAnim", the object file "<db>_Objs" (`objects`), the data file
// "<db>_Data" (`dataText`) and the captions "<db>_CC" with the voices of
// `lines`.
void AddRoom(DataSet& data, const std::string& db, const std::string& objects, const std::string& dataText,
             const std::vector<StoryArt::Line>& lines, GrintAnim grintAnim = GrintAnim::kOneSequence);
// AddRoom for a chase room with a backdrop "<db>_Back" of that colour and
// label (the object "back") and Belvan, Lusa and "wrong" (ChaseObjects),
// followed by `moreObjects`.
void AddBackdropRoom(DataSet& data, const std::string& db, uint32_t color, const std::string& label,
                     const std::string& moreObjects, const std::string& dataText,
                     const std::vector<StoryArt::Line>& lines);

}  // namespace SubChaseArt
