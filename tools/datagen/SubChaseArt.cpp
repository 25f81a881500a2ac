// The parts of the shark-chase rooms' data: what they add to the database
// "SubSharedArt" that they share with the submarine rooms (Belvan and Lusa of
// the chase, their heads, the "wrong way" thing, the pictures of the three
// submarine halls with their foregrounds, Grint's "grint_bash" and the chase
// music; the ambiences come with the submarine rooms' shared art), and the
// parts of a chase room's own database.
#include "tools/datagen/SubChaseArt.h"

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/RoomTitle.h"

namespace {

// The same database name as in SubArt.cpp. Both files add to this one database, so the two strings
// must stay equal, and a new sprite or sound name must not repeat one from there.
constexpr const char* kDb = "SubSharedArt";

// A box that does not move, with its label on it. It serves both the clickable "wrong way" thing
// and the halls' foregrounds.
SpriteSpec Picture(const std::string& name, uint32_t color, int width, int height, const std::string& label) {
  SpriteSpec picture;
  picture.name = name;
  picture.width = width;
  picture.height = height;
  picture.color = color;
  picture.label = label;
  picture.sequences = {SpriteSpec::Sequence::Still()};
  return picture;
}

}  // namespace

namespace SubChaseArt {

// Sets the same two forms as SubArt::AddSharedArt does for this database, archive in universal and
// folder in the language set. Change them in both places or the two calls will disagree.
void AddShared(DataSet& data) {
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("SubChase_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("SubChase_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("SubChase_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("SubChase_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubChase_Wrong", 0xFF604040u, 120, 80, "wrong way"));
  // The three halls take their title from one node, so the number added to it is what tells their
  // backdrops apart on screen.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("SubHall1_Bkg", 0xFF202838u, RoomTitle(Node::kSubChaseHall) + " 1"));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("SubHall2_Bkg", 0xFF242C30u, RoomTitle(Node::kSubChaseHall) + " 2"));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("SubHall3_Bkg", 0xFF282430u, RoomTitle(Node::kSubChaseHall) + " 3"));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubHall1_fore1", 0xC0403020u, 300, 80, "pipes"));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubHall1_fore2", 0xC0403020u, 170, 200, "bulkhead"));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubHall2_fore1", 0xC0303840u, 120, 120, "beam"));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubHall2_fore2", 0xC0303840u, 200, 60, "cables"));
  data.AddSprite(DataSet::kUniversal, kDb, Picture("SubHall2_fore3", 0xC0303840u, 142, 200, "door"));
  // Longer than the first sequence of Grint's animation in the torpedo room,
  // shorter than both.
  StoryArt::AddSound(data, kDb, "grint_bash", 1500, 60);
  // AddMusic takes no database name, unlike AddSound above, so the cues are known by their own
  // names alone.
  StoryArt::AddMusic(data, "subchase_music", 1000, 196);
  StoryArt::AddMusic(data, "subchase_finale_music", 600, 233);
}

std::string ChaseCharacters() {
  using StoryArt::Object;
  // The sprite names must match those AddShared gives its bodies and heads, since these entries
  // find the art by name. As in the submarine rooms, a head repeats its body's position and has
  // the next higher last number, 21 over 20.
  return Object("character", "belvan", "SubChase_Belvan", 300, 380, 20) +
         Object("talkinghead", "belvanhead", "SubChase_BelvanHead", 300, 380, 21) +
         Object("character", "lusa", "SubChase_Lusa", 440, 400, 20) +
         Object("talkinghead", "lusahead", "SubChase_LusaHead", 440, 400, 21);
}

std::string ChaseObjects() {
  return ChaseCharacters() + StoryArt::Object("clickable", "wrong", "SubChase_Wrong", 100, 140, 10);
}

// Writes `objects` just as it gets it, with no backdrop or characters of its own. A caller that
// wants them puts them into the text first, as AddBackdropRoom does.
void AddRoom(DataSet& data, const std::string& db, const std::string& objects, const std::string& dataText,
             const std::vector<StoryArt::Line>& lines, GrintAnim grintAnim) {
  data.SetForm(DataSet::kUniversal, db, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, db, DataSet::Form::kFolder);
  using Seq = SpriteSpec::Sequence;
  // For kChained the 1 at the end of the first sequence is the index, counted from 0, of the
  // sequence it runs on into: "bites", which stops. A sequence put in front of or between the two
  // would make that index wrong. The single sequence has nothing to chain to and just stops.
  const std::vector<Seq> sequences = grintAnim == GrintAnim::kChained
                                         ? std::vector<Seq>{Seq::Doing(6, 120, SpriteSpec::kChain, "", 1),
                                                            Seq::Doing(6, 120, SpriteSpec::kStop, "bites")}
                                         : std::vector<Seq>{Seq::Doing(6, 120, SpriteSpec::kStop, "")};
  data.AddSprite(DataSet::kUniversal, db, StoryArt::Figure(db + "_GrintAnim", Cast::kGrint, 360, 160, sequences));
  data.AddText(DataSet::kLanguage, db, db + "_Objs.txt", objects);
  data.AddText(DataSet::kLanguage, db, db + "_Data.txt", dataText);
  StoryArt::AddLines(data, db, db + "_CC", lines);
}

// Passes no GrintAnim, so the room gets the one-sequence default. A room that needs the chained
// animation has to call AddRoom itself. The backdrop's entry is written first, then the characters
// and "wrong", then `moreObjects`.
void AddBackdropRoom(DataSet& data, const std::string& db, uint32_t color, const std::string& label,
                     const std::string& moreObjects, const std::string& dataText,
                     const std::vector<StoryArt::Line>& lines) {
  data.AddSprite(DataSet::kUniversal, db, StoryArt::Backdrop(db + "_Back", color, label));
  AddRoom(data, db, StoryArt::Object("background", "back", db + "_Back", 0, 0, 0) + ChaseObjects() + moreObjects,
          dataText, lines);
}

}  // namespace SubChaseArt
