// The first Lusa room (node 4), database "MeetingLusa1": the near pair
// "belvanNear" and "lusaNear" with their heads (Belvan's specials 21 and 22
// end), the art of the far pair the room builds itself for the opening
// ("Lusa1_BelvanFarAnim", "Lusa1_LusaFarAnim" and their talking heads; their
// arch specials 5 and 6 end), the conversations 0-7, the captions and voices,
// the line "lusahmm" (ZORB_10050), the entrance from and the exit to node 5,
// and the meeting music. No entrance from the sign-in screen: a new game opens
// with the start movie. The objects the room builds are not in its object file.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "MeetingLusa1";

// A far character: small, placed by its own art in the distance.
SpriteSpec FarBody(const std::string& name, const Cast::Member& who, int x, int y) {
  SpriteSpec body = StoryArt::Body(name, who, {}, 44, 30);
  body.sequences[5] = StoryArt::Special("arch", 4, 120);
  body.sequences[6] = StoryArt::Special("arch", 4, 120);
  body.offsetX = x;
  body.offsetY = y;
  return body;
}

SpriteSpec FarHead(const std::string& name, const Cast::Member& who, int x, int y) {
  SpriteSpec head = StoryArt::Head(name, who);
  head.offsetX = x;
  head.offsetY = y;
  return head;
}

}  // namespace

void AddLusa1Table(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("Lusa1Back", 0xFF104870u, RoomTitle(Node::kLusa1)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Lusa1_BelvanNear", Cast::kBelvan,
                                {StoryArt::Special("surprised"), StoryArt::Special("turns", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Lusa1_LusaNear", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Lusa1_BelvanNearHead", Cast::kBelvan, true));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Lusa1_LusaNearHead", Cast::kLusa, true));
  data.AddSprite(DataSet::kUniversal, kDb, FarBody("Lusa1_BelvanFarAnim", Cast::kBelvan, 300, 180));
  data.AddSprite(DataSet::kUniversal, kDb, FarHead("Lusa1_BelvanFarTalkies", Cast::kBelvan, 308, 184));
  data.AddSprite(DataSet::kUniversal, kDb, FarBody("Lusa1_LusaFarAnim", Cast::kLusa, 420, 190));
  data.AddSprite(DataSet::kUniversal, kDb, FarHead("Lusa1_LusaFarTalkies", Cast::kLusa, 428, 194));

  data.AddText(DataSet::kLanguage, kDb, "Lusa1Objs.txt",
               Object("background", "back", "Lusa1Back", 0, 0, 0) +
                   Object("character", "belvanNear", "Lusa1_BelvanNear", 220, 330, 20) +
                   Object("talkinghead", "belvanNearHead", "Lusa1_BelvanNearHead", 220, 330, 21) +
                   Object("character", "lusaNear", "Lusa1_LusaNear", 480, 320, 20) +
                   Object("talkinghead", "lusaNearHead", "Lusa1_LusaNearHead", 480, 320, 21));

  data.AddText(DataSet::kLanguage, kDb, "Lusa1Data.txt",
               "; from the second meeting room the pair swims in from the east\r\n"
               "entrance = lusa2 east\r\n"
               "exit = 720 120 50 80 360 lusa2 east east\r\n");

  data.AddText(DataSet::kLanguage, kDb, "Lusa1Conv.txt",
               "; the opening meeting (0-3), then the remarks on Belvan (4, 6) and Lusa (5, 7)\r\n"
               "conversation = 0\r\n"
               "var = 1 lusa 10010\r\n"
               "var = 1 belvan 10011\r\n"
               "conversation = 1\r\n"
               "var = 1 belvan 10020\r\n"
               "var = 1 lusa 10021\r\n"
               "conversation = 2\r\n"
               "var = 1 belvanfar 10030\r\n"
               "var = 1 lusafar 10031\r\n"
               "conversation = 3\r\n"
               "var = 1 lusa 10040\r\n"
               "var = 1 belvan 10041\r\n"
               "conversation = 4\r\n"
               "var = 1 belvan 10060\r\n"
               "var = 2 belvan 10061\r\n"
               "conversation = 5\r\n"
               "var = 1 lusa 10070\r\n"
               "var = 2 lusa 10071\r\n"
               "conversation = 6\r\n"
               "var = 1 belvan 10080\r\n"
               "conversation = 7\r\n"
               "var = 1 lusa 10090\r\n");

  StoryArt::AddLines(data, kDb, "Lusa1CC",
                     {{10010, "Lusa", "Hello there! I have not seen you before."},
                      {10011, "Belvan", "I am Belvan. Who are you?"},
                      {10020, "Belvan", "Do you want to swim with me?"},
                      {10021, "Lusa", "Follow me through the arches!"},
                      {10030, "Belvan", "Wait for me!"},
                      {10031, "Lusa", "One more arch!"},
                      {10040, "Lusa", "You swim fast. I am Lusa."},
                      {10041, "Belvan", "Let us explore the ocean together."},
                      {10050, "Lusa", "Hmm..."},
                      {10060, "Belvan", "I like it here."},
                      {10061, "Belvan", "So many arches."},
                      {10070, "Lusa", "Come on, Belvan!"},
                      {10071, "Lusa", "Let us go on."},
                      {10080, "Belvan", "The turtles were fun."},
                      {10090, "Lusa", "We came a long way."}});

  StoryArt::AddMusic(data, "Lusa_intro_music", 900, 330);
  // Also the second meeting room's music.
  StoryArt::AddMusic(data, "MeetingLusa_music", 1100, 349);
}
