// The jellyfish field room (node 24), database "Jellyfish": Belvan and Lusa
// with their heads, the jellyfish mass "jellyfishmass" (the way east to the
// jellyfish-hopping game, node 25, whose exit area lies off screen), the key
// "EnableBypass", the entrances from nodes 23, 25 and 26, the exits west to
// node 23 and east to node 25, captions and voices, the music and the trench
// movie "Trench".
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Fills one room's share of the DataSet that the caller passes in, pictures under kUniversal and
// texts under kLanguage, both in the database kDb. The pieces are tied together by strings: an
// entry in the object text names a picture by the name its SpriteSpec carries, and an entrance or
// exit names the neighbouring room. The compiler does not notice when one side is renamed, so
// change both together. The builder returns nothing; its result is what it adds to the set.
constexpr const char* kDb = "Jellyfish";

// Sets the fields by hand, since this picture is neither a backdrop nor a cast member. The
// colour's top byte is its alpha, here 0xC0 or 192 of 255, which makes the mass partly
// see-through.
SpriteSpec Mass() {
  SpriteSpec mass;
  mass.name = "Jellyfish_Mass";
  mass.width = 220;
  mass.height = 260;
  mass.shape = SpriteSpec::Shape::kEllipse;
  mass.color = 0xC0E0A0F0u;
  mass.label = "jellyfish";
  // Three frames of 300 ms make a round of 900 ms. The assignment replaces any sequences the spec
  // started with, so the drift is sequence 0.
  mass.sequences = {SpriteSpec::Sequence::Doing(3, 300, SpriteSpec::kLoop, "drifts")};
  return mass;
}

}  // namespace

void AddJellyfishTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("JellyfishBack", 0xFF082840u, RoomTitle(Node::kJellyfish)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Jellyfish_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Jellyfish_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Jellyfish_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Jellyfish_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, Mass());

  // A head stands at its body's position with the next number up, as 180, 360 with 4 for "belvan"
  // and 5 for "belvanhead", so move the two together. The mass, 220 by 260 at 540, 120, reaches to
  // 760, 380.
  data.AddText(DataSet::kLanguage, kDb, "JellyfishObjs.txt",
               Object("background", "back", "JellyfishBack", 0, 0, 0) +
                   Object("character", "belvan", "Jellyfish_Belvan", 180, 360, 4) +
                   Object("talkinghead", "belvanhead", "Jellyfish_BelvanHead", 180, 360, 5) +
                   Object("character", "lusa", "Jellyfish_Lusa", 320, 380, 4) +
                   Object("talkinghead", "lusahead", "Jellyfish_LusaHead", 320, 380, 5) +
                   Object("clickable", "jellyfishmass", "Jellyfish_Mass", 540, 120, 2, "rollovercursor = 4\r\n"));

  // The literals join into one string, so each line needs its own "\r\n" or the next entry would
  // run into it. The fish can arrive from "turtles", but no exit here leads straight back there.
  data.AddText(DataSet::kLanguage, kDb, "JellyfishData.txt",
               "; read, without effect\r\n"
               "EnableBypass = 0\r\n"
               "entrance = moonfish west\r\n"
               "entrance = jellyfishgame east\r\n"
               "entrance = turtles east\r\n"
               "exit = 0 200 50 60 200 moonfish west west\r\n"
               "; the way east is the jellyfish mass; its exit area lies off screen\r\n"
               "exit = -100 -100 50 1 1 jellyfishgame east east\r\n");

  // The numbers interleave with those of the JellyfishGame table without a clash: 15050 is here
  // and 15060 there, 15379 there and 15380 here.
  StoryArt::AddLines(data, kDb, "JellyfishCC",
                     {{15000, "Belvan", "We made it through the jellyfish!"},
                      {15010, "Belvan", "No more stings for us."},
                      {15020, "Belvan", "That was a bumpy ride."},
                      {15021, "Belvan", "So many jellyfish!"},
                      {15022, "Belvan", "How do we get past them?"},
                      {15023, "Lusa", "We could hop from one to the next."},
                      {15024, "Lusa", "Click on the jellyfish, Belvan."},
                      {15030, "Lusa", "The turtles helped us."},
                      {15040, "Lusa", "I am not afraid of jellyfish now."},
                      {15050, "Lusa", "The field is calm today."},
                      {15380, "Belvan", "Back at the trench."},
                      {15390, "Belvan", "The jellyfish again."},
                      {15400, "Belvan", "Here we are once more."},
                      {15410, "Lusa", "We know the way across."},
                      {15420, "Lusa", "Hop, hop, hop!"},
                      {15430, "Lusa", "The turtles are on the other side."},
                      {15440, "Belvan", "The trench is quiet."},
                      {15460, "Belvan", "The jellyfish glow."},
                      {15470, "Lusa", "Shall we cross again?"},
                      {15490, "Lusa", "The turtles wait for us."}});
  StoryArt::AddMusic(data, "jellyroom_music", 1000, 330);
  // The movie goes into the database "Movies" instead of kDb, so its file name shares that space
  // with other movies put there.
  MovieSpec movie;
  movie.frames = 5;
  data.AddFile(DataSet::kUniversal, "Movies", "Trench.bik", MovieArt::Make(movie));
}
