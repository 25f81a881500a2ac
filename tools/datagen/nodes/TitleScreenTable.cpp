// The title screen (node 1): its five logo movies in "Movies", the picture it
// waits on (database "TitleScreen", art in universal as an archive, the
// object file in eng_usa as a folder) and the sign-in music in "Music".
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SoundArt.h"
#include "tools/datagen/StoryArt.h"

void AddTitleScreenTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, "TitleScreen", DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, "TitleScreen", DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, "TitleScreen",
                 StoryArt::Backdrop("TitleScreenBack", 0xFF0C3A60u, RoomTitle(Node::kTitleScreen)));

  // The whole picture takes the click that goes on to the sign-in screen.
  data.AddText(DataSet::kLanguage, "TitleScreen", "TitleScreenObjs.txt",
               "; the title picture; a click anywhere goes on\r\n"
               "[clickable titleback TitleScreenBack]\r\n"
               "z = 0\r\n"
               "rollovercursor = 1\r\n");

  // Short logos with sound, one colour cycle each.
  MovieSpec logo;
  logo.width = 160;
  logo.height = 120;
  logo.frames = 3;
  logo.framesPerSecond = 10;
  data.SetForm(DataSet::kUniversal, "Movies", DataSet::Form::kFolder);
  for (const char* name : {"velvra_logo", "LumoxLogo", "QRVLogo", "ZTLogo", "legal"}) {
    data.AddFile(DataSet::kUniversal, "Movies", std::string(name) + ".bik", MovieArt::Make(logo));
  }

  data.SetForm(DataSet::kUniversal, "Music", DataSet::Form::kFolder);
  data.AddFile(DataSet::kUniversal, "Music", "signin_music.wav", SoundArt::Tone(1500, 330));
}
