// What every room shares: the invisible exit art "blank", the swimming sounds
// "fish_move_1" to "fish_move_7", the fallback voice "placeholder", the quit
// and replay questions (voices and "globalCC" captions) in "Global"; the
// music cues in "Music" and the movies in "Movies" (folders, since sounds and
// movies are opened as files), and the story rooms' ambient sounds.
#include <string>

#include "tools/datagen/DataTables.h"
#include "tools/datagen/GlobalLine.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/SoundArt.h"
#include "tools/datagen/StoryArt.h"

void AddRoomServicesTable(DataSet& data) {
  SpriteSpec blank;
  blank.name = "blank";
  blank.width = 2;
  blank.height = 2;
  blank.color = 0x00000000u;
  blank.label = " ";
  // Nothing at all is drawn: an exit area shows no mark, with or without alpha.
  blank.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, " ", true}};
  data.AddSprite(DataSet::kUniversal, "Global", blank);

  for (int i = 1; i <= 7; ++i) {
    data.AddFile(DataSet::kLanguage, "Global", "fish_move_" + std::to_string(i) + ".wav",
                 SoundArt::Tone(300, 200 + 40 * i));
  }
  data.AddFile(DataSet::kLanguage, "Global", "placeholder.wav", SoundArt::Tone(500, 330));
  for (int cue : {27970, 28000}) StoryArt::AddVoice(data, "Global", cue, GlobalLineText(cue));
  data.AddFile(DataSet::kLanguage, "Global", "buttondown.wav", SoundArt::Tone(60, 880));
  // The story rooms' looping ambient sounds.
  data.AddFile(DataSet::kLanguage, "Global", "oceanAmbient.wav", SoundArt::Tone(1000, 110));
  data.AddFile(DataSet::kLanguage, "Global", "tankAmbient.wav", SoundArt::Tone(1000, 130));

  data.SetForm(DataSet::kUniversal, "Music", DataSet::Form::kFolder);
  data.AddFile(DataSet::kUniversal, "Music", "TestMusicA.wav", SoundArt::Tone(1200, 262));
  data.AddFile(DataSet::kUniversal, "Music", "TestMusicB.wav", SoundArt::Tone(900, 392));
  data.AddFile(DataSet::kUniversal, "Music", "TestMusicC.wav", SoundArt::Tone(700, 494));

  // The first story movie and a test movie, short, with sound.
  data.SetForm(DataSet::kUniversal, "Movies", DataSet::Form::kFolder);
  MovieSpec movie;
  movie.width = 160;
  movie.height = 120;
  movie.frames = 6;
  movie.framesPerSecond = 10;
  data.AddFile(DataSet::kUniversal, "Movies", "StartGame.bik", MovieArt::Make(movie));
  movie.frames = 4;
  data.AddFile(DataSet::kUniversal, "Movies", "TestMovie.bik", MovieArt::Make(movie));
  // A movie file that is no movie.
  const std::string damaged = "BIKi this is not a movie";
  data.AddFile(DataSet::kUniversal, "Movies", "Damaged.bik", std::vector<uint8_t>(damaged.begin(), damaged.end()));
}
