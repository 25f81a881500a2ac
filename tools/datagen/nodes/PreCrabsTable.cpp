// The harbour room (node 43), database "PreCrabs": Belvan and Lusa (their
// sequence 5, looking about on arrival, ends) with their heads, the three
// crabs on the pier "crab1", "crab2" and the red "crab3" (sequence 5 snaps
// and goes back to idle) sharing the head "crabhead", the two schools of
// groupers that swim past ("groupers1" and "groupers2", sequence 0 ends),
// the conversations of "PreCrabsConv" (0 the arrival talk with the crabs, 1
// and 2 Belvan's and Lusa's first remarks, 3 and 4 their later ones, two
// variants each) with captions and voices, the crabs' snaps "crab_snap" and
// "redcrab_bounce", the music "precrab_music_loop" and the story movies
// "ExitCurrent", "BagTuliEnterMirta" and "SpitSink". The room has no data
// file: no entrances, exits or keys.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "PreCrabs";

std::vector<StoryArt::Talk> Talks() {
  using Line = StoryArt::Line;
  return {
      {0,
       1,
       {Line{16000, "Belvan", "Out of the current at last! Where are we?"},
        Line{16010, "Crab", "In the harbour, little fish. Boats come and go here.", true, "crab1"},
        Line{16020, "Lusa", "Have you seen a small fish in a bag?"},
        Line{16030, "Crab", "Watch the pier. Something is happening up there.", true, "crab2"}}},
      {1, 1, {Line{16100, "Belvan", "The harbour is so noisy!"}, Line{16110, "Lusa", "We have to find Tuli."}}},
      {2,
       1,
       {Line{16200, "Lusa", "Poor Tuli. Where are they taking him?"}, Line{16210, "Belvan", "We will follow him."}}},
      {3, 1, {Line{16300, "Belvan", "Tuli needs our help."}}},
      {3, 2, {Line{16310, "Belvan", "Those crabs look grumpy."}}},
      {4, 1, {Line{16400, "Lusa", "I hope Tuli is not scared."}}},
      {4, 2, {Line{16410, "Lusa", "The water tastes of boats here."}}},
  };
}

SpriteSpec Pair(const std::string& name, const Cast::Member& who) {
  SpriteSpec body = StoryArt::Body(name, who);
  body.sequences[5].note = "looks about";
  return body;
}

SpriteSpec Crab(const std::string& name, const Cast::Member& who) {
  SpriteSpec crab = StoryArt::Body(name, who, {}, 70, 40);
  crab.sequences[5] = SpriteSpec::Sequence::Doing(3, 100, SpriteSpec::kChain, "snaps", 0);
  return crab;
}

SpriteSpec Groupers() {
  SpriteSpec groupers;
  groupers.name = "PreCrabs_Groupers";
  groupers.width = 180;
  groupers.height = 60;
  groupers.shape = SpriteSpec::Shape::kEllipse;
  groupers.color = 0xC0708050u;
  groupers.label = "groupers";
  groupers.sequences = {SpriteSpec::Sequence::Doing(8, 150, SpriteSpec::kStop, "swim past")};
  return groupers;
}

}  // namespace

void AddPreCrabsTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("PreCrabsBack", 0xFF204860u, RoomTitle(Node::kPreCrabs)));
  data.AddSprite(DataSet::kUniversal, kDb, Pair("PreCrabs_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, Pair("PreCrabs_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("PreCrabs_BelvanHead", Cast::kBelvan, true));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("PreCrabs_LusaHead", Cast::kLusa, true));
  data.AddSprite(DataSet::kUniversal, kDb, Crab("PreCrabs_Crab", Cast::kCrab));
  data.AddSprite(DataSet::kUniversal, kDb, Crab("PreCrabs_RedCrab", Cast::kRedCrab));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("PreCrabs_CrabHead", Cast::kCrab));
  data.AddSprite(DataSet::kUniversal, kDb, Groupers());

  data.AddText(DataSet::kLanguage, kDb, "PreCrabsObjs.txt",
               Object("background", "back", "PreCrabsBack", 0, 0, 0) +
                   Object("character", "belvan", "PreCrabs_Belvan", 200, 380, 20) +
                   Object("talkinghead", "belvanhead", "PreCrabs_BelvanHead", 200, 380, 21) +
                   Object("character", "lusa", "PreCrabs_Lusa", 340, 400, 20) +
                   Object("talkinghead", "lusahead", "PreCrabs_LusaHead", 340, 400, 21) +
                   Object("character", "crab1", "PreCrabs_Crab", 480, 140, 16) +
                   Object("character", "crab2", "PreCrabs_Crab", 580, 150, 16) +
                   Object("character", "crab3", "PreCrabs_RedCrab", 680, 140, 16) +
                   Object("talkinghead", "crabhead", "PreCrabs_CrabHead", 480, 140, 17) +
                   Object("ambient", "groupers1", "PreCrabs_Groupers", 60, 240, 10) +
                   Object("ambient", "groupers2", "PreCrabs_Groupers", 420, 300, 10));

  StoryArt::AddConversations(data, kDb, "PreCrabsConv", "PreCrabsCC",
                             "Belvan's, Lusa's and the crabs' conversations in the harbour", Talks());
  StoryArt::AddSound(data, kDb, "crab_snap", 200, 523);
  StoryArt::AddSound(data, kDb, "redcrab_bounce", 250, 392);
  StoryArt::AddMusic(data, "precrab_music_loop", 1000, 262);
  for (const char* name : {"ExitCurrent.bik", "BagTuliEnterMirta.bik", "SpitSink.bik"}) {
    MovieSpec movie;
    movie.frames = 5;
    data.AddFile(DataSet::kUniversal, "Movies", name, MovieArt::Make(movie));
  }
}
