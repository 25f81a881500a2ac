#pragma once
// What the tables of the rooms inside the sunken submarine share: the art
// database "SubSharedArt" (Belvan and Lusa with their heads, the submarine
// ambiences and the hull creaks) and the layout of a submarine room with
// characters (database "<Name>", files "<Name>_Objs", "<Name>_Data",
// "<Name>_CC" and "<Name>_Conv").

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/StoryArt.h"

namespace SubArt {

// The sprites of the shared art, for the rooms' object files.
inline constexpr const char* kBelvan = "SubShared_Belvan";
inline constexpr const char* kLusa = "SubShared_Lusa";

// The database "SubSharedArt": Belvan's and Lusa's bodies (Lusa's specials
// 21 into the buddy room and 22 out of it, both ending) and heads, the four
// ambiences "subm_sfxambient01" to "04" and the four creaks "sub_creak_01"
// to "04".
void AddSharedArt(DataSet& data);

// A plain sprite of a submarine room: a labelled box of one colour.
SpriteSpec Prop(const std::string& name, int width, int height, uint32_t color, const std::string& label,
                const std::vector<SpriteSpec::Sequence>& sequences);

// A submarine room with Belvan and Lusa.
struct Room {
  std::string name;      // "Sub1": the database and the files' prefix
  uint32_t color;        // the backdrop
  std::string label;     // the backdrop's text
  std::string objects;   // object-file entries beside the backdrop and the characters
  std::string roomData;  // the "entrance" and "exit" lines
  std::vector<StoryArt::Talk> talks;
  std::string convComment = "0 a remark of Belvan's, 1 one of Lusa's";
};
void AddRoom(DataSet& data, const Room& room);

}  // namespace SubArt
