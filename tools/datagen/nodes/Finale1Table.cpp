// The finale room (node 47), database "finale1": Tuli (his special 21
// coughs and ends; 22 comes round and runs on into 23, hearing Lusa, which
// runs on into his idle sequence), Belvan and Lusa with their heads, the
// captions "Finale_CC" and voices of the final conversation, the cough and
// Lusa's call, the music, and the escape-net movie "EscapeNet". No entrance
// or exit: the room ends with the credits (node 48).
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "finale1";

}  // namespace

void AddFinale1Table(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("Finale1Back", 0xFF1878A0u, RoomTitle(Node::kFinale1)));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Finale1_Tuli", Cast::kTuli,
                     {StoryArt::Special("coughs", 4), Seq::Doing(3, 120, SpriteSpec::kChain, "comes round", 23),
                      Seq::Doing(3, 120, SpriteSpec::kChain, "hears Lusa", 0)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Finale1_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Finale1_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Finale1_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Finale1_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Finale1_LusaHead", Cast::kLusa));

  data.AddText(DataSet::kLanguage, kDb, "Finale1objs.txt",
               Object("background", "back", "Finale1Back", 0, 0, 0) +
                   Object("character", "tuli", "Finale1_Tuli", 380, 400, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "tulihead", "Finale1_TuliHead", 380, 400, 21) +
                   Object("character", "belvan", "Finale1_Belvan", 180, 360, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "belvanhead", "Finale1_BelvanHead", 180, 360, 21) +
                   Object("character", "lusa", "Finale1_Lusa", 580, 360, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "lusahead", "Finale1_LusaHead", 580, 360, 21));
  data.AddText(DataSet::kLanguage, kDb, "Finale1Data.txt", "; no entrances or exits: the credits follow\r\n");

  StoryArt::AddLines(data, kDb, "Finale_CC",
                     {
                         {25750, "Tuli", "Where am I?"},
                         {25760, "Tuli", "Belvan? Lusa?"},
                         {25770, "Belvan", "Tuli! You are out of the net!"},
                         {25780, "Tuli", "The groupers are free too."},
                         {25790, "Belvan", "You were so brave."},
                         {25800, "Lusa", "We were so worried about you."},
                         {25810, "Tuli", "I could not have done it alone."},
                         {25820, "Belvan", "Now we are all together."},
                         {25830, "Lusa", "And the ocean is ours again."},
                         {25840, "Belvan", "Where shall we go now?"},
                         {25850, "Lusa", "Everywhere!"},
                         {25851, "Tuli", "Let us swim!"},
                     });
  StoryArt::AddSound(data, kDb, "finale_cough", 400, 147);
  StoryArt::AddSound(data, kDb, "finale_lusa", 400, 587);
  StoryArt::AddMusic(data, "finale_music", 1000, 330);
  StoryArt::AddMovie(data, "EscapeNet");
}
